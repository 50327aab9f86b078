// A report of the module as the views see it (runview::RunReport).
#pragma once

#include "runview/RunReport.h"

#include <string>

class CXMLReport;

/// The report's tree and tally state as plain values; source is the file
/// it was read from, if any.
runview::RunReport RunReportOf(const CXMLReport& report, const std::string& source);
