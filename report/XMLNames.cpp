/*
 * Refuses names and values that a Xerces document cannot hold. U+0000 is found by searching the
 * text, other bad names by the DOM's own exception, and the refusal is sent as an error before
 * false or null goes back.
 */
#include "report/XMLNames.h"

#include "host/AppMgr.h"
#include "util/Utf8.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMException.hpp>

using namespace xercesc;

bool HoldsNul(const std::string& text)
{
    // Tcl writes U+0000 as the bytes C0 80, so a search for a plain zero byte alone would miss it.
    return text.find('\0') != std::string::npos || text.find("\xC0\x80") != std::string::npos;
}

bool IsStorableValue(const std::string& value)
{
    if (!HoldsNul(value))
        return true;
    CAppMgr::SendMsg(MsgError, "value \"" + value + "\" holds the character U+0000, which XML cannot hold");
    return false;
}

void SendRefusedName(const std::string& name)
{
    CAppMgr::SendMsg(MsgError, "\"" + name + "\" is not a valid XML name");
}

DOMElement* CreateNamedElement(DOMDocument* document, const std::string& name,
                               CUtf16Buffer& buffer)
{
    if (HoldsNul(name)) {  // the DOM would see only the text before it
        SendRefusedName(name);
        return nullptr;
    }
    try {
        // The document owns the new element, which has no parent until the caller inserts it.
        return document->createElement(buffer.From(name));
    } catch (const DOMException&) {
        SendRefusedName(name);
        return nullptr;
    }
}

CUtf16Buffer& ReportTextBuffer()
{
    static CUtf16Buffer buffer;
    return buffer;
}
