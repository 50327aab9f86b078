// Integer ranges: the grammar, membership, overlap, equality and bounds.
#include "values/CXMLIntegerType.h"

#include "values/CXMLBoolType.h"
#include "values/CXMLFloatType.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace {

TEST(CXMLIntegerTypeTest, ParseValidTexts) {
    const struct { const char* text; int kind; std::vector<int> values; } cases[] = {
        {"1:3:5", 2, {1, 3, 5}},
        {"-238:58", 2, {-238, 1, 58}},       // no step: step 1
        {"58:-238", 2, {-238, 1, 58}},       // bounds written backwards
        {"5:1:1", 2, {1, 1, 5}},
        {"9:1:2", 2, {2, 1, 9}},
        {"1:10:5", 2, {1, 10, 5}},           // step wider than the span is kept
        {"1:2:3:x", 2, {1, 1, 2}},           // fields past the second are not read
        {"-2147483648:2147483647", 2, {INT_MIN, 1, INT_MAX}},
        {"1,3,5,6", 1, {1, 3, 5, 6}},
        {"6,1,3,1", 1, {1, 1, 3, 6}},        // sorted, repeats kept
        {"7", 1, {7}},                       // a single integer is a list of one
        {"0042", 1, {42}},
        {"-", 1, {0}},                       // a lone minus passes the number test
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CXMLIntegerType range;
        EXPECT_EQ(CXMLRealType::kParseOk, range.Parse(c.text));
        EXPECT_EQ(c.kind, range.GetKind());
        EXPECT_EQ(c.values, range.GetValues());
        EXPECT_STREQ(c.text, range.GetText());
    }
}

TEST(CXMLIntegerTypeTest, ParseRejectsTexts) {
    const char* const cases[] = {
        "",                       // empty field
        "1, 3",                   // blanks are not trimmed
        "1;3",                    // not a separator
        "1..3",
        "abc",
        "+5",                     // only a leading minus is a sign
        "1,,3",                   // empty field inside a list
        "5:",                     // empty upper bound
        "1:2:x",                  // bad upper bound after a step
        "1,2:3",                  // colon wins: "1,2" is not a number
        "3.0",
        "1:0:5",                  // zero step would divide by zero in Contains
        "1:-2:9",                 // negative step never reaches the upper bound
        "2147483648",             // one past INT_MAX: atoi would wrap it
        "-2147483649",            // one below INT_MIN
        "4294967297",             // wraps to 1 in 32 bits
        "99999999999999999999",   // beyond even 64 bits
        "1:2147483648",           // out of range in an interval field
        "1,2,4294967296",         // out of range in a list field
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        CXMLIntegerType range;
        EXPECT_EQ(CXMLRealType::kParseNotANumber, range.Parse(text));
        EXPECT_EQ(CXMLRealType::kKindNone, range.GetKind());
        EXPECT_STREQ("", range.GetText());
        // The text constructor drops the status; only the kind tells.
        EXPECT_EQ(CXMLRealType::kKindNone, CXMLIntegerType(text).GetKind());
    }
}

TEST(CXMLIntegerTypeTest, ReparseWithoutClear) {
    // A failure leaves the text of the last range that parsed.
    CXMLIntegerType range("1:3");
    EXPECT_EQ(CXMLRealType::kParseNotANumber, range.Parse("abc"));
    EXPECT_STREQ("1:3", range.GetText());

    // Values accumulate; a single value joins the list in order, so the
    // binary search of Contains still finds every value.
    CXMLIntegerType list("5,7");
    ASSERT_EQ(CXMLRealType::kParseOk, list.Parse("1"));
    EXPECT_EQ((std::vector<int>{1, 5, 7}), list.GetValues());
    EXPECT_TRUE(list.Contains(1));
    EXPECT_TRUE(list.Contains(7));

    // An interval replaces what was held with its three values.
    ASSERT_EQ(CXMLRealType::kParseOk, list.Parse("20:10"));
    EXPECT_EQ((std::vector<int>{10, 1, 20}), list.GetValues());
}

TEST(CXMLIntegerTypeTest, ClearKeepsKindAndText) {
    CXMLIntegerType interval("1:2:9");
    interval.Clear();
    EXPECT_EQ(CXMLRealType::kKindInterval, interval.GetKind());
    EXPECT_STREQ("1:2:9", interval.GetText());
    EXPECT_TRUE(interval.GetValues().empty());
    // An interval without its values must not be read past the end.
    EXPECT_FALSE(interval.Contains(1));
    EXPECT_FALSE(interval.Overlaps(CXMLIntegerType("1:9")));

    // The reuse the choice rules make of one object.
    ASSERT_EQ(CXMLRealType::kParseOk, interval.Parse("4,6"));
    EXPECT_EQ((std::vector<int>{4, 6}), interval.GetValues());
}

TEST(CXMLIntegerTypeTest, Contains) {
    const struct { const char* range; int value; bool in; } cases[] = {
        {"1:3:10", 1, true},     // lower bound
        {"1:3:10", 7, true},     // on the step
        {"1:3:10", 10, true},    // upper bound reached exactly
        {"1:3:10", 0, false},
        {"1:3:10", 2, false},    // between steps
        {"1:3:10", 11, false},
        {"1:3:11", 13, false},   // on the step but past the upper bound
        {"-5:3:5", -2, true},    // negative lower bound
        {"-5:3:5", 0, false},    // remainder sign must not fool the step test
        {"9:2", 2, true},        // bounds written backwards
        {"1:10:5", 5, false},    // step wider than the span: only 1
        {"1:10:5", 1, true},
        {"1,3,5", 3, true},
        {"1,3,5", 4, false},
        {"6,1,3,1", 1, true},
        {"7", 7, true},
        // value - lower bound overflows 32 bits at the edges
        {"-2147483648:2147483647", INT_MAX, true},
        {"-2147483648:2147483647", INT_MIN, true},
        {"-2147483648:2147483647:2147483647", -1, true},
        {"-2147483648:2147483647:2147483647", 2147483646, true},
        {"-2147483648:2147483647:2147483647", INT_MAX, false},
        {"-2147483648:2147483647:2147483647", 0, false},
        {"abc", 0, false},       // invalid range allows nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.range) + " " + std::to_string(c.value));
        EXPECT_EQ(c.in, CXMLIntegerType(c.range).Contains(c.value));
    }
}

TEST(CXMLIntegerTypeTest, Overlaps) {
    const struct { const char* first; const char* second; bool overlap; } cases[] = {
        {"1:2:9", "2:2:10", false},   // interleaved, no common value
        {"1:5", "5:9", true},         // touching bounds
        {"1:5", "6:9", false},
        {"6:9", "1:5", false},
        {"1:4", "1:9", true},         // equal lower bounds
        {"1:3:7", "4:3:10", true},    // meet at 4 and 7
        {"0:4:20", "1:6:20", false},  // residues 0 mod 4 and 1 mod 6 never meet
        {"0:4:7", "2:6:7", false},    // first common value 8 lies past the spans
        {"0:4:8", "2:6:8", true},     // ... and is reached here
        {"1,2", "2,3", true},
        {"1,2", "3,3", true},         // the inserted list repeats a value
        {"3,3", "1,2", false},        // a repeat in this list collapses in the set
        {"7", "3,3", true},
        {"3,3", "7", false},
        {"3,8", "1:2:9", true},
        {"1:2:9", "3,8", true},
        {"4,6", "1:2:9", false},
        {"1:2:9", "4,6", false},
        {"3,3", "5:9", true},         // a repeated list value counts against an interval
        {"5:9", "3,3", true},         // in either order
        {"abc", "1:5", true},         // an invalid range overlaps anything
        {"1:5", "abc", true},
        // Wide ranges are decided arithmetically, without listing values.
        {"0:2000000000", "1:2:2000000001", true},
        {"0:2:2000000000", "1:2:2000000001", false},                 // parity never matches
        {"0:65521:2147483647", "1:65519:2147483647", true},          // first common value 2146467960
        {"0:65521:2146467959", "1:65519:2147483647", false},         // ... just past this upper bound
        {"0:1000000007:2000000014", "1:1000000009:2000000019", false},
        {"-2147483648:2147483647:2147483647", "2147483646:2147483647", true},
        {"-2147483648:2147483646:2147483647", "-2147483647:2147483647:2147483647", false},
        {"4,2000000000", "0:3:2000000000", false},
        {"-2147483648,2147483647", "-2147483648:2147483647:2147483647", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " against " + c.second);
        EXPECT_EQ(c.overlap, CXMLIntegerType(c.first).Overlaps(CXMLIntegerType(c.second)));
    }
}

// The set insertion that defines Overlaps, literally: the first operand (or
// the interval, when exactly one is an interval) goes into a set, then the
// other's values are inserted one at a time.
bool ReferenceOverlaps(const CXMLIntegerType& first, const CXMLIntegerType& second)
{
    if (first.GetKind() == CXMLRealType::kKindNone || second.GetKind() == CXMLRealType::kKindNone)
        return true;
    auto expand = [](const CXMLIntegerType& range) {
        const std::vector<int>& v = range.GetValues();
        if (range.GetKind() == CXMLRealType::kKindList)
            return v;
        std::vector<int> all;
        for (int x = v[0]; x <= v[2]; x += v[1])
            all.push_back(x);
        return all;
    };
    const CXMLIntegerType* held = &first;
    const CXMLIntegerType* inserted = &second;
    if (first.GetKind() == CXMLRealType::kKindList && second.GetKind() == CXMLRealType::kKindInterval)
        std::swap(held, inserted);
    const std::vector<int> heldValues = expand(*held);
    std::set<int> set(heldValues.begin(), heldValues.end());
    for (int x : expand(*inserted)) {
        if (!set.insert(x).second)
            return true;
    }
    return false;
}

// Small ranges of every shape, each against each: the arithmetic must give
// what listing the values gives.
TEST(CXMLIntegerTypeTest, AgreesWithSetExpansion) {
    std::vector<std::string> texts = {"1", "2,2", "-1,3", "0,0,4", "-3,5,6", "1,2,3,4", "9", "abc"};
    for (int lower = -2; lower <= 2; ++lower) {
        for (int step = 1; step <= 3; ++step) {
            for (int upper = lower; upper <= lower + 6; ++upper)
                texts.push_back(std::to_string(lower) + ":" + std::to_string(step) + ":" +
                                std::to_string(upper));
        }
    }
    std::vector<CXMLIntegerType> ranges;
    for (const std::string& text : texts)
        ranges.emplace_back(text);

    for (size_t i = 0; i < ranges.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        for (int x = -5; x <= 12; ++x) {
            SCOPED_TRACE(x);
            // A value is allowed exactly when the list of it alone, inserted
            // into the set of the range, meets a value already there.
            EXPECT_EQ(ranges[i].GetKind() != CXMLRealType::kKindNone &&
                          ReferenceOverlaps(ranges[i], CXMLIntegerType(std::to_string(x))),
                      ranges[i].Contains(x));
        }
        for (size_t j = 0; j < ranges.size(); ++j) {
            SCOPED_TRACE(texts[j]);
            EXPECT_EQ(ReferenceOverlaps(ranges[i], ranges[j]), ranges[i].Overlaps(ranges[j]));
        }
    }
}

TEST(CXMLIntegerTypeTest, Equals) {
    const struct { const char* first; const char* second; bool equal; } cases[] = {
        {"1:2:3", "1,2,3", true},    // kinds differ, stored values agree
        {"1:3", "1:1:3", true},
        {"1:3", "1,3", false},       // 1, 1, 3 against 1, 3
        {"1,2", "1,2,3", false},
        {"3,1,2", "1,2,3", true},    // lists are compared sorted
        {"1:3:5", "1:3:6", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " against " + c.second);
        EXPECT_EQ(c.equal, CXMLIntegerType(c.first).Equals(CXMLIntegerType(c.second)));
    }

    // Against a double range the values are compared as doubles.
    const CXMLIntegerType integers("1,2");
    CXMLFloatType doubles;
    ASSERT_EQ(CXMLRealType::kParseOk, doubles.Parse("1.0,2.0"));
    EXPECT_TRUE(integers.Equals(doubles));
    CXMLFloatType halves;
    ASSERT_EQ(CXMLRealType::kParseOk, halves.Parse("1.5,2"));
    EXPECT_FALSE(integers.Equals(halves));
    // A boolean is never equal to a range, even one holding 1.
    EXPECT_FALSE(CXMLIntegerType("1").Equals(CXMLBoolType("1")));
}

}  // namespace
