// Writes a report tree as indented XML, in one pass and large blocks.
#pragma once

#include <string>

class CReportTree;
class CXMLFileTarget;

/// Writes tree to target in UTF-8, laid out as the XML library's serializer
/// lays out a document with pretty-printing: its XML declaration, two
/// spaces per level, a blank line around each child of the document
/// element, its escapes, and its way with text that is nothing but white
/// space and line breaks. Texts are read as Tcl gives them (its own form of
/// a surrogate half included). False, with reason set to the serializer's
/// text, at the first character XML 1.0 cannot hold; what went to target
/// before it is left for the caller to abandon.
bool WriteReportTree(const CReportTree& tree, CXMLFileTarget& target, std::string& reason);
