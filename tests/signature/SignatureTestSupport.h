// What the signature tests share: a host interpreter (call arguments are Tcl
// values, and parser reports go to the host) and XML fixtures written to
// temporary files and read by a reader that the test keeps alive.
#pragma once

#include "host/AppMgr.h"
#include "signature/CXMLMFSignatureReader.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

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
    const CXMLMFElement* Root(const std::string& xml)
    {
        m_readers.push_back(std::make_unique<CXMLMFSignatureReader>(WriteFile(xml).c_str()));
        CXMLMFSignatureReader& reader = *m_readers.back();
        reader.Read();
        EXPECT_EQ(CXMLStreamReader::TLoadOutcome::Loaded, reader.GetLoadOutcome()) << xml;
        return reader.GetDocument().GetRoot();
    }

    /// The first element of the document named tag, in document order.
    const CXMLMFElement* First(const std::string& xml, const char* tag)
    {
        Root(xml);
        const CXMLMFDocument& document = m_readers.back()->GetDocument();
        for (std::size_t i = 0; i < document.GetCount(); ++i)
            if (document.GetElement(i).GetTag() == tag)
                return &document.GetElement(i);
        return nullptr;
    }

    CAppMgrInterpScope m_scope{testhost::Interp()};

private:
    testhost::CTestFiles m_files{"signature_", ".xml"};
    std::vector<std::unique_ptr<CXMLMFSignatureReader>> m_readers;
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
