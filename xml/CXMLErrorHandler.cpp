// Parser errors go straight to the host; the reader only remembers that there
// were some, and where.
#include "xml/CXMLErrorHandler.h"

#include "host/AppMgr.h"
#include "util/Utf8.h"

#include <xercesc/dom/DOMError.hpp>
#include <xercesc/dom/DOMLocator.hpp>

#include <utility>

using namespace xercesc;

bool CXMLErrorHandler::handleError(const DOMError& error)
{
    const DOMLocator* location = error.getLocation();
    Receive(ToUtf8(error.getMessage()), location != nullptr ? location->getLineNumber() : 0,
            location != nullptr ? location->getColumnNumber() : 0);
    const short severity = error.getSeverity();
    return severity != DOMError::DOM_SEVERITY_ERROR && severity != DOMError::DOM_SEVERITY_FATAL_ERROR;
}

void CXMLErrorHandler::Receive(const std::string& message, std::uint64_t line, std::uint64_t column)
{
    m_sawErrors = true;
    CXMLTextPosition position;
    // A file that cannot be opened has no place yet: line 0.
    if (line > 0) {
        // The parser counts columns in UTF-16 units; the file's text turns
        // them into characters.
        const CXMLSourceText* text = m_source != nullptr ? m_source->GetText() : nullptr;
        position = text != nullptr ? text->FromParser(line, column) : CXMLTextPosition{line, column};
    }
    // A warning fails the file as well (nothing of it is read), so the user
    // is told why just the same; only the parse goes on.
    Send(message, position);
}

void CXMLErrorHandler::ReportFatalError(const std::string& message)
{
    m_sawErrors = true;
    Send(message, CXMLTextPosition());
}

namespace {

// Per thread: the workers of a checker each parse their own files. In the
// static TLS block (the loader keeps room there for libraries opened later),
// not a block of its own allocated at first use: GCC 12's LeakSanitizer
// misreads such a block of a library loaded with dlopen at exit, by chance
// of the heap's layout (its tracer crashes), and the access is cheaper.
__attribute__((tls_model("initial-exec"))) thread_local int tKeepReports = 0;

}  // namespace

CXMLErrorHandler::CKeepReports::CKeepReports()
{
    ++tKeepReports;
}

CXMLErrorHandler::CKeepReports::~CKeepReports()
{
    --tKeepReports;
}

void CXMLErrorHandler::Send(std::string message, CXMLTextPosition position)
{
    if (tKeepReports == 0) {
        if (position.IsKnown() && m_source != nullptr)
            CAppMgr::SendMsg(MsgError, m_source->GetName() + ":" + std::to_string(position.line)
                                           + ":" + std::to_string(position.column) + ": " + message);
        else
            CAppMgr::SendMsg(MsgError, message);
    }
    m_reports.push_back({std::move(message), position});
}
