// Receives the parser's error reports during a parse and passes errors on to
// the host at once.
#pragma once

#include <xercesc/dom/DOMErrorHandler.hpp>

#include <string>

class CXMLErrorHandler : public xercesc::DOMErrorHandler {
public:
    CXMLErrorHandler() = default;
    CXMLErrorHandler(const CXMLErrorHandler&) = delete;
    CXMLErrorHandler& operator=(const CXMLErrorHandler&) = delete;
    ~CXMLErrorHandler() override = default;

    /// Notes the report whatever its severity and sends the parser's text
    /// alone to the host as an error message: any report fails the file.
    /// Errors and fatal errors stop the parse (false); after a warning it
    /// goes on.
    bool handleError(const xercesc::DOMError& error) override;

    /// A fatal error found by our own checks during the parse, reported
    /// exactly as the parser's own are.
    void ReportFatalError(const std::string& message);

    bool SawErrors() const { return m_sawErrors; }

private:
    bool m_sawErrors = false;
};
