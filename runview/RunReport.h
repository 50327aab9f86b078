// A run report as the views (compare, export, pages) see it: plain values,
// no XML and no Tcl, so that the views can live on either side of a library
// split and be tested on their own.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace runview {

/// The twelve resource columns, in written order, and their written names.
constexpr std::size_t kResources = 12;
extern const std::array<const char*, kResources> kResourceNames;
/// The column of a written name ("MUL"), or kResources for none.
std::size_t ResourceIndex(const std::string& name);

using Counts = std::array<std::int64_t, kResources>;

struct Row {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;  // key, value
};

/// A section's child, in file order: a data item (key and value) or a table.
struct Entry {
    bool isTable = false;
    std::string name;
    std::string value;      // a data item's
    std::vector<Row> rows;  // a table's
    bool isTallyTable = false;
};

struct Section {
    std::string name;
    std::vector<Entry> entries;
};

struct RunReport {
    std::string name;    // the report's, its document element's
    std::string source;  // the file it came from, as given; may be empty
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<Section> sections;
    /// The tally state: whether the report was tallied, each entity's
    /// counts (names ascending), and their sums.
    bool tallied = false;
    std::map<std::string, Counts> tallies;
    Counts totals{};
};

/// The rows a write appends, which say when and how much rather than what
/// the run found: the tally table's RESOURCE and TOTALS rows, and the
/// ElapsedTime rows of a GeneralInfo table.
bool IsRunInformation(const Entry& table, const Row& row);

}  // namespace runview
