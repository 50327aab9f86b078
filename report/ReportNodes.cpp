#include "report/ReportNodes.h"

#include "host/AppMgr.h"
#include "util/Utf8.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMException.hpp>
#if !defined(XMLAPP_PORTABLE_APPEND) && __has_include(<xercesc/dom/impl/DOMElementImpl.hpp>)
#include <xercesc/dom/impl/DOMElementImpl.hpp>
#define XMLAPP_FAST_APPEND 1
#endif

using namespace xercesc;

std::string RefusedNameText(const std::string& name)
{
    return "\"" + name + "\" is not a valid XML name";
}

std::string RefusedValueText(const std::string& value)
{
    return "value \"" + value + "\" holds the character U+0000, which XML cannot hold";
}

bool IsStorableValue(const std::string& value)
{
    if (!HoldsNul(value))
        return true;
    CAppMgr::SendMsg(MsgError, RefusedValueText(value));
    return false;
}

void SendRefusedName(const std::string& name)
{
    CAppMgr::SendMsg(MsgError, RefusedNameText(name));
}

DOMElement* NewNamedElement(DOMDocument* document, const std::string& name, CUtf16Buffer& buffer)
{
    if (HoldsNul(name))  // the DOM would see only the text before it
        return nullptr;
    try {
        return document->createElement(buffer.From(name));
    } catch (const DOMException&) {
        return nullptr;
    }
}

DOMElement* CreateNamedElement(DOMDocument* document, const std::string& name,
                               CUtf16Buffer& buffer)
{
    DOMElement* element = NewNamedElement(document, name, buffer);
    if (element == nullptr)
        SendRefusedName(name);
    return element;
}

void AppendNewChild(DOMElement* parent, DOMNode* child)
{
#ifdef XMLAPP_FAST_APPEND
    // The library's own parser builds every document through this call. Every
    // element of a report comes from createElement of the library's document,
    // so it is the library's element class; the node lists it leaves
    // unrefreshed are never used on reports.
    static_cast<DOMElementImpl*>(parent)->fParent.appendChildFast(child);
#else
    parent->appendChild(child);
#endif
}

CUtf16Buffer& ReportTextBuffer()
{
    static CUtf16Buffer buffer;
    return buffer;
}
