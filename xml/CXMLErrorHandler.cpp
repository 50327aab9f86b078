// Parser errors go straight to the host; the reader only remembers that there were some.
#include "xml/CXMLErrorHandler.h"

#include "host/AppMgr.h"
#include "util/Utf8.h"

#include <xercesc/dom/DOMError.hpp>

using namespace xercesc;

bool CXMLErrorHandler::handleError(const DOMError& error)
{
    m_sawErrors = true;
    const short severity = error.getSeverity();
    if (severity != DOMError::DOM_SEVERITY_ERROR && severity != DOMError::DOM_SEVERITY_FATAL_ERROR)
        return true;
    CAppMgr::SendMsg(MsgError, ToUtf8(error.getMessage()));
    return false;
}

void CXMLErrorHandler::ReportFatalError(const std::string& message)
{
    m_sawErrors = true;
    CAppMgr::SendMsg(MsgError, message);
}
