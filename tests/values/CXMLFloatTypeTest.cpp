// Double ranges: the grammar, the single-value rule and equality.
#include "values/CXMLFloatType.h"

#include "util/StringUtils.h"
#include "values/CXMLBoolType.h"
#include "values/CXMLIntegerType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CXMLFloatTypeTest, ParseValidTexts) {
    const struct { const char* text; int kind; std::vector<double> values; } cases[] = {
        {"1.6:3.3:5.6", 2, {1.6, 3.3, 5.6}},
        {"-238.0:58.9", 2, {-238.0, 1.0, 58.9}},    // no step: step 1.0
        {"58.9:-238.0", 2, {-238.0, 1.0, 58.9}},    // bounds written backwards
        {".5:5.", 2, {0.5, 1.0, 5.0}},
        {"0:0.001:1", 2, {0.0, 0.001, 1.0}},
        {"1:2:3:x", 2, {1.0, 1.0, 2.0}},            // fields past the second are not read
        {"1.0,3.0,5.456,6.36", 1, {1.0, 3.0, 5.456, 6.36}},
        {"6.36,1.0,1.0", 1, {1.0, 1.0, 6.36}},      // sorted, repeats kept
        {"1.2.3,4", 1, {1.2, 4.0}},                 // atof stops at the second point
        {"-,.", 1, {0.0, 0.0}},                     // lone sign and point read as 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CXMLFloatType range;
        EXPECT_EQ(CXMLRealType::kParseOk, range.Parse(c.text));
        EXPECT_EQ(c.kind, range.GetKind());
        EXPECT_EQ(c.values, range.GetValues());
        EXPECT_STREQ(c.text, range.GetText());
    }
}

TEST(CXMLFloatTypeTest, ParseRejectsTexts) {
    const char* const cases[] = {
        "1:2:x",         // bad upper bound after a step
        "1,,3",          // empty field inside a list
        "1, 3",          // blanks are not trimmed
        "+1:2",          // only a leading minus is a sign
        "1e5:6",         // no exponents
        "5.0:",          // empty upper bound
        "1,2:3",         // colon wins: "1,2" is not a number
        "1.5:0:3",       // zero step
        "1.5:0.0:3",
        "1:-0.5:3",      // negative step
        "1:-0.0:3",      // negative zero is not a positive step either
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        CXMLFloatType range;
        EXPECT_EQ(CXMLRealType::kParseNotANumber, range.Parse(text));
        EXPECT_EQ(CXMLRealType::kKindNone, range.GetKind());
        EXPECT_STREQ("", range.GetText());
    }

    // A failure keeps the text of the last range that parsed.
    CXMLFloatType range;
    ASSERT_EQ(CXMLRealType::kParseOk, range.Parse("1.5:3"));
    EXPECT_EQ(CXMLRealType::kParseNotANumber, range.Parse("1,,3"));
    EXPECT_STREQ("1.5:3", range.GetText());
}

// A field is a number exactly when IsDecimalText says so: the shape has one
// definition, and the range grammar must not drift from it.
TEST(CXMLFloatTypeTest, FieldShapeIsIsDecimalText) {
    const char* const fields[] = {
        "-238", "0042", "-", ".", "", "3.0", "-238.0", ".5", "5.", "1.2.3", "--1", "-.",
        "- 1", "+5", " 5", "5 ", "1e3", "5-", "0x1", "\xB2", "1,5",
    };
    for (const char* field : fields) {
        const std::string interval = std::string(field) + ":9";
        SCOPED_TRACE(interval);
        CXMLFloatType range;
        range.Parse(interval);
        EXPECT_EQ(IsDecimalText(field), range.GetKind() != CXMLRealType::kKindNone);
    }
}

// A text without separators is stored but not read, so a fresh object stays
// invalid and the parameter-file checker rejects a lone double.
TEST(CXMLFloatTypeTest, SingleValueIsOnlyText) {
    const char* const cases[] = {"7.5", "abc", ""};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        CXMLFloatType range;
        EXPECT_EQ(CXMLRealType::kParseOk, range.Parse(text));
        EXPECT_EQ(CXMLRealType::kKindNone, range.GetKind());
        EXPECT_TRUE(range.GetValues().empty());
        EXPECT_STREQ(text, range.GetText());
    }

    // Kind and values of an earlier range are left as they were.
    CXMLFloatType range;
    ASSERT_EQ(CXMLRealType::kParseOk, range.Parse("2,1"));
    EXPECT_EQ(CXMLRealType::kParseOk, range.Parse("7.5"));
    EXPECT_EQ(CXMLRealType::kKindList, range.GetKind());
    EXPECT_EQ((std::vector<double>{1.0, 2.0}), range.GetValues());
    EXPECT_STREQ("7.5", range.GetText());
}

TEST(CXMLFloatTypeTest, Equals) {
    auto parsed = [](const char* text) {
        CXMLFloatType range;
        EXPECT_EQ(CXMLRealType::kParseOk, range.Parse(text)) << text;
        return range;
    };
    const struct { const char* first; const char* second; bool equal; } doubles[] = {
        {"1.0:2.0:3.0", "3,1,2", true},   // kinds differ, stored values agree
        {"1:3", "1:1.0:3", true},
        {"1.0,2.0", "1,2.000", true},     // compared as doubles, not as texts
        {"1.0,2.0", "1.0,2.5", false},
        {"1.0,2.0", "1.0,2.0,3.0", false},
    };
    for (const auto& c : doubles) {
        SCOPED_TRACE(std::string(c.first) + " against " + c.second);
        EXPECT_EQ(c.equal, parsed(c.first).Equals(parsed(c.second)));
    }

    const struct { const char* real; const char* integer; bool equal; } mixed[] = {
        {"1.0,2.0", "1,2", true},
        {"1.5,2.0", "1,2", false},
        {"1.0,2.0", "1,2,3", false},      // lengths differ
        {"-4:2.0:6", "-4:2:6", true},
    };
    for (const auto& c : mixed) {
        SCOPED_TRACE(std::string(c.real) + " against " + c.integer);
        const CXMLFloatType real = parsed(c.real);
        const CXMLIntegerType integer(c.integer);
        EXPECT_EQ(c.equal, real.Equals(integer));
        EXPECT_EQ(c.equal, integer.Equals(real));
    }

    EXPECT_FALSE(parsed("1.0,0.0").Equals(CXMLBoolType("1")));
}

}  // namespace
