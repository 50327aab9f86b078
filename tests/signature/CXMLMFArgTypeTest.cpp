// Argument types, element types, and the element searches of the type filter.
#include "signature/CXMLMFArgType.h"
#include "signature/CXMLMFElementType.h"
#include "signature/CXMLMFTypeFilter.h"

#include "tests/signature/SignatureTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Checks two small types that wrap a code, argument types and element types, and the filter that
// finds DOM elements by element type. The first three tests need no document: they turn text into
// codes and back, and compare codes. The filter tests parse a fragment through the fixture's Root
// and flatten the hits with Names, so one string shows both which elements were found and in what
// order. Both code types share a convention: -1 stands for text that was not recognised, and its
// own text is "none".
TEST(CXMLMFArgTypeTest, FromText)
{
    const struct {
        const char* text;
        int code;
    } cases[] = {
        {"is-any", 0}, {"double", 1}, {"gf", 2}, {"complex", 3}, {"struct", 4},
        {"fi", 5}, {"string", 6}, {"quantizer", 7},
        {"none", -1},  // the form of -1 does not read back
        {"Double", -1}, {" double", -1}, {"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.code, CXMLMFArgType::FromText(c.text).GetCode());
    }
    // The codes with a text end at 7. 8 is the first one past them and reads like -1, so GetText
    // has to check its range before it looks a text up.
    EXPECT_STREQ("quantizer", CXMLMFArgType(7).GetText());
    EXPECT_STREQ("none", CXMLMFArgType(-1).GetText());
    EXPECT_STREQ("none", CXMLMFArgType(8).GetText());
    // Text alone carries no gf parameters, so both stay at -1.
    EXPECT_EQ(-1, CXMLMFArgType::FromText("gf").GetGfFirst());
    EXPECT_EQ(-1, CXMLMFArgType::FromText("gf").GetGfSecond());
}

TEST(CXMLMFArgTypeTest, AcceptsByCodeOnly)
{
    const CXMLMFArgType any(CXMLMFArgType::kAny);
    const CXMLMFArgType gf(CXMLMFArgType::kGf, 3, 11);
    const CXMLMFArgType none;
    // The parameters 3, 11 and 4, 4 differ and the match still holds, because only the codes are
    // compared.
    EXPECT_TRUE(gf.Accepts(CXMLMFArgType(CXMLMFArgType::kGf, 4, 4)));
    EXPECT_FALSE(gf.Accepts(any));
    EXPECT_TRUE(any.Accepts(gf));
    EXPECT_FALSE(any.Accepts(none));
    EXPECT_TRUE(any.Rejects(none));
    EXPECT_TRUE(none.Accepts(none));  // an unread type accepts only its like
    EXPECT_FALSE(none.Accepts(gf));
}

TEST(CXMLMFElementTypeTest, Names)
{
    const char* const names[] = {"function", "instance", "input",    "output",
                                 "struct",   "shape",    "constant", "quantizer"};
    for (int code = 0; code < 8; ++code) {
        EXPECT_EQ(code, CXMLMFElementType::FromName(names[code]).GetCode());
        // The names are plain ASCII, so widening them char by char gives the right UTF-16 units.
        // The temporary string lives until the whole expression ends, which keeps the pointer
        // valid during the call.
        EXPECT_EQ(code, CXMLMFElementType::FromTag(std::u16string(names[code], names[code]
                                                       + std::char_traits<char>::length(names[code]))
                                                       .c_str())
                            .GetCode());
        EXPECT_STREQ(names[code], CXMLMFElementType(code).GetName());
    }
    EXPECT_EQ(-1, CXMLMFElementType::FromName("Function").GetCode());
    EXPECT_EQ(-1, CXMLMFElementType::FromName("none").GetCode());
    EXPECT_EQ(-1, CXMLMFElementType::FromTag(nullptr).GetCode());
    EXPECT_STREQ("none", CXMLMFElementType(-1).GetName());
    EXPECT_STREQ("none", CXMLMFElementType(42).GetName());
    EXPECT_EQ(-1, CXMLMFElementType::OfNode(nullptr).GetCode());
}

class CXMLMFTypeFilterTest : public sigtest::CSignatureTest {
protected:
    // A space follows each name, so hits a and b give "a b " and no hit gives an empty string.
    static std::string Names(const std::vector<xercesc::DOMElement*>& elements)
    {
        std::string names;
        for (const xercesc::DOMElement* element : elements)
            names += CXMLBase::Transcode(element->getAttribute(u"n")) + " ";
        return names;
    }
};

TEST_F(CXMLMFTypeFilterTest, FindAllSeesTheWholeSubtreeButNotTheRoot)
{
    xercesc::DOMElement* root = Root(
        "<input n='root'><input n='a'><input n='a1'/></input><x><input n='b'/></x>"
        "<!-- <input n='comment'/> --><Input n='case'/><output n='o'/></input>");
    const CXMLMFElementType input(CXMLMFElementType::kInput);
    // a1 is found although it lies inside another hit. The root is left out although it is an
    // input itself, and so are the comment's text and Input, whose capital makes it another tag.
    EXPECT_EQ("a a1 b ", Names(CXMLMFTypeFilter::FindAll(root, input)));
    // a1 belongs to a; b, under an element that is no argument, to the root.
    EXPECT_EQ("a b ", Names(CXMLMFTypeFilter::FindOwn(root, input)));
    EXPECT_EQ("o ", Names(CXMLMFTypeFilter::FindOwn(root, CXMLMFElementType(CXMLMFElementType::kOutput))));
    EXPECT_TRUE(CXMLMFTypeFilter::FindAll(nullptr, input).empty());
}

TEST_F(CXMLMFTypeFilterTest, AcceptsElementsOfItsTypeOnly)
{
    xercesc::DOMElement* root = Root("<shape>text</shape>");
    const CXMLMFTypeFilter filter(CXMLMFElementType(CXMLMFElementType::kShape));
    EXPECT_EQ(xercesc::DOMNodeFilter::FILTER_ACCEPT, filter.acceptNode(root));
    EXPECT_EQ(xercesc::DOMNodeFilter::FILTER_REJECT, filter.acceptNode(root->getFirstChild()));
    EXPECT_EQ(xercesc::DOMNodeFilter::FILTER_REJECT, filter.acceptNode(root->getOwnerDocument()));
    const CXMLMFTypeFilter other(CXMLMFElementType(CXMLMFElementType::kInput));
    EXPECT_EQ(xercesc::DOMNodeFilter::FILTER_REJECT, other.acceptNode(root));
}

}  // namespace
