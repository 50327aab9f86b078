// Fuzz target of the range grammar: the input is two range texts, split at
// the first newline, read as integer and as double ranges. What the classes
// answer is checked against a reference written from the documented rules,
// which lists the values where the classes use arithmetic.
#include "values/CXMLFloatType.h"
#include "values/CXMLIntegerType.h"
#include "signature/CXMLQuantizerBounds.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Intervals with more values than this are too wide to list on every run:
// their membership is checked near the lower bound only, their overlaps not
// at all (the unit tests hold wide cases with known answers).
constexpr int64_t kMaxListed = 1024;
// Members of a wide interval walked from its lower bound.
constexpr int kWalkedMembers = 64;

enum class Form { Invalid, List, Interval, TextOnly };

/// What a range text means by the documented rules.
template <class T>
struct Expected {
    Form form = Form::Invalid;
    std::vector<T> values;  // a list ascending; an interval lower, step, upper
};

std::string Shown(const std::string& text)
{
    std::string shown;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            shown += escape;
        }
    }
    return "\"" + shown + "\"";
}

[[noreturn]] void Disagree(const std::string& what, const std::string& first,
                           const std::string& second)
{
    std::fprintf(stderr, "range reference disagrees: %s\n  first  %s\n  second %s\n", what.c_str(),
                 Shown(first).c_str(), Shown(second).c_str());
    __builtin_trap();
}

std::vector<std::string> Fields(const std::string& text, char delimiter)
{
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == delimiter)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// An optional leading "-", then decimal digits, fitting 32 bits; "-" alone is 0.
bool ReadInteger(const std::string& field, int& value)
{
    if (field.empty())
        return false;
    const bool negative = field[0] == '-';
    std::string digits = field.substr(negative ? 1 : 0);
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > 10)
        return false;
    const long long magnitude = digits.empty() ? 0 : std::stoll(digits);
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue < INT_MIN || signedValue > INT_MAX)
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

// A leading digit, "-" or ".", then digits and points; the value is what
// atof reads, so "1.2.3" is 1.2 and a lone "-" or "." is 0.
bool ReadDouble(const std::string& field, double& value)
{
    if (field.empty() || field.find_first_not_of("0123456789.", 1) != std::string::npos)
        return false;
    if (field[0] != '-' && field[0] != '.' && (field[0] < '0' || field[0] > '9'))
        return false;
    value = std::strtod(field.c_str(), nullptr);
    return true;
}

// A colon makes an interval, else a comma a list; a lone value is a list of
// one for integers and only text for doubles. "lower:upper" steps by one,
// "lower:step:upper" needs a positive step, and with four or more fields
// only the first two are read. Bounds written backwards are swapped.
template <class T, class Read>
Expected<T> Reference(const std::string& text, bool singleIsList, Read read)
{
    Expected<T> expected;
    const bool interval = text.find(':') != std::string::npos;
    if (!interval && text.find(',') == std::string::npos && !singleIsList) {
        expected.form = Form::TextOnly;
        return expected;
    }
    const std::vector<std::string> fields = Fields(text, interval ? ':' : ',');
    if (interval) {
        T lower{}, step{1}, upper{};
        if (!read(fields[0], lower) || !read(fields[1], upper))
            return expected;
        if (fields.size() == 3) {
            step = upper;
            if (!read(fields[2], upper) || !(step > T{}))
                return expected;
        }
        if (upper < lower)
            std::swap(lower, upper);
        expected.form = Form::Interval;
        expected.values = {lower, step, upper};
        return expected;
    }
    for (const std::string& field : fields) {
        T value{};
        if (!read(field, value))
            return expected;
        expected.values.push_back(value);
    }
    std::sort(expected.values.begin(), expected.values.end());
    expected.form = Form::List;
    return expected;
}

int64_t MemberCount(const Expected<int>& range)
{
    if (range.form == Form::List)
        return static_cast<int64_t>(range.values.size());
    if (range.form != Form::Interval)
        return 0;
    return (int64_t{range.values[2]} - range.values[0]) / range.values[1] + 1;
}

/// Every value of the range, repeats of a list kept; only for listable ranges.
std::vector<int> Members(const Expected<int>& range)
{
    if (range.form != Form::Interval)
        return range.values;
    std::vector<int> members;
    for (int64_t x = range.values[0]; x <= range.values[2]; x += range.values[1])
        members.push_back(static_cast<int>(x));
    return members;
}

// The rule Overlaps is defined by: one range goes into a set, then the
// other's values go in one at a time, and a value already there is common.
// The first range is the one held, except that an interval is always held
// when the other is a list. An invalid range overlaps anything.
bool ReferenceOverlaps(const Expected<int>& first, const Expected<int>& second)
{
    if (first.form == Form::Invalid || second.form == Form::Invalid)
        return true;
    const bool swap = first.form == Form::List && second.form == Form::Interval;
    const std::vector<int> held = Members(swap ? second : first);
    std::set<int> set(held.begin(), held.end());
    for (int x : Members(swap ? first : second)) {
        if (!set.insert(x).second)
            return true;
    }
    return false;
}

template <class Range, class T>
void CheckParsed(const Range& range, int status, const Expected<T>& expected,
                 const std::string& text, const std::string& first, const std::string& second)
{
    const std::string which = "range " + Shown(text) + ": ";
    const bool valid = expected.form == Form::List || expected.form == Form::Interval;
    if (expected.form == Form::TextOnly) {
        if (status != CXMLRealType::kParseOk || range.GetKind() != CXMLRealType::kKindNone
            || !range.GetValues().empty())
            Disagree(which + "a lone double is text only, no kind, no values", first, second);
    } else if (!valid) {
        if (status != CXMLRealType::kParseNotANumber || range.GetKind() != CXMLRealType::kKindNone)
            Disagree(which + "expected no range", first, second);
        if (range.GetText()[0] != '\0')
            Disagree(which + "a failed parse on a fresh object must keep the empty text", first,
                     second);
        return;
    } else {
        const int kind = expected.form == Form::List ? CXMLRealType::kKindList
                                                     : CXMLRealType::kKindInterval;
        if (status != CXMLRealType::kParseOk || range.GetKind() != kind)
            Disagree(which + "wrong status or kind", first, second);
        if (range.GetValues() != expected.values)
            Disagree(which + "wrong values", first, second);
    }
    // The text is stored as given; compared up to a zero byte, as GetText ends there.
    if (std::strcmp(range.GetText(), text.c_str()) != 0)
        Disagree(which + "text not kept", first, second);
}

// Values to ask Contains about: the edges of the type, and for each
// listable range its members, their neighbours and consecutive values past
// both ends; for a wide interval the first members walked from the lower
// bound and their neighbours.
std::vector<int64_t> Probes(const std::vector<Expected<int>>& ranges)
{
    std::vector<int64_t> probes = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};
    for (const Expected<int>& range : ranges) {
        if (range.form == Form::Invalid)
            continue;
        const int64_t low = range.form == Form::Interval ? range.values[0] : range.values.front();
        const int64_t high = range.form == Form::Interval ? range.values[2] : range.values.back();
        for (int64_t d = -3; d <= 3; ++d) {
            probes.push_back(low + d);
            probes.push_back(high + d);
        }
        if (MemberCount(range) <= kMaxListed) {
            for (int x : Members(range)) {
                probes.push_back(int64_t{x} - 1);
                probes.push_back(x);
                probes.push_back(int64_t{x} + 1);
            }
        } else {
            int64_t x = low;
            for (int i = 0; i < kWalkedMembers; ++i, x += range.values[1]) {
                probes.push_back(x - 1);
                probes.push_back(x);
                probes.push_back(x + 1);
            }
        }
    }
    probes.erase(std::remove_if(probes.begin(), probes.end(),
                                [](int64_t x) { return x < INT_MIN || x > INT_MAX; }),
                 probes.end());
    return probes;
}

void CheckContains(const CXMLIntegerType& range, const Expected<int>& expected,
                   const std::vector<int64_t>& probes, const std::string& text,
                   const std::string& first, const std::string& second)
{
    if (expected.form == Form::Invalid) {
        for (int64_t x : probes) {
            if (range.Contains(static_cast<int>(x)))
                Disagree("invalid range " + Shown(text) + " contains " + std::to_string(x), first,
                         second);
        }
        return;
    }
    std::set<int64_t> members;
    if (MemberCount(expected) <= kMaxListed) {
        for (int x : Members(expected))
            members.insert(x);
    } else {
        // Only the walked members are known: probes above the last of them
        // are not decided here.
        int64_t x = expected.values[0];
        for (int i = 0; i < kWalkedMembers; ++i, x += expected.values[1])
            members.insert(x);
    }
    const int64_t decidedUpTo =
        MemberCount(expected) <= kMaxListed ? INT64_MAX : *members.rbegin();
    for (int64_t x : probes) {
        if (x > decidedUpTo)
            continue;
        const bool in = members.count(x) != 0;
        if (range.Contains(static_cast<int>(x)) != in)
            Disagree("range " + Shown(text) + (in ? " lacks " : " wrongly contains ")
                         + std::to_string(x),
                     first, second);
    }
}

// Bounds: first stored value low, third high; a list of one or two gives its
// largest as high; an invalid or empty range writes nothing.
void CheckBounds(const CXMLIntegerType& range, const Expected<int>& expected,
                 const std::string& text, const std::string& first, const std::string& second)
{
    for (bool word : {true, false}) {
        const CXMLBoundsPair untouched{12345, -6789};
        CXMLQuantizerBounds bounds;
        bounds.word = untouched;
        bounds.fractional = untouched;
        WriteBounds(range, bounds, word);
        CXMLBoundsPair wanted = untouched;
        if (expected.form != Form::Invalid && !expected.values.empty()) {
            wanted.low = expected.values.front();
            wanted.high = expected.values.size() >= 3 ? expected.values[2] : expected.values.back();
        }
        const CXMLBoundsPair& written = word ? bounds.word : bounds.fractional;
        const CXMLBoundsPair& other = word ? bounds.fractional : bounds.word;
        if (written.low != wanted.low || written.high != wanted.high || other.low != untouched.low
            || other.high != untouched.high)
            Disagree("WriteBounds of " + Shown(text), first, second);
    }
}

void CheckIntegers(const std::string& first, const std::string& second)
{
    const std::string texts[2] = {first, second};
    std::vector<Expected<int>> expected;
    CXMLIntegerType ranges[2];
    for (int i = 0; i < 2; ++i) {
        expected.push_back(Reference<int>(texts[i], true, ReadInteger));
        const int status = ranges[i].Parse(texts[i]);
        CheckParsed(ranges[i], status, expected[i], texts[i], first, second);
        // The text constructor parses the same way.
        const CXMLIntegerType constructed(texts[i]);
        if (constructed.GetKind() != ranges[i].GetKind()
            || constructed.GetValues() != ranges[i].GetValues())
            Disagree("constructor and Parse differ on " + Shown(texts[i]), first, second);
    }

    const std::vector<int64_t> probes = Probes(expected);
    for (int i = 0; i < 2; ++i) {
        CheckContains(ranges[i], expected[i], probes, texts[i], first, second);
        CheckBounds(ranges[i], expected[i], texts[i], first, second);
    }

    if (MemberCount(expected[0]) <= kMaxListed && MemberCount(expected[1]) <= kMaxListed) {
        for (int i = 0; i < 2; ++i) {
            const bool overlap = ReferenceOverlaps(expected[i], expected[1 - i]);
            if (ranges[i].Overlaps(ranges[1 - i]) != overlap)
                Disagree(std::string(i == 0 ? "first" : "second") + " against the other should "
                             + (overlap ? "overlap" : "not overlap"),
                         first, second);
        }
        if (ranges[0].Overlaps(ranges[0]) != ReferenceOverlaps(expected[0], expected[0]))
            Disagree("the first range against itself", first, second);
    }

    // Same stored values, kinds not compared. What a failed parse leaves
    // stored means nothing, so only valid ranges are compared.
    if (expected[0].form != Form::Invalid && expected[1].form != Form::Invalid
        && ranges[0].Equals(ranges[1]) != (expected[0].values == expected[1].values))
        Disagree("Equals of the two integer ranges", first, second);

    // Without Clear, a list parsed after a list adds its values, kept ascending.
    if (expected[0].form == Form::List && expected[1].form == Form::List) {
        std::vector<int> merged = expected[0].values;
        merged.insert(merged.end(), expected[1].values.begin(), expected[1].values.end());
        std::sort(merged.begin(), merged.end());
        CXMLIntegerType both(first);
        if (both.Parse(second) != CXMLRealType::kParseOk || both.GetValues() != merged)
            Disagree("a list parsed after a list must add its values", first, second);
    }
    // A failed parse keeps the text of the range before it.
    if (expected[0].form != Form::Invalid && expected[1].form == Form::Invalid) {
        CXMLIntegerType kept(first);
        kept.Parse(second);
        if (kept.GetKind() != CXMLRealType::kKindNone
            || std::strcmp(kept.GetText(), first.c_str()) != 0)
            Disagree("a failed parse must leave kind none and the earlier text", first, second);
    }
}

void CheckDoubles(const std::string& first, const std::string& second)
{
    const std::string texts[2] = {first, second};
    Expected<double> expected[2];
    CXMLFloatType ranges[2];
    for (int i = 0; i < 2; ++i) {
        expected[i] = Reference<double>(texts[i], false, ReadDouble);
        const int status = ranges[i].Parse(texts[i]);
        CheckParsed(ranges[i], status, expected[i], texts[i], first, second);
    }
    if (expected[0].form != Form::Invalid && expected[1].form != Form::Invalid
        && ranges[0].Equals(ranges[1]) != (expected[0].values == expected[1].values))
        Disagree("Equals of the two double ranges", first, second);

    // Against an integer range, the integers are compared as doubles, both ways.
    const Expected<int> integer = Reference<int>(second, true, ReadInteger);
    if (expected[0].form == Form::Invalid || integer.form == Form::Invalid)
        return;
    const std::vector<double> converted(integer.values.begin(), integer.values.end());
    const CXMLIntegerType integerRange(second);
    const bool equal = expected[0].values == converted;
    if (ranges[0].Equals(integerRange) != equal || integerRange.Equals(ranges[0]) != equal)
        Disagree("Equals of the first as double and the second as integer", first, second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string first = input.substr(0, newline);
    const std::string second = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    CheckIntegers(first, second);
    CheckDoubles(first, second);
    return 0;
}
