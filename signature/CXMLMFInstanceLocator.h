// The entry point of the signature library: loads a signature file, reads
// its function, finds the instance that fits a call and adapts the call to it.
#pragma once

#include "signature/CXMLMFBase.h"
#include "signature/CXMLMFFunctionObject.h"
#include "signature/CXMLMFMatcher.h"

#include <string>
#include <vector>

class CXMLMFCall;
class CXMLMFInstanceObject;

/// Typical use: construct with the file, ProcessDocument, check HasErrors,
/// build the call, and Locate it; or step by step: FindCollecting (which
/// flags the properties that differ and reports ambiguity), Refine or
/// FindByPass down to one instance, Apply. The finds are those of a matcher
/// (CXMLMFMatcher) on the function read.
class CXMLMFInstanceLocator : public CXMLMFBase {
public:
    explicit CXMLMFInstanceLocator(const char* fileName) : CXMLMFBase(fileName) {}
    ~CXMLMFInstanceLocator() override = default;

    /// Reads the function from the document element, its problems into the
    /// message list; does nothing after a failed load or parser report.
    void ProcessDocument() override;

    /// The matcher's operations (see CXMLMFMatcher); the collecting find's
    /// messages join the message list.
    CXMLMFLocation Locate(CXMLMFCall& call);
    bool FindStrict(CXMLMFCall& call) { return m_matcher.FindStrict(call); }
    bool FindCollecting(CXMLMFCall& call);
    bool FindByPass(CXMLMFCall& call, int pass);
    bool Refine(CXMLMFCall& call);
    bool Apply(CXMLMFCall& call) { return m_matcher.Apply(call); }

    const CXMLMFInstanceObject* GetLocatedInstance() const { return m_matcher.GetLocatedInstance(); }
    const std::vector<const CXMLMFInstanceObject*>& GetMatched() const
    {
        return m_matcher.GetMatched();
    }

    const CXMLMFFunctionObject& GetFunction() const { return m_function; }
    bool IgnoresConstantFunction() const { return m_function.IgnoresConstantFunction(); }
    bool ShowsBodyInUI() const { return m_function.ShowsBodyInUI(); }
    bool ShowsInUI() const { return m_function.ShowsInUI(); }
    bool IsFloatingPointModel() const { return m_function.IsFloatingPointModel(); }
    bool TurnsOffOverflows() const { return m_function.TurnsOffOverflows(); }
    bool TurnsOffUnderflows() const { return m_function.TurnsOffUnderflows(); }

private:
    /// The list holds the file's messages and then the matcher's.
    void TakeMessages();

    CXMLMFFunctionObject m_function;
    CXMLMFMatcher m_matcher{m_function};
    std::size_t m_fileMessages = 0;
};
