// Parser errors go straight to the host; the reader only remembers that there were some.
#include "xml/CXMLErrorHandler.h"

#include "host/AppMgr.h"
#include "util/Utf8.h"

#include <xercesc/dom/DOMError.hpp>

using namespace xercesc;

bool CXMLErrorHandler::handleError(const DOMError& error)
{
    m_sawErrors = true;
    // A warning fails the file as well (nothing of it is read), so the user
    // is told why just the same; only the parse goes on.
    CAppMgr::SendMsg(MsgError, ToUtf8(error.getMessage()));
    const short severity = error.getSeverity();
    return severity != DOMError::DOM_SEVERITY_ERROR && severity != DOMError::DOM_SEVERITY_FATAL_ERROR;
}

void CXMLErrorHandler::ReportFatalError(const std::string& message)
{
    m_sawErrors = true;
    CAppMgr::SendMsg(MsgError, message);
}
