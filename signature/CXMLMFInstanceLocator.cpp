// Reading a signature file's function, and finding, narrowing and applying
// the instance that fits a call.
#include "signature/CXMLMFInstanceLocator.h"

#include "signature/CXMLMFCall.h"
#include "signature/CXMLMFInstanceObject.h"
#include "signature/CXMLMFState.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include <list>
#include <string>

// Reads the signature's function and keeps a list of the instances that still fit a call. The
// strict and collecting finds rebuild that list from all of the function's instances, while a
// single-property pass tests only what the list already holds, so an earlier find or Refine must
// have filled it. Apply and GetLocatedInstance work on the first entry.
void CXMLMFInstanceLocator::ProcessDocument()
{
    // The matched instances belong to the function about to be read again.
    m_matched.clear();
    if (HasErrors() || SawParseErrors() || GetDocument() == nullptr
        || GetDocument()->getDocumentElement() == nullptr)
        return;
    std::list<std::string> messages;
    m_function.Parse(GetDocument()->getDocumentElement(), messages);
    for (const std::string& message : messages)
        m_messages.push_back(message);
    // This must follow Parse, which reads the model flag. A failed Parse reaches this line too,
    // with the flag as far as it was read.
    CXMLMFState::SetFloatingPoint(m_function.IsFloatingPointModel());
}

bool CXMLMFInstanceLocator::Find(CXMLMFCall& call, bool collect, int pass)
{
    std::vector<CXMLMFInstanceObject*> candidates;
    if (collect)
        pass = CXMLMFState::kPassCollect;
    if (collect || pass == CXMLMFState::kPassStrict) {
        // Every instance is tested anew, so what an earlier find matched
        // goes: kept, it would be matched twice and look ambiguous.
        m_function.CopyInstances(candidates);
        m_matched.clear();
    } else {
        // The swap empties the matched list, so only candidates that pass again return to it. Once
        // a pass leaves none, further narrowing has nothing to test and fails.
        candidates.swap(m_matched);
        m_messages.clear();
    }
    // The instances read the pass from the library's state, so it must be set before the first
    // Accepts.
    const CXMLMFPassScope scope(pass);
    if (candidates.empty())
        return false;

    bool unique = true;
    for (CXMLMFInstanceObject* candidate : candidates) {
        if (!candidate->Accepts(call))
            continue;
        if (collect && !m_matched.empty()) {
            m_messages.push_back("Ambiguous map function call. Multiple instances have matched.");
            unique = false;
        }
        // Ambiguous matches are kept too: in a collecting find, three matches give two messages,
        // three entries and a false result.
        m_matched.push_back(candidate);
    }
    return !m_matched.empty() && unique;
}

bool CXMLMFInstanceLocator::FindStrict(CXMLMFCall& call)
{
    return Find(call, false, CXMLMFState::kPassStrict);
}

bool CXMLMFInstanceLocator::FindCollecting(CXMLMFCall& call)
{
    return Find(call, true, CXMLMFState::kPassCollect);
}

bool CXMLMFInstanceLocator::FindByPass(CXMLMFCall& call, int pass)
{
    if (m_matched.size() == 1)
        return true;
    if (pass < CXMLMFState::kPassSign || pass > CXMLMFState::kPassRound)
        return false;
    return Find(call, false, pass);
}

bool CXMLMFInstanceLocator::Refine(CXMLMFCall& call)
{
    m_function.CopyInstances(m_matched);
    const int passes[] = {CXMLMFState::kPassSign, CXMLMFState::kPassWord, CXMLMFState::kPassFractional,
                          CXMLMFState::kPassOverflow, CXMLMFState::kPassRound};
    // With three instances, if the sign pass leaves two and the word pass one, the loop stops and
    // the remaining properties go untested. A function with a single instance is accepted here
    // without any test.
    for (int pass : passes) {
        if (m_matched.size() == 1)
            break;
        if (!Find(call, false, pass))
            return false;
    }
    return !m_matched.empty();
}

bool CXMLMFInstanceLocator::Apply(CXMLMFCall& call)
{
    if (m_matched.empty())
        return false;
    const CXMLMFPassScope scope(CXMLMFState::kPassApply);
    return m_matched.front()->Accepts(call);
}

CXMLMFInstanceObject* CXMLMFInstanceLocator::GetLocatedInstance() const
{
    return m_matched.empty() ? nullptr : m_matched.front();
}
