/*
 * Finds what differs between two run reports, holds tally increases against tolerances, and
 * renders the result as text, JSON or Markdown. Compare walks the data of both reports in step
 * through ForUnion, using ordered maps that CollectItems and CollectRows build for the items and
 * rows. Those maps hold pointers into the reports, so both reports must stay alive and unchanged
 * until Compare returns; the Comparison it returns holds copies. ParseTolerances has to run before
 * Compare, which takes its result. FormatComparison then needs the same two reports again, for
 * their names and sources.
 */
#include "runview/Compare.h"

#include "runview/Text.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace runview {

namespace {

// Reads one amount into both of its forms: the double for display and fallback, and the integer
// digits with a decimal count for the exact test in Exceeds. On false the tolerance may already be
// partly written, so the caller passes a fresh one and drops it on failure.
bool ParseAmount(const std::string& text, Tolerance& tolerance)
{
    std::string number = text;
    // The percent sign comes off first, so a lone "%" leaves no digits and is refused further
    // down, as the empty text is.
    tolerance.percent = !number.empty() && number.back() == '%';
    if (tolerance.percent)
        number.pop_back();
    // Digits, at most one point between digits: no sign, no exponent.
    bool digits = false, point = false;
    for (std::size_t i = 0; i < number.size(); ++i) {
        const char c = number[i];
        if (c >= '0' && c <= '9') {
            // A point is taken just once, after a digit and before another character, so "0.5" is
            // read while ".5", "5." and "1.2.3" are refused.
            digits = true;
        } else if (c == '.' && !point && digits && i + 1 < number.size()) {
            point = true;
        } else {
            return false;
        }
    }
    if (!digits)
        return false;
    // The text is known to be plain digits with an optional point here, so strtod has no sign,
    // exponent, "inf" or "nan" to interpret.
    tolerance.amount = std::strtod(number.c_str(), nullptr);
    // The exact form: the digits without the point, trailing zeros of the
    // fraction and leading zeros dropped; kept while Exceeds cannot overflow.
    std::string written;
    // -1 means that no point has been seen. From the point on it counts the digits of the
    // fraction, so "2.50" gives the digits 250 with 2 decimals.
    int decimals = -1;
    for (char c : number) {
        if (c == '.')
            decimals = 0;
        else {
            written += c;
            if (decimals >= 0)
                ++decimals;
        }
    }
    // A whole number has no fraction and counts as 0 decimals. Its trailing zeros then stay,
    // because the loop below stops at 0 decimals: "100" keeps its digits 100, while "2.50" becomes
    // 25 with 1 decimal.
    decimals = std::max(decimals, 0);
    while (decimals > 0 && written.back() == '0') {
        written.pop_back();
        --decimals;
    }
    // For a zero amount no other digit is found and the position is npos; the minimum turns that
    // into erasing the whole text, which is read as 0 below. "0.50" has become "05" by now and
    // ends as "5" with 1 decimal.
    written.erase(0, std::min(written.find_first_not_of('0'), written.size()));
    // The exact form counts as absent unless both limits hold. 18 digits stay below 10^18, so
    // stoull cannot overflow, and 16 decimals keep the scale in Exceeds at 10^18 or less, the
    // factor 100 of a percentage included.
    tolerance.decimals = -1;
    if (written.size() <= 18 && decimals <= 16) {
        tolerance.digits = written.empty() ? 0 : std::stoull(written);
        tolerance.decimals = decimals;
    }
    return true;
}

// Positions in keys count from 1, while the indexes here count from 0.
std::string PositionText(std::size_t index) { return std::to_string(index + 1); }

// ---------------------------------------------------------------- items

using ItemValues = std::map<std::string, std::vector<const std::string*>>;
using SectionItems = std::map<std::string, ItemValues>;

// Groups the plain items by section name, then by entry name, keeping the order of the report
// among values of the same name. Sections that share a name are pooled. The pointers lead into the
// report, which must outlive the result.
SectionItems CollectItems(const RunReport& report)
{
    SectionItems items;
    for (const Section& section : report.sections)
        for (const Entry& entry : section.entries)
            if (!entry.isTable)
                items[section.name][entry.name].push_back(&entry.value);
    return items;
}

// Pairs values of one key by position, not by content. With the baseline a, b and the current x,
// a, b the outcome is a changed to x at 1, b changed to a at 2, and b added at 3. Either list may
// be empty, which makes all the values of the other added or removed.
void CompareValues(const std::vector<const std::string*>& baseline,
                   const std::vector<const std::string*>& current,
                   const std::vector<std::string>& prefix, std::vector<ValueChange>& out)
{
    const std::size_t count = std::max(baseline.size(), current.size());
    for (std::size_t i = 0; i < count; ++i) {
        ValueChange change;
        change.key = prefix;
        change.key.push_back(PositionText(i));
        if (i >= baseline.size()) {
            change.kind = ValueChange::TKind::Added;
            change.current = *current[i];
        } else if (i >= current.size()) {
            change.kind = ValueChange::TKind::Removed;
            change.baseline = *baseline[i];
        } else if (*baseline[i] != *current[i]) {
            change.kind = ValueChange::TKind::Changed;
            change.baseline = *baseline[i];
            change.current = *current[i];
        } else {
            // Equal values leave no trace; the position still advances, so later changes keep
            // their true number.
            continue;
        }
        out.push_back(std::move(change));
    }
}

// Merges two maps in key order and calls visit once per key found in either, with an empty value
// for the side that lacks it. Both maps must be sorted by <, as the walk steps past the smaller
// key first. The visitor cannot tell a missing key from one that holds an empty value; where that
// matters, as for entities in Compare, it has to ask the maps.
template <class Map, class Visit>
void ForUnion(const Map& a, const Map& b, Visit visit)
{
    // One shared constant per map type, so the reference handed to visit stays valid. For tallies
    // it reads as zero counts, for lists as no elements.
    static const typename Map::mapped_type kNone{};
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() || j != b.end()) {
        // The end tests come before the key comparison, since an iterator at the end must not be
        // dereferenced.
        if (j == b.end() || (i != a.end() && i->first < j->first)) {
            visit(i->first, i->second, kNone);
            ++i;
        } else if (i == a.end() || j->first < i->first) {
            visit(j->first, kNone, j->second);
            ++j;
        } else {
            visit(i->first, i->second, j->second);
            ++i;
            ++j;
        }
    }
}

// ---------------------------------------------------------------- rows

// Rows by section and table name, then by row name, in file order.
using RowsByName = std::map<std::string, std::vector<const Row*>>;
using TableRows = std::map<std::pair<std::string, std::string>, RowsByName>;

// Indexes table rows by section and table, then by row name, so that a row is matched by its name
// and its position among rows of that name. Moving it past rows of other names is therefore no
// difference. The rows stay in the report, which must outlive the index.
TableRows CollectRows(const RunReport& report)
{
    TableRows rows;
    for (const Section& section : report.sections)
        for (const Entry& entry : section.entries) {
            if (!entry.isTable)
                continue;
            // Tables of the same section and name share one entry, and their rows follow one
            // another in it.
            RowsByName& named = rows[{section.name, entry.name}];
            for (const Row& row : entry.rows)
                if (!IsRunInformation(entry, row))
                    named[row.name].push_back(&row);
        }
    return rows;
}

// Compares two rows value by value; a null row stands for one that its report lacks, so the values
// of the other come out as added or removed. The prefix holds section, table, row name and
// position, and the value's key is appended to it.
void CompareRowValues(const Row* baseline, const Row* current, std::vector<std::string> prefix,
                      std::vector<ValueChange>& out)
{
    // Values by key, a repeated key by its position among its kind.
    std::map<std::string, std::vector<const std::string*>> a, b;
    if (baseline != nullptr)
        for (const auto& [key, value] : baseline->values)
            a[key].push_back(&value);
    if (current != nullptr)
        for (const auto& [key, value] : current->values)
            b[key].push_back(&value);
    // Walking by key means that the order in which a row lists different keys does not count,
    // while values of a repeated key are paired in order.
    ForUnion(a, b, [&](const std::string& key, const auto& x, const auto& y) {
        const std::size_t count = std::max(x.size(), y.size());
        for (std::size_t i = 0; i < count; ++i) {
            ValueChange change;
            change.key = prefix;
            // The first value of a key goes by the plain key, the second by the key with "#2", so
            // repeated keys stay apart in the output.
            change.key.push_back(i == 0 ? key : key + "#" + PositionText(i));
            if (i >= x.size()) {
                change.kind = ValueChange::TKind::Added;
                change.current = *y[i];
            } else if (i >= y.size()) {
                change.kind = ValueChange::TKind::Removed;
                change.baseline = *x[i];
            } else if (*x[i] != *y[i]) {
                change.kind = ValueChange::TKind::Changed;
                change.baseline = *x[i];
                change.current = *y[i];
            } else {
                continue;
            }
            out.push_back(std::move(change));
        }
    });
}

// Serves as a shortcut to skip equal rows. When it says false, CompareRowValues still decides, and
// it may find nothing to report.
bool SameValues(const Row& a, const Row& b) { return a.values == b.values; }

void CompareRows(const RunReport& baseline, const RunReport& current,
                 std::vector<ValueChange>& out)
{
    const TableRows a = CollectRows(baseline);
    const TableRows b = CollectRows(current);
    ForUnion(a, b, [&](const std::pair<std::string, std::string>& table, const RowsByName& x,
                       const RowsByName& y) {
        ForUnion(x, y, [&](const std::string& rowName, const auto& p, const auto& q) {
            const std::size_t count = std::max(p.size(), q.size());
            for (std::size_t i = 0; i < count; ++i) {
                // The shorter list is filled up with null, so a surplus row is reported as added
                // or removed. Both cannot be null, because i stays below the larger size.
                const Row* r = i < p.size() ? p[i] : nullptr;
                const Row* s = i < q.size() ? q[i] : nullptr;
                if (r != nullptr && s != nullptr && SameValues(*r, *s))
                    continue;  // the common case, at the cost of one comparison
                // The position belongs in the prefix because rows may share a name: the second
                // such row ends in "2" before the key of its value.
                CompareRowValues(r, s, {table.first, table.second, rowName, PositionText(i)},
                                 out);
            }
        });
    });
}

}  // namespace

// Collects into a local map first, so that the caller's tolerances are left untouched when a later
// pair is refused. If a resource is given twice, the last amount holds.
bool ParseTolerances(const std::vector<std::pair<std::string, std::string>>& pairs,
                     Tolerances& tolerances, std::string& error)
{
    Tolerances parsed;
    for (const auto& [resource, amount] : pairs) {
        // ResourceIndex answers kResources for a name that is no column.
        if (resource != "*" && ResourceIndex(resource) == kResources) {
            error = "\"" + resource + "\" is no resource column: use * or one of DFF, MUL, ADD, "
                    "AND, OR, EQEQ, NE, GT, LT, GTE, LTE, SUB";
            return false;
        }
        Tolerance tolerance;
        if (!ParseAmount(amount, tolerance)) {
            error = "tolerance \"" + amount + "\" of " + resource
                    + " is neither a count nor a percentage (5, 2%, 0.5%)";
            return false;
        }
        parsed[resource] = tolerance;
    }
    tolerances = std::move(parsed);
    return true;
}

// A named entry beats "*" even when it is the looser one: with MUL 5% and * 2%, MUL may grow by 5%
// and DFF by 2%. Null means that growth of this resource is not limited. The pointer leads into
// the map and holds while that entry exists.
const Tolerance* FindTolerance(const Tolerances& tolerances, std::size_t resource)
{
    auto named = tolerances.find(kResourceNames[resource]);
    if (named != tolerances.end())
        return &named->second;
    auto any = tolerances.find("*");
    return any != tolerances.end() ? &any->second : nullptr;
}

// Uses the double, which ParseAmount sets for each amount it accepts, so there is a text even when
// the exact digits were not kept.
std::string ToleranceText(const Tolerance& tolerance)
{
    return PercentText(tolerance.amount) + (tolerance.percent ? "%" : "");
}

std::optional<double> Change::Percent() const
{
    if (baseline == 0)
        return std::nullopt;
    // Dividing by the magnitude keeps the sign of the change when the baseline is negative: from
    // -50 to -25 is a delta of 25 and gives +50%. The product is formed in double, so it cannot
    // overflow an integer.
    return static_cast<double>(Delta()) * 100.0 / static_cast<double>(std::llabs(baseline));
}

// Decides in integers when the exact form was kept, and otherwise in double. Growth of exactly the
// tolerance still passes, as both ways ask for strictly more.
bool Exceeds(const Change& change, const Tolerance& tolerance)
{
    const std::int64_t delta = change.Delta();
    // Past this point delta is positive, so the conversions to unsigned below keep its value.
    if (delta <= 0)
        return false;
    if (tolerance.decimals >= 0) {
        // delta > digits / 10^decimals (times |baseline| / 100 for a
        // percentage), in integers: at most 2^63 * 10^16 * 100 < 2^123.
        __extension__ typedef unsigned __int128 Wide;
        // The divisors are moved to the left side as factors, so nothing is divided or rounded.
        // For 0.57% the digits are 57 with 2 decimals, and scale becomes 100 * 100 = 10000.
        Wide scale = tolerance.percent ? 100 : 1;
        for (int i = 0; i < tolerance.decimals; ++i)
            scale *= 10;
        // Negating after the conversion to unsigned also works for the lowest 64-bit value, whose
        // magnitude does not fit the signed type.
        const std::uint64_t magnitude = change.baseline < 0
                                            ? 0 - static_cast<std::uint64_t>(change.baseline)
                                            : static_cast<std::uint64_t>(change.baseline);
        // At 0.57% of 10000, a delta of 57 gives 570000 > 570000, which is false and passes; 58
        // gives 580000 and exceeds. With a baseline of 0 the right side of a percentage is 0, so
        // any growth exceeds it.
        return static_cast<Wide>(static_cast<std::uint64_t>(delta)) * scale
               > static_cast<Wide>(tolerance.digits) * (tolerance.percent ? magnitude : 1);
    }
    // Reached for amounts without an exact form, such as one with 17 decimals; the limit is then
    // as precise as a double.
    if (!tolerance.percent)
        return static_cast<double>(delta) > tolerance.amount;
    // Any growth of nothing is beyond every percentage of it.
    return static_cast<double>(delta) * 100.0
           > tolerance.amount * static_cast<double>(std::llabs(change.baseline));
}

// Fills the result in the order tallies, totals, items, rows. Tolerances apply to the counts of
// single entities; totals are compared but not held against them.
Comparison Compare(const RunReport& baseline, const RunReport& current,
                   const Tolerances& tolerances)
{
    Comparison result;
    ForUnion(baseline.tallies, current.tallies,
             [&](const std::string& entity, const Counts& a, const Counts& b) {
                 // Membership is looked up in the maps because a and b do not show it: a missing
                 // entity arrives as zeros, just like one that counted nothing. An entity with
                 // zero counts in one report alone is listed here and yet has no entry in tallies.
                 if (baseline.tallies.count(entity) == 0)
                     result.currentOnly.push_back(entity);
                 else if (current.tallies.count(entity) == 0)
                     result.baselineOnly.push_back(entity);
                 EntityChanges changes{entity, {}};
                 for (std::size_t r = 0; r < kResources; ++r) {
                     if (a[r] == b[r])
                         continue;
                     // For a new entity the baseline is 0, so 3 new MUL exceed any percentage but
                     // pass a tolerance of 5.
                     const Change change{a[r], b[r]};
                     changes.changes.push_back({r, change});
                     if (const Tolerance* tolerance = FindTolerance(tolerances, r))
                         if (Exceeds(change, *tolerance))
                             result.exceeded.push_back({entity, r, change, *tolerance});
                 }
                 if (!changes.changes.empty())
                     result.tallies.push_back(std::move(changes));
             });
    // The totals are those the reports state, not sums over the entities.
    for (std::size_t r = 0; r < kResources; ++r)
        if (baseline.totals[r] != current.totals[r])
            result.totals.push_back({r, {baseline.totals[r], current.totals[r]}});

    const SectionItems a = CollectItems(baseline);
    const SectionItems b = CollectItems(current);
    ForUnion(a, b, [&](const std::string& section, const ItemValues& x, const ItemValues& y) {
        ForUnion(x, y, [&](const std::string& key, const auto& p, const auto& q) {
            CompareValues(p, q, {section, key}, result.items);
        });
    });
    CompareRows(baseline, current, result.rows);
    return result;
}

// ---------------------------------------------------------------- formats

namespace {

// With a baseline of 0 there is no percentage, and the brackets hold the delta alone. The plus
// sign of a growing percentage is added here, since PercentText also writes JSON numbers, which
// cannot carry one.
std::string ChangeText(const Change& change)
{
    std::string text = std::to_string(change.baseline) + " -> " + std::to_string(change.current)
                       + " (" + SignedText(change.Delta());
    if (auto percent = change.Percent())
        text += ", " + std::string(*percent > 0 ? "+" : "") + PercentText(*percent) + "%";
    return text + ")";
}

// Joins the parts for reading, as in section/key/1. A slash inside a part is not marked; the JSON
// form keeps the parts apart in an array.
std::string KeyText(const std::vector<std::string>& key)
{
    std::string text;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (i > 0)
            text += '/';
        text += key[i];
    }
    return text;
}

// These words go into the JSON output as "kind", so programs that read it depend on them.
const char* KindWord(ValueChange::TKind kind)
{
    switch (kind) {
    case ValueChange::TKind::Changed: return "changed";
    case ValueChange::TKind::Added: return "added";
    case ValueChange::TKind::Removed: return "removed";
    }
    return "";
}

std::string RunText(const RunReport& report)
{
    return report.source.empty() ? report.name : report.name + " (" + report.source + ")";
}

// Values are quoted as JSON strings, which shows empty text and blanks at the ends and keeps a
// value with line breaks on one line.
std::string ValueText(const ValueChange& change)
{
    switch (change.kind) {
    case ValueChange::TKind::Changed:
        return JsonString(change.baseline) + " -> " + JsonString(change.current);
    case ValueChange::TKind::Added: return "added " + JsonString(change.current);
    case ValueChange::TKind::Removed: return "removed " + JsonString(change.baseline);
    }
    return "";
}

std::string Text(const Comparison& c, const RunReport& baseline, const RunReport& current)
{
    std::string out = "baseline: " + RunText(baseline) + "\ncurrent:  " + RunText(current) + "\n";
    // Same does not look at exceeded, and nothing is lost by that: Compare adds an exceeded entry
    // just where it has recorded a tally change too.
    if (c.Same())
        return out + "same: nothing differs but the run information\n";
    if (!c.tallies.empty()) {
        out += "tallies:\n";
        for (const EntityChanges& entity : c.tallies)
            for (const ResourceChange& r : entity.changes)
                out += "  " + entity.entity + " " + kResourceNames[r.resource] + " "
                       + ChangeText(r.change) + "\n";
    }
    if (!c.totals.empty()) {
        out += "totals:\n";
        for (const ResourceChange& r : c.totals)
            out += "  " + std::string(kResourceNames[r.resource]) + " " + ChangeText(r.change)
                   + "\n";
    }
    // Puts a space before each name, so the list can follow the colon of its heading directly.
    auto names = [](const std::vector<std::string>& list) {
        std::string text;
        for (const std::string& name : list)
            text += " " + name;
        return text;
    };
    if (!c.baselineOnly.empty())
        out += "only in the baseline:" + names(c.baselineOnly) + "\n";
    if (!c.currentOnly.empty())
        out += "only in the current:" + names(c.currentOnly) + "\n";
    if (!c.items.empty()) {
        out += "data items:\n";
        for (const ValueChange& item : c.items)
            out += "  " + KeyText(item.key) + ": " + ValueText(item) + "\n";
    }
    if (!c.rows.empty()) {
        out += "rows:\n";
        for (const ValueChange& row : c.rows)
            out += "  " + KeyText(row.key) + ": " + ValueText(row) + "\n";
    }
    if (!c.exceeded.empty()) {
        out += "exceeded:\n";
        for (const Exceeded& e : c.exceeded)
            out += "  " + e.entity + " " + kResourceNames[e.resource] + " " + ChangeText(e.change)
                   + ", tolerance " + ToleranceText(e.tolerance) + "\n";
    }
    return out;
}

// Gives a flat object in braces; Json strips the braces to splice the members into another object,
// so this shape must stay. The percentage goes in unquoted, or as null for a baseline of 0.
std::string JsonChange(const Change& change)
{
    std::string out = "{\"baseline\":" + std::to_string(change.baseline)
                      + ",\"current\":" + std::to_string(change.current)
                      + ",\"change\":" + std::to_string(change.Delta()) + ",\"percent\":";
    if (auto percent = change.Percent())
        out += PercentText(*percent);
    else
        out += "null";
    return out + "}";
}

std::string JsonStrings(const std::vector<std::string>& list)
{
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i)
        out += (i > 0 ? "," : "") + JsonString(list[i]);
    return out + "]";
}

// Both sides are written for every change, the absent one as an empty string. The kind tells a
// value that was absent from one that was empty.
std::string JsonValues(const std::vector<ValueChange>& changes)
{
    std::string out = "[";
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const ValueChange& change = changes[i];
        out += std::string(i > 0 ? "," : "") + "{\"kind\":" + JsonString(KindWord(change.kind))
               + ",\"key\":" + JsonStrings(change.key)
               + ",\"baseline\":" + JsonString(change.baseline)
               + ",\"current\":" + JsonString(change.current) + "}";
    }
    return out + "]";
}

std::string JsonRun(const RunReport& report)
{
    return "{\"name\":" + JsonString(report.name) + ",\"source\":" + JsonString(report.source)
           + "}";
}

// Writes all members even when nothing differs, so a reader finds the same structure each time.
// Tallies and totals are objects keyed by name, which works because an entity and a resource each
// occur once at their level.
std::string Json(const Comparison& c, const RunReport& baseline, const RunReport& current)
{
    std::string out = "{\"baseline\":" + JsonRun(baseline) + ",\"current\":" + JsonRun(current)
                      + ",\"same\":" + (c.Same() ? "true" : "false") + ",\"tallies\":{";
    for (std::size_t i = 0; i < c.tallies.size(); ++i) {
        out += (i > 0 ? "," : "") + JsonString(c.tallies[i].entity) + ":{";
        for (std::size_t j = 0; j < c.tallies[i].changes.size(); ++j) {
            const ResourceChange& r = c.tallies[i].changes[j];
            out += (j > 0 ? "," : "") + JsonString(kResourceNames[r.resource]) + ":"
                   + JsonChange(r.change);
        }
        out += "}";
    }
    out += "},\"totals\":{";
    for (std::size_t i = 0; i < c.totals.size(); ++i)
        out += (i > 0 ? "," : "") + JsonString(kResourceNames[c.totals[i].resource]) + ":"
               + JsonChange(c.totals[i].change);
    out += "},\"baselineOnly\":" + JsonStrings(c.baselineOnly)
           + ",\"currentOnly\":" + JsonStrings(c.currentOnly) + ",\"items\":" + JsonValues(c.items)
           + ",\"rows\":" + JsonValues(c.rows) + ",\"exceeded\":[";
    for (std::size_t i = 0; i < c.exceeded.size(); ++i) {
        const Exceeded& e = c.exceeded[i];
        // Drops the closing brace here and the opening one through substr(1) below, which puts
        // baseline, current, change and percent beside entity and resource.
        std::string change = JsonChange(e.change);
        change.pop_back();
        out += std::string(i > 0 ? "," : "") + "{\"entity\":" + JsonString(e.entity)
               + ",\"resource\":" + JsonString(kResourceNames[e.resource]) + ","
               + change.substr(1) + ",\"tolerance\":" + JsonString(ToleranceText(e.tolerance))
               + "}";
    }
    return out + "]}\n";
}

std::string Markdown(const Comparison& c, const RunReport& baseline, const RunReport& current)
{
    std::string out = "### " + MarkdownCell(current.name) + " against " + MarkdownCell(baseline.name)
                      + "\n\n";
    if (c.Same())
        return out + "Nothing differs but the run information.\n";
    if (!c.tallies.empty()) {
        out += "| entity | resource | baseline | current | change | % | |\n"
               "|---|---|---:|---:|---:|---:|---|\n";
        for (const EntityChanges& entity : c.tallies)
            for (const ResourceChange& r : entity.changes) {
                std::string mark;
                // Looks up whether this very count was exceeded; an entity and resource pair
                // occurs in the list at most once, so there is one mark at the most.
                for (const Exceeded& e : c.exceeded)
                    if (e.entity == entity.entity && e.resource == r.resource)
                        mark = "**over " + ToleranceText(e.tolerance) + "**";
                auto percent = r.change.Percent();
                out += "| " + MarkdownCell(entity.entity) + " | " + kResourceNames[r.resource]
                       + " | " + std::to_string(r.change.baseline) + " | "
                       + std::to_string(r.change.current) + " | " + SignedText(r.change.Delta())
                       + " | "
                       + (percent ? (*percent > 0 ? "+" : "") + PercentText(*percent) + "%" : "")
                       + " | " + mark + " |\n";
            }
        // The empty line ends the table; without it the sentences below would be read as a further
        // row.
        out += "\n";
    }
    if (!c.baselineOnly.empty() || !c.currentOnly.empty())
        out += std::to_string(c.baselineOnly.size()) + " entities only in the baseline, "
               + std::to_string(c.currentOnly.size()) + " only in the current.\n";
    out += std::to_string(c.items.size()) + " data items and " + std::to_string(c.rows.size())
           + " row values differ; " + std::to_string(c.exceeded.size())
           + " tally changes exceed their tolerance.\n";
    return out;
}

}  // namespace

// The reports must be the pair that Compare was given, in the same order, since the result does
// not hold their names. A format outside the enumeration gives empty text.
std::string FormatComparison(const Comparison& comparison, const RunReport& baseline,
                             const RunReport& current, TFormat format)
{
    switch (format) {
    case TFormat::Text: return Text(comparison, baseline, current);
    case TFormat::Json: return Json(comparison, baseline, current);
    case TFormat::Markdown: return Markdown(comparison, baseline, current);
    }
    return std::string();
}

}  // namespace runview
