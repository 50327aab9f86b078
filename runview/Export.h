// A report's tally as a file another program loads: CSV or JSON, one record
// per entity and one for the totals, the name and the twelve columns.
#pragma once

#include "runview/RunReport.h"

#include <string>
#include <vector>

namespace runview {

/// A header line NAME,DFF,...,SUB, then a line per entity (names ascending)
/// and the TOTAL line; lines end with a line feed. With run, a first column
/// RUN holding each report's file (its name when it has none): several
/// reports in one table.
std::string TallyCsv(const std::vector<const RunReport*>& reports, bool run);
/// A JSON array of records {"NAME": ..., "DFF": n, ..., "SUB": n}, the
/// entities then TOTAL; with run, each record has "RUN" first.
std::string TallyJson(const std::vector<const RunReport*>& reports, bool run);

}  // namespace runview
