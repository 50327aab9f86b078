// Reading a signature file's function, and the matcher's finds on it.
#include "signature/CXMLMFInstanceLocator.h"

#include "signature/CXMLMFCall.h"
#include "signature/CXMLMFInstanceObject.h"

#include <string>

CXMLMFInstanceLocator::CXMLMFInstanceLocator(const char* fileName) : m_reader(fileName)
{
    m_reader.Read();
    const CXMLMessageList& failed = m_reader.GetLoadMessages();
    for (std::size_t i = 0; i < failed.size(); ++i)
        m_messages.push_back(failed[i]);
    m_fileMessages = m_messages.size();
}

void CXMLMFInstanceLocator::ProcessDocument()
{
    // The matched instances belong to the function about to be read again.
    m_matcher.Reset();
    const CXMLMFElement* root = m_reader.GetDocument().GetRoot();
    if (HasErrors() || SawParseErrors() || root == nullptr)
        return;
    CXMLMFMessages messages;
    m_function.Parse(root, messages);
    for (const CXMLMFMessages::CEntry& entry : messages.GetEntries())
        m_messages.push_back(entry.text);
    m_fileMessages = m_messages.size();
}

void CXMLMFInstanceLocator::TakeMessages()
{
    // A file with problems has no function to find in: its messages stay.
    if (m_fileMessages != 0)
        return;
    m_messages.clear();
    for (const std::string& message : m_matcher.GetMessages())
        m_messages.push_back(message);
}

CXMLMFLocation CXMLMFInstanceLocator::Locate(CXMLMFCall& call)
{
    CXMLMFLocation location = m_matcher.Locate(call);
    TakeMessages();
    return location;
}

bool CXMLMFInstanceLocator::FindCollecting(CXMLMFCall& call)
{
    const bool found = m_matcher.FindCollecting(call);
    TakeMessages();
    return found;
}

bool CXMLMFInstanceLocator::FindByPass(CXMLMFCall& call, int pass)
{
    const bool found = m_matcher.FindByPass(call, pass);
    TakeMessages();
    return found;
}

bool CXMLMFInstanceLocator::Refine(CXMLMFCall& call)
{
    const bool found = m_matcher.Refine(call);
    TakeMessages();
    return found;
}
