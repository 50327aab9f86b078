// The XML name rule of report names: which element and attribute names a
// report accepts, exactly as the XML library's DOM decides it.
#pragma once

#include <string_view>

/// True when name, in UTF-16, is an XML name by the tables of the XML
/// library's 1.0 character class: a name start character, then name
/// characters, all from the Basic Multilingual Plane. A surrogate half,
/// paired or not, is never part of a name, and the empty text is no name.
bool IsXMLName(std::u16string_view name);

/// An XML name without any ':'. The DOM refused a colon only in a document
/// element (a namespace element without a namespace); a report refuses it in
/// every name, so that namespace-aware readers take what it writes.
bool IsUnprefixedXMLName(std::u16string_view name);
