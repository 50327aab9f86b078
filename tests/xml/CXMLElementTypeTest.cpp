// Element types from tag names and back.
#include "xml/CXMLElementType.h"

#include "tests/util/TclTestEnvironment.h"
#include "xml/CXMLCmdBase.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace xercesc;

namespace {

// Checks the lookup between tag names and type numbers in both directions, then requires UTF-16
// tags to give the same type as their narrow names. The known names have numbers 0 to 7; other
// names give -1, which is written "none".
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
        // A null name is replaced in the trace only; the constructor below still gets the null
        // pointer.
        SCOPED_TRACE(c.name ? c.name : "(null)");
        const CXMLElementType type(c.name);
        EXPECT_EQ(c.type, type.GetType());
        EXPECT_STREQ(c.written, type.GetName());
    }
}

TEST(CXMLElementTypeTest, NumbersOutsideTheTable)
{
    // The numbers lie on both sides of the table: -1 and -2 below root at 0, 8 just past array at
    // 7.
    for (int number : {-1, -2, 8, 1000}) {
        SCOPED_TRACE(number);
        EXPECT_STREQ("none", CXMLElementType(number).GetName());
    }
    EXPECT_EQ(CXMLElementType("double"), CXMLElementType(CXMLElementType::Double));
    EXPECT_NE(CXMLElementType("double"), CXMLElementType("string"));
}
TEST(CXMLElementTypeTest, FromTagAgreesWithTheName)
{
    // Near misses matter here: "r", "doubl" and "a" stop short of a name, while "rootx" runs past
    // one.
    const char16_t* const tags[] = {u"root",   u"choice",   u"bool",  u"integer", u"double",
                                    u"string", u"quantizer", u"array", u"INTEGER", u"Integer",
                                    u"int",    u"integers", u" bool", u"none",    u"",
                                    u"r",      u"rootx",    u"doubl", u"a",       u"\u00e9"};
    for (const char16_t* tag : tags) {
        std::string narrow;
        for (const char16_t* c = tag; *c != 0; ++c)
            narrow += *c < 0x80 ? static_cast<char>(*c) : '?';
        SCOPED_TRACE(narrow);
        // The narrow constructor supplies the expected type, so "rootx" expects -1, but a tag that
        // starts outside ASCII expects None directly. Only the first unit is tested: a later
        // non-ASCII one would be looked up as '?'.
        const int expected = *tag >= 0x80 ? CXMLElementType::None : CXMLElementType(narrow).GetType();
        EXPECT_EQ(expected, CXMLElementType::FromTag(tag).GetType());
    }
    EXPECT_EQ(CXMLElementType::None, CXMLElementType::FromTag(nullptr).GetType());
}

class CXMLCmdBaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        testhost::CaptureHostMessages();
        m_path = testing::TempDir() + "cxmlcmdbase_" + std::to_string(getpid()) + ".xml";
    }
    void TearDown() override { std::remove(m_path.c_str()); }

    std::string m_path;
    CAppMgrInterpScope m_scope{testhost::Interp()};
};

TEST_F(CXMLCmdBaseTest, TypesOfElementsAndParents)
{
    std::ofstream(m_path) << "<root><choice><bool/></choice><Choice><string/></Choice></root>";
    CXMLCmdBase reader(m_path.c_str());
    ASSERT_FALSE(reader.SawParseErrors());
    DOMElement* root = reader.GetDocument()->getDocumentElement();
    DOMNode* choice = root->getFirstChild();
    DOMNode* inChoice = choice->getFirstChild();
    DOMNode* inCapitalChoice = choice->getNextSibling()->getFirstChild();

    const CXMLElementType choiceType("choice");
    EXPECT_TRUE(reader.IsElementOfType(root, CXMLElementType("root")));
    EXPECT_TRUE(reader.IsElementOfType(choice, choiceType));
    EXPECT_FALSE(reader.IsElementOfType(choice->getNextSibling(), choiceType));
    EXPECT_TRUE(reader.IsParentOfType(inChoice, choiceType));
    EXPECT_FALSE(reader.IsParentOfType(inCapitalChoice, choiceType));
    EXPECT_FALSE(reader.IsParentOfType(root, CXMLElementType("root")));  // the document is no root
    EXPECT_FALSE(reader.IsElementOfType(nullptr, choiceType));
    EXPECT_FALSE(reader.IsParentOfType(nullptr, choiceType));
}

}  // namespace
