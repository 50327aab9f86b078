// Two run reports compared: what the tallies, the data items and the table
// rows say differently, and which tally increases pass their tolerance.
#pragma once

#include "runview/RunReport.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace runview {

/// How much a count may grow: a percentage of its baseline, or a count.
struct Tolerance {
    bool percent = false;
    double amount = 0;
    /// The amount as written, digits / 10^decimals, for an exact gate (0.57
    /// is no double, and 0.57 % of 10000 must let +57 pass); decimals -1
    /// when the written form is not kept (too many digits), then amount.
    std::uint64_t digits = 0;
    int decimals = -1;
};
/// By written resource name ("MUL"), or "*" for any resource not named.
using Tolerances = std::map<std::string, Tolerance>;

/// Reads resource/tolerance pairs ({MUL 5% DFF 0 * 2%}): a written
/// resource name or "*", then a count or a percentage (a number followed by
/// "%"), neither negative. False, with the reason in error, for anything else.
bool ParseTolerances(const std::vector<std::pair<std::string, std::string>>& pairs,
                     Tolerances& tolerances, std::string& error);
/// The tolerance that applies to the resource, if any.
const Tolerance* FindTolerance(const Tolerances& tolerances, std::size_t resource);
std::string ToleranceText(const Tolerance& tolerance);

struct Change {
    std::int64_t baseline = 0;
    std::int64_t current = 0;
    std::int64_t Delta() const { return current - baseline; }
    /// The change as a percentage of the baseline; none for a baseline of 0.
    std::optional<double> Percent() const;
};

struct ResourceChange {
    std::size_t resource;  // column
    Change change;
};

struct EntityChanges {
    std::string entity;
    std::vector<ResourceChange> changes;  // in column order, changed ones only
};

/// A data item or a row's value that differs, is new or is gone.
struct ValueChange {
    enum class TKind { Changed, Added, Removed };
    TKind kind;
    /// Data item: section, key, position; row value: section, table, row
    /// name, position, key. Positions count the items (rows) of that key
    /// (name) from 1.
    std::vector<std::string> key;
    std::string baseline;
    std::string current;
};

struct Exceeded {
    std::string entity;
    std::size_t resource;
    Change change;
    Tolerance tolerance;
};

struct Comparison {
    /// Entities of either report whose counts differ (a missing entity
    /// counts zero), names ascending.
    std::vector<EntityChanges> tallies;
    std::vector<ResourceChange> totals;
    std::vector<std::string> baselineOnly;  // entities
    std::vector<std::string> currentOnly;
    std::vector<ValueChange> items;
    std::vector<ValueChange> rows;
    std::vector<Exceeded> exceeded;
    /// Nothing but the run information differs.
    bool Same() const
    {
        return tallies.empty() && totals.empty() && items.empty() && rows.empty()
               && baselineOnly.empty() && currentOnly.empty();
    }
};

Comparison Compare(const RunReport& baseline, const RunReport& current,
                   const Tolerances& tolerances);

/// A count increase passes its tolerance when it is no more than the
/// tolerance allows; a decrease always does.
bool Exceeds(const Change& change, const Tolerance& tolerance);

enum class TFormat { Text, Json, Markdown };
/// The comparison for a person (text), a program (JSON) or a CI job summary
/// (Markdown).
std::string FormatComparison(const Comparison& comparison, const RunReport& baseline,
                             const RunReport& current, TFormat format);

}  // namespace runview
