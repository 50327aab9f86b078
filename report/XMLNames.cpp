#include "report/XMLNames.h"

#include "host/AppMgr.h"
#include "util/Utf8.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMException.hpp>

using namespace xercesc;

void SendRefusedName(const std::string& name)
{
    CAppMgr::SendMsg(MsgError, "\"" + name + "\" is not a valid XML name");
}

DOMElement* CreateNamedElement(DOMDocument* document, const std::string& name,
                               CUtf16Buffer& buffer)
{
    try {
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
