// Which nodes the choice and key rules' filters let through.
#include "tests/support/reference/CChoiceNodeFilters.h"

#include "util/Utf8.h"
#include "xml/CElementNodeFilter.h"
#include "xml/XMLCore.h"
#include "xml/XMLOwner.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

using namespace xercesc;

namespace {

// Feeds hand-built DOM nodes to four node filters and checks which ones each lets through. The
// verdicts are first fixed by a table through acceptNode, then the static Accepts tests and KeyOf
// are held to the same answers, and finally one filter drives a real tree walker. Each test gets
// its own fixture object and so its own document, from which its nodes are created. Except in the
// walk test, the elements are never appended to the tree, so a filter has only the node itself to
// judge by.
class CChoiceNodeFiltersTest : public testing::Test {
protected:
    // The platform guard is set up before the document and given back after it.
    static void SetUpTestSuite() { XMLPlatformUtils::Initialize(); }
    static void TearDownTestSuite() { XMLPlatformUtils::Terminate(); }

    void SetUp() override
    {
        // Needs the platform initialised by SetUpTestSuite. The document is created with a root
        // element already in it, which the walk test relies on when it appends below
        // getDocumentElement.
        DOMImplementation* impl = DOMImplementationRegistry::getDOMImplementation(kCoreFeature);
        m_doc.reset(impl->createDocument(nullptr, u"root", nullptr));
    }

    // Builds an element that belongs to m_doc but has no parent; callers never release it. An
    // empty attribute value still creates the attribute, which the rows about presence depend on.
    // The converted strings are temporaries that live just until the call they are passed to
    // returns.
    DOMElement* Element(const char* tag,
                        const std::vector<std::pair<const char*, const char*>>& attributes)
    {
        DOMElement* element = m_doc->createElement(ToUtf16(tag).c_str());
        for (const auto& attribute : attributes)
            element->setAttribute(ToUtf16(attribute.first).c_str(),
                                  ToUtf16(attribute.second).c_str());
        return element;
    }

    CXMLOwner<DOMDocument> m_doc;
};

constexpr short A = DOMNodeFilter::FILTER_ACCEPT;
// Rejecting is more than not accepting: in a tree walker FILTER_REJECT drops the whole subtree,
// while FILTER_SKIP would still visit the children. Comparing with R therefore also rules out a
// skip.
constexpr short R = DOMNodeFilter::FILTER_REJECT;

TEST_F(CChoiceNodeFiltersTest, AcceptNode)
{
    // The four verdicts stand in the order key, rangeNoKey, boolValue, stringValue. The filters
    // are independent: a bool with both value and key is accepted by two of them, and only the
    // range filter is put off by a key. The key filter looks at no tag, as the "anything" row
    // shows.
    const struct {
        const char* tag;
        std::vector<std::pair<const char*, const char*>> attributes;
        short key, rangeNoKey, boolValue, stringValue;
    } cases[] = {
        {"integer", {{"range", "1:5"}}, R, A, R, R},
        {"integer", {{"range", ""}}, R, A, R, R},                   // an empty value is present
        {"integer", {{"range", "1:5"}, {"key", "-n"}}, A, R, R, R}, // a key keeps it out of overlaps
        {"integer", {}, R, R, R, R},
        {"Integer", {{"range", "1:5"}}, R, R, R, R},                // tags match letter case
        {"double", {{"range", "1:5"}}, R, R, R, R},                 // doubles take no part
        {"bool", {{"value", "yes"}}, R, R, A, R},
        {"bool", {{"value", ""}, {"key", ""}}, A, R, A, R},
        {"BOOL", {{"value", "yes"}}, R, R, R, R},
        {"string", {{"value", "a"}}, R, R, R, A},
        {"string", {{"Value", "a"}}, R, R, R, R},                   // attribute names too
        {"string", {{"key", "-s"}}, A, R, R, R},
        {"anything", {{"key", "-k"}, {"value", "v"}}, A, R, R, R},
    };
    const CKeyAttributeFilter key;
    const CRangeNoKeyAttributeFilter rangeNoKey;
    const CBoolValueFilter boolValue;
    const CStringValueFilter stringValue;
    for (const auto& c : cases) {
        // The std::string in the middle is needed, since two character pointers cannot be added.
        SCOPED_TRACE(c.tag + std::string(" with ") + std::to_string(c.attributes.size())
                     + " attribute(s)");
        const DOMElement* element = Element(c.tag, c.attributes);
        EXPECT_EQ(c.key, key.acceptNode(element));
        EXPECT_EQ(c.rangeNoKey, rangeNoKey.acceptNode(element));
        EXPECT_EQ(c.boolValue, boolValue.acceptNode(element));
        EXPECT_EQ(c.stringValue, stringValue.acceptNode(element));
    }
}

TEST_F(CChoiceNodeFiltersTest, NodesThatAreNoElementsAreRejected)
{
    // An attribute node named like the element tests look for, and text,
    // must not pass for an element.
    DOMAttr* attribute = m_doc->createAttribute(u"key");
    // The text and comment contents repeat tags that the filters accept on elements. The null
    // entry requires a filter to test the pointer before asking for the node type.
    const DOMNode* nodes[] = {
        m_doc->createTextNode(u"string"), m_doc->createComment(u"bool"), attribute, m_doc.get(),
        nullptr,
    };
    const CKeyAttributeFilter key;
    const CRangeNoKeyAttributeFilter rangeNoKey;
    const CBoolValueFilter boolValue;
    const CStringValueFilter stringValue;
    for (const DOMNode* node : nodes) {
        EXPECT_EQ(R, key.acceptNode(node));
        EXPECT_EQ(R, rangeNoKey.acceptNode(node));
        EXPECT_EQ(R, boolValue.acceptNode(node));
        EXPECT_EQ(R, stringValue.acceptNode(node));
    }
}

// Checks agreement only, so a mistake shared by both forms would pass here; the expected verdicts
// themselves are fixed in AcceptNode.
TEST_F(CChoiceNodeFiltersTest, OneNodeTestsAgreeWithAcceptNode)
{
    // The checker asks the static tests child by child; a walker asks
    // acceptNode. Both must pick the same children.
    std::vector<const DOMNode*> nodes = {
        Element("integer", {{"range", "1:5"}}),
        Element("integer", {{"range", "1:5"}, {"key", "-n"}}),
        Element("integer", {{"key", ""}}),
        Element("Integer", {{"range", "1:5"}}),
        Element("double", {{"range", "1:5"}}),
        Element("bool", {{"value", "yes"}}),
        Element("bool", {{"value", ""}, {"key", ""}}),
        Element("bool", {}),
        Element("string", {{"value", "a"}}),
        Element("string", {{"Value", "a"}, {"KEY", "-k"}}),
        Element("choice", {{"key", "-c"}, {"value", "v"}, {"range", "1"}}),
        m_doc->createTextNode(u"string"),
        m_doc->createComment(u"bool"),
        m_doc->createAttribute(u"key"),
        m_doc.get(),
        nullptr,
    };
    const CKeyAttributeFilter key;
    const CRangeNoKeyAttributeFilter rangeNoKey;
    const CBoolValueFilter boolValue;
    const CStringValueFilter stringValue;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE("node " + std::to_string(i));
        const DOMNode* node = nodes[i];
        EXPECT_EQ(key.acceptNode(node) == A, CKeyAttributeFilter::Accepts(node));
        EXPECT_EQ(rangeNoKey.acceptNode(node) == A, CRangeNoKeyAttributeFilter::Accepts(node));
        EXPECT_EQ(boolValue.acceptNode(node) == A, CBoolValueFilter::Accepts(node));
        EXPECT_EQ(stringValue.acceptNode(node) == A, CStringValueFilter::Accepts(node));
        // Presence decides, not content: for the element with an empty key, KeyOf must still
        // return the attribute node.
        EXPECT_EQ(CKeyAttributeFilter::Accepts(node), CKeyAttributeFilter::KeyOf(node) != nullptr);
    }
}

TEST_F(CChoiceNodeFiltersTest, KeyOfIsTheKeyAttribute)
{
    // The key rule reads the value of the attribute the filter found.
    const DOMElement* element = Element("string", {{"value", "-v"}, {"key", "-k"}, {"name", "-n"}});
    // The three attributes have different values, so picking a neighbour of the key would show up
    // below.
    const DOMAttr* attribute = CKeyAttributeFilter::KeyOf(element);
    // Stops the test here on null, because the next lines dereference the pointer.
    ASSERT_NE(nullptr, attribute);
    EXPECT_EQ("key", ToUtf8(attribute->getName()));
    EXPECT_EQ("-k", ToUtf8(attribute->getValue()));
    EXPECT_EQ(nullptr, CKeyAttributeFilter::KeyOf(Element("string", {{"Key", "-k"}})));
}

TEST_F(CChoiceNodeFiltersTest, WalkSeesOnlyAcceptedChildren)
{
    // A rejected child is passed over with its subtree: the accepted
    // grandchild inside it must not surface among the children.
    DOMElement* choice = Element("choice", {{"key", "-c"}});
    // Has no value attribute, so the string filter rejects it, although its child would be
    // accepted. Were it skipped instead, the walk would give "a", "inner", "b".
    DOMElement* rejected = Element("string", {});
    rejected->appendChild(Element("string", {{"value", "inner"}}));
    choice->appendChild(Element("string", {{"value", "a"}}));
    choice->appendChild(m_doc->createTextNode(u"text"));
    choice->appendChild(rejected);
    choice->appendChild(Element("string", {{"value", "b"}}));
    m_doc->getDocumentElement()->appendChild(choice);

    // Declared before the walker, which keeps a pointer to it, so that it is destroyed after the
    // walker.
    CStringValueFilter filter;
    // SHOW_ELEMENT hides the text node before the filter is asked, and it also makes the cast to
    // DOMElement in the loop valid.
    CXMLOwner<DOMTreeWalker> walker(
        m_doc->createTreeWalker(choice, DOMNodeFilter::SHOW_ELEMENT, &filter, true));
    std::vector<std::string> seen;
    for (DOMNode* child = walker->firstChild(); child != nullptr; child = walker->nextSibling())
        seen.push_back(ToUtf8(static_cast<DOMElement*>(child)->getAttribute(u"value")));
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), seen);
}

}  // namespace
