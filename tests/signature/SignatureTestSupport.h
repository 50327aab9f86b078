// What the signature tests share: a host interpreter (call arguments are Tcl
// values, and parser reports go to the host) and XML fixtures written to
// temporary files and loaded by a reader that the test keeps alive.
#pragma once

#include "host/AppMgr.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHost.h"
#include "xml/CXMLBase.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace sigtest {

class CSignatureTest : public testing::Test {
protected:
    void SetUp() override { testhost::CaptureHostMessages(); }

    void TearDown() override
    {
        m_readers.clear();
    }

    /// Writes content to a new temporary file and returns its name.
    std::string WriteFile(const std::string& content) { return m_files.Write(content); }

    /// The document element of xml, which must load; it lives as long as the test.
    xercesc::DOMElement* Root(const std::string& xml)
    {
        m_readers.push_back(std::make_unique<CXMLBase>(WriteFile(xml).c_str()));
        const CXMLBase& reader = *m_readers.back();
        EXPECT_EQ(CXMLBase::TLoadOutcome::Loaded, reader.GetLoadOutcome()) << xml;
        if (reader.GetDocument() == nullptr)
            return nullptr;
        return reader.GetDocument()->getDocumentElement();
    }

    /// The first element of the document named tag, in document order.
    xercesc::DOMElement* First(const std::string& xml, const char* tag)
    {
        xercesc::DOMElement* root = Root(xml);
        if (root == nullptr)
            return nullptr;
        if (CXMLBase::Transcode(root->getNodeName()) == tag)
            return root;
        const std::u16string name(tag, tag + std::char_traits<char>::length(tag));
        xercesc::DOMNodeList* found = root->getElementsByTagName(name.c_str());
        return found->getLength() == 0 ? nullptr
                                       : static_cast<xercesc::DOMElement*>(found->item(0));
    }

    CAppMgrInterpScope m_scope{testhost::Interp()};

private:
    testhost::CTestFiles m_files{"signature_", ".xml"};
    std::vector<std::unique_ptr<CXMLBase>> m_readers;
};

/// The messages as one text, each after "|", for compact expectations.
inline std::string Joined(const std::list<std::string>& messages)
{
    std::string text;
    for (const std::string& message : messages)
        text += "|" + message;
    return text;
}

}  // namespace sigtest
