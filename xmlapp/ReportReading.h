// Reading report files for the commands that take them: one way to fail.
#pragma once

#include "report/ReportReader.h"

#include <string>

/// Reads the report file at path (see ReadReportFile). On failure sends the
/// reasons not sent yet, gives the running command its failure reason
/// (NOFILE PATH, UNREADABLE PATH, PARSE PATH LINE COLUMN, FOREIGN PATH LINE
/// COLUMN) and an outcome without report.
CReportReadOutcome ReadReportFor(const std::string& path,
                                 const std::string& reportName = std::string());
