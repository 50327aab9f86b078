// The boolean typed value: written forms, codes, and both kinds of equality.
#include "values/CXMLBoolType.h"

#include "util/Utf8.h"
#include "values/CXMLIntegerType.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(CXMLBoolTypeTest, ReadsWrittenForms) {
    const struct { const char* text; int code; bool value; int style; } cases[] = {
        {"1", 1, true, 1},
        {"0", 2, false, 1},
        {"true", 3, true, 2},
        {"false", 4, false, 2},
        {"yes", 5, true, 3},
        {"no", 6, false, 3},
        {"YES", 5, true, 3},     // letter case is ignored
        {"True", 3, true, 2},
        {"tRuE", 3, true, 2},
        {"FALSE", 4, false, 2},
        {"No", 6, false, 3},
        {"", 0, false, 0},       // empty text
        {"on", 0, false, 0},
        {"off", 0, false, 0},
        {"y", 0, false, 0},      // a proper prefix of a form
        {"ye", 0, false, 0},
        {"yess", 0, false, 0},   // a form followed by more
        {"2", 0, false, 0},
        {" yes", 0, false, 0},   // blanks are not trimmed
        {"yes ", 0, false, 0},
        {"is-any", 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CXMLBoolType b(c.text);
        EXPECT_EQ(c.code, b.GetCode());
        EXPECT_EQ(c.value, b.GetValue());
        EXPECT_EQ(c.style, b.GetStyle());
        EXPECT_TRUE(b.HasCode(c.code));
        EXPECT_TRUE(b.HasStyle(c.style));
    }
}

// Every way of writing text in ASCII letter case: "no", "nO", "No", "NO".
std::vector<std::string> CaseVariants(const std::string& text)
{
    std::vector<std::string> variants{text};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!std::isalpha(static_cast<unsigned char>(text[i])))
            continue;
        const std::size_t count = variants.size();
        for (std::size_t j = 0; j < count; ++j) {
            std::string flipped = variants[j];
            flipped[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(flipped[i])));
            variants.push_back(flipped);
        }
    }
    return variants;
}

void ExpectSameAsText(const std::string& text)
{
    const CXMLBoolType narrow(text);
    const CXMLBoolType wide(std::u16string_view(ToUtf16(text)));
    EXPECT_EQ(narrow.GetCode(), wide.GetCode());
    EXPECT_EQ(narrow.GetValue(), wide.GetValue());
    EXPECT_EQ(narrow.GetStyle(), wide.GetStyle());
}

TEST(CXMLBoolTypeTest, Utf16FormReadsAsTheText) {
    // The checker reads values in the DOM's UTF-16: it must take the same
    // words for the same truths as the text form does.
    for (int code = 1; code <= 6; ++code) {
        for (const std::string& variant : CaseVariants(CXMLBoolType::WrittenForm(code))) {
            SCOPED_TRACE(variant);
            ExpectSameAsText(variant);
            EXPECT_EQ(code, CXMLBoolType(std::u16string_view(ToUtf16(variant))).GetCode());
        }
    }
    const std::string others[] = {
        "", "on", "y", "ye", "yess", "2", " yes", "yes ", "falsefalse", "truE1",
        "\xEF\xBD\x99\xEF\xBD\x85\xEF\xBD\x93",  // full-width "yes" is no ASCII
        "y\xC3\xA9s",                               // an accent inside
        "\xC4\xB0",                                 // dotted capital I: no "i" in ASCII case
        std::string("yes\0no", 6),                   // both forms read up to the zero
        std::string("\0", 1),
        std::string("falsef\0", 7),                  // longer than any form before the zero
    };
    for (const std::string& text : others) {
        SCOPED_TRACE(text);
        ExpectSameAsText(text);
    }
    // A view is read to its end, not to a zero behind it.
    EXPECT_EQ(5, CXMLBoolType(std::u16string_view(u"yesno", 3)).GetCode());
}

TEST(CXMLBoolTypeTest, FromCode) {
    const struct { int code; bool value; int style; } cases[] = {
        {1, true, 1}, {2, false, 1}, {3, true, 2}, {4, false, 2}, {5, true, 3}, {6, false, 3},
        {0, false, 0},
        {7, false, 0},    // past the table: kept as given, no value
        {-1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const CXMLBoolType b(c.code);
        EXPECT_EQ(c.code, b.GetCode());
        EXPECT_EQ(c.value, b.GetValue());
        EXPECT_EQ(c.style, b.GetStyle());
        EXPECT_EQ(c.value, CXMLBoolType::IsTrueCode(c.code));
    }
}

TEST(CXMLBoolTypeTest, WrittenForm) {
    for (int code = 1; code <= 6; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(code, CXMLBoolType(CXMLBoolType::WrittenForm(code)).GetCode());
    }
    for (int code : {0, 7, -1}) {
        SCOPED_TRACE(code);
        try {
            CXMLBoolType::WrittenForm(code);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ("Invalid CXMLBoolType type", e.what());
        }
    }
    EXPECT_STREQ("yes/no, true/false, 1/0", CXMLBoolType::ValidForms());
}

TEST(CXMLBoolTypeTest, ValueAndFormEquality) {
    const CXMLBoolType yes("YES");
    const CXMLBoolType one("1");
    // Objects compare by value...
    EXPECT_TRUE(yes == one);
    EXPECT_TRUE(yes.Equals(one));
    EXPECT_TRUE(CXMLBoolType("no") == CXMLBoolType("0"));
    EXPECT_TRUE(yes != CXMLBoolType("false"));
    EXPECT_FALSE(yes.Equals(CXMLBoolType("false")));
    // ...texts by the form written.
    EXPECT_FALSE(yes == "1");
    EXPECT_FALSE(yes == "true");
    EXPECT_TRUE(yes == "yes");
    EXPECT_TRUE(yes != "no");
    EXPECT_TRUE(CXMLBoolType("on") == "off");  // both unrecognised

    // A range is never a boolean, even one that holds 1.
    EXPECT_FALSE(one.Equals(CXMLIntegerType("1")));
    EXPECT_STREQ("", yes.GetText());
}

}  // namespace
