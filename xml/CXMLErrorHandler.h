// Receives the parser's error reports during a parse and passes errors on to
// the host at once.
#pragma once

#include "xml/CXMLSourceText.h"

#include <xercesc/dom/DOMErrorHandler.hpp>

#include <cstdint>
#include <string>
#include <vector>

class CXMLErrorHandler : public xercesc::DOMErrorHandler {
public:
    /// One report the host was sent: the text without the position, and the
    /// position, unknown for a report that has none.
    struct CReport {
        std::string message;
        CXMLTextPosition position;
    };

    CXMLErrorHandler() = default;
    CXMLErrorHandler(const CXMLErrorHandler&) = delete;
    CXMLErrorHandler& operator=(const CXMLErrorHandler&) = delete;
    ~CXMLErrorHandler() override = default;

    /// The file being parsed, which a report with a position names as
    /// "FILE:LINE:COLUMN: " before the parser's text; not owned. Without
    /// one the text goes alone.
    void SetSource(const CXMLSourceFile* source) { m_source = source; }

    /// Notes the report whatever its severity and sends the parser's text,
    /// after the place it names, to the host as an error message: any
    /// report fails the file. Errors and fatal errors stop the parse
    /// (false); after a warning it goes on.
    bool handleError(const xercesc::DOMError& error) override;

    /// A report of the parser however it came (the DOM's error or a SAX
    /// exception): line and column as the parser counts them, line 0 for
    /// none. Noted and sent as handleError does.
    void Receive(const std::string& message, std::uint64_t line, std::uint64_t column);

    /// A fatal error found by our own checks during the parse, reported
    /// exactly as the parser's own are; it names no place.
    void ReportFatalError(const std::string& message);

    bool SawErrors() const { return m_sawErrors; }

    /// While one lives, the reports of the handlers of this thread are
    /// noted and not sent: a program that is no host (appmgr-check) reads
    /// them from GetReports and says them its own way.
    class CKeepReports {
    public:
        CKeepReports();
        ~CKeepReports();
        CKeepReports(const CKeepReports&) = delete;
        CKeepReports& operator=(const CKeepReports&) = delete;
    };
    /// Every report sent, in order.
    const std::vector<CReport>& GetReports() const { return m_reports; }

private:
    void Send(std::string message, CXMLTextPosition position);

    const CXMLSourceFile* m_source = nullptr;
    std::vector<CReport> m_reports;
    bool m_sawErrors = false;
};
