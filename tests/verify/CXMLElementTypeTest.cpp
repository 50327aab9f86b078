// Element types from tag names and back.
#include "verify/CXMLElementType.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CXMLElementTypeTest, FromName)
{
    const struct {
        const char* name;
        int type;
        const char* written;
    } cases[] = {
        {"root", 0, "root"},
        {"choice", 1, "choice"},
        {"bool", 2, "bool"},
        {"integer", 3, "integer"},
        {"double", 4, "double"},
        {"string", 5, "string"},
        {"quantizer", 6, "quantizer"},
        {"array", 7, "array"},
        {"INTEGER", -1, "none"},  // letter case counts
        {"Integer", -1, "none"},
        {"int", -1, "none"},      // no prefixes
        {"integers", -1, "none"},
        {" bool", -1, "none"},    // nothing is trimmed
        {"none", -1, "none"},     // "none" names no type itself
        {"", -1, "none"},
        {nullptr, -1, "none"},    // a null name must not crash
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        const CXMLElementType type(c.name);
        EXPECT_EQ(c.type, type.GetType());
        EXPECT_STREQ(c.written, type.GetName());
    }
}

TEST(CXMLElementTypeTest, NumbersOutsideTheTable)
{
    for (int number : {-1, -2, 8, 1000}) {
        SCOPED_TRACE(number);
        EXPECT_STREQ("none", CXMLElementType(number).GetName());
    }
    EXPECT_EQ(CXMLElementType("double"), CXMLElementType(CXMLElementType::Double));
    EXPECT_NE(CXMLElementType("double"), CXMLElementType("string"));
}
TEST(CXMLElementTypeTest, FromTagAgreesWithTheName)
{
    const char16_t* const tags[] = {u"root",   u"choice",   u"bool",  u"integer", u"double",
                                    u"string", u"quantizer", u"array", u"INTEGER", u"Integer",
                                    u"int",    u"integers", u" bool", u"none",    u"",
                                    u"r",      u"rootx",    u"doubl", u"a",       u"\u00e9"};
    for (const char16_t* tag : tags) {
        std::string narrow;
        for (const char16_t* c = tag; *c != 0; ++c)
            narrow += *c < 0x80 ? static_cast<char>(*c) : '?';
        SCOPED_TRACE(narrow);
        const int expected = *tag >= 0x80 ? CXMLElementType::None : CXMLElementType(narrow).GetType();
        EXPECT_EQ(expected, CXMLElementType::FromTag(tag).GetType());
    }
    EXPECT_EQ(CXMLElementType::None, CXMLElementType::FromTag(nullptr).GetType());
}

}  // namespace
