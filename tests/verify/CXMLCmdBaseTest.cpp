// The element-type tests of the parameter-file reader base.
#include "verify/CXMLCmdBase.h"

#include "tests/support/TestHost.h"
#include "verify/CXMLElementType.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace xercesc;

namespace {

// Writes a tiny parameter file, parses it and checks that the reader's two type tests match tag
// names with regard to case, look at the node itself or at its parent, and answer false for a null
// node.
class CXMLCmdBaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        testhost::CaptureHostMessages();
        // The process id keeps test processes running at the same time from overwriting each
        // other's file.
        m_path = testing::TempDir() + "cxmlcmdbase_" + std::to_string(getpid()) + ".xml";
    }
    void TearDown() override { std::remove(m_path.c_str()); }

    std::string m_path;
    CAppMgrInterpScope m_scope{testhost::Interp()};
};

TEST_F(CXMLCmdBaseTest, TypesOfElementsAndParents)
{
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // reader opens it. No whitespace stands between the tags: it would become text nodes, which
    // getFirstChild and getNextSibling below would return instead of elements.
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
