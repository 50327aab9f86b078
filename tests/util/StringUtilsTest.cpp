// Comparison, splitting, number shapes and lower-casing of narrow texts.
#include "util/StringUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StringUtilsTest, CompareStrings)
{
    const struct {
        const char* left;
        const char* right;
        bool ignoreCase;
        int expected;
    } cases[] = {
        {"abc", "abc", false, 0},
        {"abc", "abd", false, -1},
        {"abd", "abc", false, 1},
        {"", "a", false, -1},
        {"a", "", false, 1},
        {"Abc", "abc", false, -1},     // exact mode counts letter case
        {"\xE9", "e", false, 1},       // bytes compare unsigned: 0xE9 is above 'e'
        {"YES", "yes", true, 0},
        {"ye", "yes", true, -1},       // proper prefix, letter case aside
        {"yes", "ye", true, 1},
        {"a", "b", true, 1},           // this mode orders nothing:
        {"b", "a", true, 1},           // both directions give 1
        {"", "", true, 0},
        {"", "x", true, -1},
        {"\xC9t\xC9", "\xC9T\xC9", true, 0},  // bytes above 0x7F are no UB for tolower
        {nullptr, "", false, 0},       // a null text counts as empty, no crash
        {"a", nullptr, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.left ? c.left : "(null)") + " / " + (c.right ? c.right : "(null)")
                     + (c.ignoreCase ? " nocase" : " exact"));
        EXPECT_EQ(c.expected, CompareStrings(c.left, c.right, c.ignoreCase));
    }
}

TEST(StringUtilsTest, CompareStringsOverloadsStopAtZeroByte)
{
    const std::string withZero("ab\0cd", 5);
    EXPECT_EQ(0, CompareStrings(withZero, "ab", false));
    EXPECT_EQ(0, CompareStrings("AB", withZero, true));
    EXPECT_EQ(0, CompareStrings(withZero, std::string("ab\0xx", 5), false));
    EXPECT_EQ(-1, CompareStrings(std::string("ab"), std::string("abc"), false));
}

TEST(StringUtilsTest, SplitString)
{
    const struct {
        const char* text;
        const char* delimiters;
        std::vector<std::string> fields;
    } cases[] = {
        {"", ",", {""}},
        {",", ",", {"", ""}},
        {"1:3:5", ":", {"1", "3", "5"}},
        {"1:2,3", ":,", {"1", "2", "3"}},
        {"1,,3", ",", {"1", "", "3"}},
        {"5:", ":", {"5", ""}},
        {":5", ":", {"", "5"}},
        {" 1 , 2 ", ",", {" 1 ", " 2 "}},  // nothing is trimmed
        {"a:b", "", {"a:b"}},              // no delimiter at all
        {"a:b", nullptr, {"a:b"}},         // a null set must not crash
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' by '" + (c.delimiters ? c.delimiters : "(null)")
                     + "'");
        EXPECT_EQ(c.fields, SplitString(c.text, c.delimiters));
    }
}

TEST(StringUtilsTest, NumberShapes)
{
    const struct {
        const char* text;
        bool integer;
        bool decimal;
    } cases[] = {
        {"-238", true, true},
        {"0042", true, true},
        {"-", true, true},    // a lone sign passes both; atoi/atof read 0
        {"", false, false},
        {"3.0", false, true},
        {"- 1", false, false},
        {"+5", false, false},  // only a leading minus is a sign
        {" 5", false, false},
        {"5 ", false, false},
        {"1e3", false, false},  // no exponents
        {"-238.0", false, true},
        {".5", false, true},
        {"5.", false, true},
        {"1.2.3", false, true},  // several points pass the shape test
        {"1,5", false, false},
        {"+1", false, false},
        {"5-", false, false},  // a minus only in front
        {"\xB2", false, false},  // superscript two in Latin-1 is no digit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.integer, IsIntegerText(c.text));
        EXPECT_EQ(c.decimal, IsDecimalText(c.text));
    }
}

TEST(StringUtilsTest, HasNoUpperCase)
{
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"abc_1", true},
        {"", true},
        {"-count", true},
        {"aBc", false},
        {"Z", false},
        {"caf\xC3\xA9", true},  // UTF-8 bytes are no letters in the default locale
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, HasNoUpperCase(c.text));
    }
}

TEST(StringUtilsTest, LowerCasing)
{
    const std::string original = "Report_A1 \xC3\x89";
    EXPECT_EQ("report_a1 \xC3\x89", ToLowerCopy(original));
    EXPECT_EQ("Report_A1 \xC3\x89", original);

    std::string text = "GE <= X2";
    ToLowerInPlace(text);
    EXPECT_EQ("ge <= x2", text);
}

}  // namespace
