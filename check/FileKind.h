// Which kind a file is, told from its extension and the start of its
// document: the document element and its first element child.
#pragma once

#include "check/CheckRules.h"

#include <string>
#include <string_view>
#include <vector>

/// A start tag as the sniffer read it: its name and its attributes' names.
struct SniffedTag {
    std::string name;
    std::vector<std::string> attributes;
    bool Has(std::string_view attribute) const;
};

/// The start of a document: found is false when no document element was
/// met in the text given (not XML, not UTF-8 or ASCII, or cut short).
struct SniffedDocument {
    bool found = false;
    SniffedTag root;
    bool hasChild = false;
    SniffedTag child;
};

/// Reads the document element and its first element child from the first
/// bytes of a file, passing over the declaration, comments, processing
/// instructions, a DOCTYPE and text. No well-formedness is checked: the
/// parser of the kind chosen does that.
SniffedDocument SniffDocument(std::string_view head);

/// The kind of a file named path whose start is document: ".tsl" is an
/// application library; otherwise a document element "function" makes a
/// signature file, a parameter element (or a parameter element as its
/// first child) a parameter file, and function attributes (prettyName,
/// dll, xmlfile) on it or its first child an application library. A
/// "root" without name or description whose first child carries function
/// attributes is a library. An ".xml" file with no document element found
/// is a parameter file, so that its parser says what is wrong.
TCheckFileKind KindOfFile(std::string_view path, const SniffedDocument& document);
