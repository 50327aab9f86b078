// Building report nodes whose names the DOM may refuse.
#pragma once

#include <string>
#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
class DOMNode;
XERCES_CPP_NAMESPACE_END

class CUtf16Buffer;

/// The element named name (UTF-8), or null after one error message naming
/// the refused name.
xercesc::DOMElement* CreateNamedElement(xercesc::DOMDocument* document, const std::string& name,
                                        CUtf16Buffer& buffer);

/// The same without the message: null for a refused name. For callers that
/// have a change to take back first, since the message runs a script that
/// may change the report.
xercesc::DOMElement* NewNamedElement(xercesc::DOMDocument* document, const std::string& name,
                                     CUtf16Buffer& buffer);

/// False, after one message, for a value XML cannot hold: U+0000 (Tcl
/// writes it as C0 80), which the DOM would silently cut the text at.
bool IsStorableValue(const std::string& value);

/// Sends the message for a name the DOM refused.
void SendRefusedName(const std::string& name);

/// The texts of those two messages.
std::string RefusedNameText(const std::string& name);
std::string RefusedValueText(const std::string& value);

/// Appends child, made by the report manager a moment ago and not yet
/// attached anywhere, as the last child of parent, an element it made too.
/// This is the common case of every row and data item, and the DOM's general
/// appendChild spends most of a report's building time proving what holds
/// here by construction (same document, no cycle, no parent yet, no ranges).
void AppendNewChild(xercesc::DOMElement* parent, xercesc::DOMNode* child);

/// Shared conversion buffer of the report manager: all its work happens on
/// the interpreter's thread, one command at a time.
CUtf16Buffer& ReportTextBuffer();
