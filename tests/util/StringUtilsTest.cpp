// Comparison, splitting, number shapes and lower-casing of narrow texts,
// and the UTF-16 forms the checker runs on DOM texts.
#include "util/StringUtils.h"

#include "util/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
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

TEST(StringUtilsTest, CompareStringsUtf16)
{
    const struct {
        std::u16string_view left;
        std::u16string_view right;
        bool ignoreCase;
        int expected;
    } cases[] = {
        {u"abc", u"abc", false, 0},
        {u"abc", u"abd", false, -1},
        {u"Abc", u"abc", false, -1},
        {u"", u"a", false, -1},
        {u"\xE9", u"e", false, 1},
        {u"\xFFFF", u"\xD800\xDC00", false, 1},  // units are ordered, not code points
        {u"YES", u"yes", true, 0},
        {u"ye", u"yes", true, -1},
        {u"yes", u"ye", true, 1},
        {u"a", u"b", true, 1},
        {u"b", u"a", true, 1},
        {u"", u"", true, 0},
        {u"\xC9t\xC9", u"\xC9T\xC9", true, 0},
        {u"\xC9", u"\xE9", true, 1},      // only ASCII letters have a case
        {u"\x0141", u"\x0161", true, 1},  // a unit whose low byte is 'A' vs 'a' is no letter
        {std::u16string_view(u"a\0b", 3), u"a", false, 1},  // a view is compared whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(std::u16string(c.left).c_str()) + " / "
                     + ToUtf8(std::u16string(c.right).c_str())
                     + (c.ignoreCase ? " nocase" : " exact"));
        EXPECT_EQ(c.expected, CompareStrings(c.left, c.right, c.ignoreCase));
    }
    // The pointer form stops at the first zero and takes null as empty.
    EXPECT_EQ(0, CompareStrings(u"ab\0cd", u"AB", true));
    EXPECT_EQ(0, CompareStrings(static_cast<const char16_t*>(nullptr), u""));
    EXPECT_EQ(1, CompareStrings(u"a", static_cast<const char16_t*>(nullptr), true));
}

TEST(StringUtilsTest, Utf16ComparisonAgreesWithUtf8)
{
    // The DOM's texts and Tcl's are told apart alike: equal in one form,
    // equal in the other, in both modes.
    const char* texts[] = {
        "", "a", "A", "yes", "YES", "Yes", "ye", "key-Name", "key-name",
        "\xC3\xA9", "\xC3\x89",                 // e and E acute: no ASCII case
        "\xC5\x81", "\xC5\xA1",                 // U+0141, U+0161
        "\xF0\x9F\x98\x80", "\xEF\xBF\xBF",  // beyond the BMP, and the last BMP unit
        "Caf\xC3\xA9", "CAF\xC3\xA9",
    };
    for (const char* left : texts) {
        for (const char* right : texts) {
            SCOPED_TRACE(std::string(left) + " / " + right);
            const std::u16string wideLeft = ToUtf16(left);
            const std::u16string wideRight = ToUtf16(right);
            for (bool ignoreCase : {false, true}) {
                EXPECT_EQ(CompareStrings(left, right, ignoreCase) == 0,
                          CompareStrings(wideLeft, wideRight, ignoreCase) == 0);
                EXPECT_EQ(CompareStrings(left, right, ignoreCase) == 0,
                          CompareStrings(wideLeft.c_str(), wideRight.c_str(), ignoreCase) == 0);
            }
            if (CompareStrings(wideLeft, wideRight, true) == 0) {
                EXPECT_EQ(HashIgnoringCase(wideLeft), HashIgnoringCase(wideRight));
            }
        }
    }
}

TEST(StringUtilsTest, HashIgnoringCase)
{
    EXPECT_EQ(HashIgnoringCase(u"My_StRiNg"), HashIgnoringCase(u"my_string"));
    EXPECT_EQ(HashIgnoringCase(u""), HashIgnoringCase(std::u16string_view()));
    // Not a promise of the contract, but a hash that lumps these together
    // would turn every set of string values into a list.
    EXPECT_NE(HashIgnoringCase(u"a"), HashIgnoringCase(u"b"));
    EXPECT_NE(HashIgnoringCase(u"ab"), HashIgnoringCase(u"ba"));
    EXPECT_NE(HashIgnoringCase(u"\xC9"), HashIgnoringCase(u"\xE9"));
}

TEST(StringUtilsTest, NumberShapesOfViews)
{
    // Range fields are read in place: the view ends where the field does,
    // with no zero behind it.
    const std::string_view range = "12:-3.5,x";
    EXPECT_TRUE(IsIntegerText(range.substr(0, 2)));
    EXPECT_FALSE(IsIntegerText(range.substr(0, 3)));
    EXPECT_TRUE(IsDecimalText(range.substr(3, 4)));
    EXPECT_FALSE(IsDecimalText(range.substr(3, 5)));
    EXPECT_FALSE(IsIntegerText(range.substr(3, 0)));
    EXPECT_FALSE(IsDecimalText(std::string_view()));
    EXPECT_FALSE(IsIntegerText(std::string_view("1\0", 2)));  // a zero is no digit
}

TEST(StringUtilsTest, HasNoUpperCaseUtf16)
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
        {"caf\xC3\xA9", true},
        {"CAF\xC3\x89", false},
        {"\xC3\x89", true},       // E acute has no ASCII case
        {"\xC5\x81", true},       // U+0141: its low byte would be 'A'
        {"\xF0\x9F\x98\x80", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, HasNoUpperCase(ToUtf16(c.text)));
        EXPECT_EQ(HasNoUpperCase(c.text), HasNoUpperCase(ToUtf16(c.text)));
    }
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
