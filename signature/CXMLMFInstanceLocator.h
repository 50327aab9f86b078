// The entry point of the signature library: loads a signature file, reads
// its function, finds the instance that fits a call and adapts the call to it.
#pragma once

#include "signature/CXMLMFBase.h"
#include "signature/CXMLMFFunctionObject.h"

#include <vector>

class CXMLMFCall;
class CXMLMFInstanceObject;

/// Typical use: construct with the file, ProcessDocument, check HasErrors,
/// build the call, FindCollecting (which flags the properties that differ
/// and reports ambiguity), Refine or FindByPass down to one instance, Apply,
/// and write the call's inputs and outputs with one report text. The
/// operations run one at a time: the matching pass they set is process-wide.
class CXMLMFInstanceLocator : public CXMLMFBase {
public:
    explicit CXMLMFInstanceLocator(const char* fileName) : CXMLMFBase(fileName) {}
    ~CXMLMFInstanceLocator() override = default;

    /// Reads the function from the document element, its problems into the
    /// message list; does nothing after a failed load or parser report.
    /// Sets the library's floating-point flag to the function's model.
    void ProcessDocument() override;

    /// Every instance that passes the strict test, in order.
    bool FindStrict(CXMLMFCall& call);
    /// Every instance that passes the collecting test, which flags in the
    /// call every property that differs. Each match past the first is
    /// reported as ambiguous and makes the result false.
    bool FindCollecting(CXMLMFCall& call);
    /// Narrows the matched instances to those whose quantizers pass one
    /// property (1 sign to 5 round); true at once when one is matched, false
    /// for a pass outside 1 to 5. Empties the message list.
    bool FindByPass(CXMLMFCall& call, int pass);
    /// From all instances, the single-property passes in order until one
    /// instance is left; false when a pass leaves none.
    bool Refine(CXMLMFCall& call);
    /// Adapts the call to the located instance: narrows the bounds of its
    /// input quantizers and adopts the instance's modes for the flagged
    /// ones. False without a match, or when the instance still rejects it.
    bool Apply(CXMLMFCall& call);

    /// The first matched instance, or null.
    CXMLMFInstanceObject* GetLocatedInstance() const;
    const std::vector<CXMLMFInstanceObject*>& GetMatched() const { return m_matched; }

    const CXMLMFFunctionObject& GetFunction() const { return m_function; }
    bool IgnoresConstantFunction() const { return m_function.IgnoresConstantFunction(); }
    bool ShowsBodyInUI() const { return m_function.ShowsBodyInUI(); }
    bool ShowsInUI() const { return m_function.ShowsInUI(); }
    bool IsFloatingPointModel() const { return m_function.IsFloatingPointModel(); }
    bool TurnsOffOverflows() const { return m_function.TurnsOffOverflows(); }
    bool TurnsOffUnderflows() const { return m_function.TurnsOffUnderflows(); }

private:
    bool Find(CXMLMFCall& call, bool collect, int pass);

    CXMLMFFunctionObject m_function;
    std::vector<CXMLMFInstanceObject*> m_matched;  // the function's instances
};
