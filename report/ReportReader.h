// Reads a report file this module wrote back into a report, as it stood right
// after that write: the tree as the file holds it, the tables with their
// fixed columns, and the tally state the write's tally rows tell.
#pragma once

#include "report/CXMLReport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// What reading a report file gave: the report, or why there is none.
struct CReportReadOutcome {
    enum class TFailure {
        None,
        NoFile,      // nothing of that name
        Unreadable,  // there, but no regular file that may be read
        Parse,       // the parser refused it (not well-formed, a limit)
        Foreign,     // well-formed XML, but no report this module writes
    };
    std::unique_ptr<CXMLReport> report;  // null on failure
    TFailure failure = TFailure::None;
    /// One line each; a parser's or a foreign element's starts with
    /// "FILE:LINE:COLUMN: ". Parser reports have been sent to the host
    /// already (parserSent); the others are the caller's to send.
    std::vector<std::string> messages;
    bool parserSent = false;
    /// Where a foreign element or the parser's first report is; 0 for none.
    std::uint64_t line = 0;
    std::uint64_t column = 0;
};

/// Reads the file named fileName (as a script gives it). The report is named
/// reportName, or the document element's name when reportName is empty; its
/// document element takes that name, as every report of the store is named.
/// The file is read as every reader reads one: a regular file only, nothing
/// it names outside itself fetched, entity expansion and memory capped.
CReportReadOutcome ReadReportFile(const std::string& fileName, const std::string& reportName);
