/*
 * Writes the tallies of one or more reports as CSV or JSON, built as one string. Both formats draw
 * their records from ForEachRecord, so they agree on content and order.
 */
#include "runview/Export.h"

#include "runview/Text.h"

namespace runview {

namespace {

// Hands over the entities first and the report's stated totals last, under the name TOTAL; nothing
// is summed here.
template <class Record>
void ForEachRecord(const RunReport& report, Record record)
{
    for (const auto& [entity, counts] : report.tallies)
        record(entity, counts);
    record("TOTAL", report.totals);
}

/// Runs are told apart by their files: reports of one script share a name.
const std::string& RunName(const RunReport& report)
{
    return report.source.empty() ? report.name : report.source;
}

}  // namespace

std::string TallyCsv(const std::vector<const RunReport*>& reports, bool run)
{
    std::string out = run ? "RUN,NAME" : "NAME";
    for (const char* name : kResourceNames)
        out += std::string(",") + name;
    out += '\n';
    for (const RunReport* report : reports)
        ForEachRecord(*report, [&](const std::string& name, const Counts& counts) {
            if (run)
                out += CsvField(RunName(*report)) + ",";
            out += CsvField(name);
            for (std::int64_t count : counts)
                out += "," + std::to_string(count);
            out += '\n';
        });
    return out;
}

std::string TallyJson(const std::vector<const RunReport*>& reports, bool run)
{
    std::string out = "[";
    // Lives outside the loop over reports, so records of different reports are also parted by a
    // comma. Without any report the result is an empty array.
    const char* separator = "\n";
    for (const RunReport* report : reports)
        ForEachRecord(*report, [&](const std::string& name, const Counts& counts) {
            out += separator;
            separator = ",\n";
            out += "{";
            if (run)
                out += "\"RUN\":" + JsonString(RunName(*report)) + ",";
            // The names of the counts are column constants and go in without escaping.
            out += "\"NAME\":" + JsonString(name);
            for (std::size_t r = 0; r < kResources; ++r)
                out += ",\"" + std::string(kResourceNames[r]) + "\":" + std::to_string(counts[r]);
            out += "}";
        });
    return out + "\n]\n";
}

}  // namespace runview
