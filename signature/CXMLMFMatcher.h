// Finding the instance of a function that fits a call, and adapting the call
// to it. A matcher serves one call at a time and keeps only its matched
// instances: the function it reads is not changed, so one function read from
// a file can serve any number of matchers.
#pragma once

#include "signature/CXMLMFPass.h"

#include <string>
#include <vector>

class CXMLMFCall;
class CXMLMFFunctionObject;
class CXMLMFInstanceObject;

/// What locating a call found: one value for the front end and the benches.
struct CXMLMFLocation {
    /// The instance the call was adapted to; null when none fits.
    const CXMLMFInstanceObject* instance = nullptr;
    /// Every instance still matched, in order.
    std::vector<const CXMLMFInstanceObject*> matched;
    /// The instance accepts the adapted call.
    bool applied = false;
    /// One sentence per changed fixed-point property, in the order the call
    /// is written back.
    std::vector<std::string> changes;
    /// What the collecting find reported, such as an ambiguity.
    std::vector<std::string> messages;
    /// The located instance's argument names for this call, repeats included.
    std::vector<std::string> inputNames;
    std::vector<std::string> outputNames;
};

/// Why each instance does or does not fit a call as it was given.
struct CXMLMFReason {
    const CXMLMFInstanceObject* instance = nullptr;
    bool fits = false;
    CXMLMFMisfit misfit;  ///< when it does not fit
};

class CXMLMFMatcher {
public:
    explicit CXMLMFMatcher(const CXMLMFFunctionObject& function) : m_function(function) {}
    CXMLMFMatcher(const CXMLMFMatcher&) = delete;
    CXMLMFMatcher& operator=(const CXMLMFMatcher&) = delete;

    /// The whole sequence: a collecting find, which flags what differs;
    /// refine when that did not single one instance out; apply; and the
    /// call's formats fitted, under the function's floating-point model,
    /// with their sentences. A sentence about a mode without a written
    /// form throws its runtime error.
    CXMLMFLocation Locate(CXMLMFCall& call);

    /// For each instance in order, whether the call fits it strictly and,
    /// when not, the first property of the first argument that fails.
    /// Nothing of the call is changed.
    std::vector<CXMLMFReason> Explain(CXMLMFCall& call) const;
    /// The reason of the instance that came nearest: the one whose first
    /// misfit came latest (the first of those); null when one fits or
    /// there is none.
    static const CXMLMFReason* Nearest(const std::vector<CXMLMFReason>& reasons);

    /// Every instance that passes the strict test, in order.
    bool FindStrict(CXMLMFCall& call);
    /// Every instance that passes the collecting test, which flags in the
    /// call every property that differs. Each match past the first is
    /// reported as ambiguous and makes the result false.
    bool FindCollecting(CXMLMFCall& call);
    /// Narrows the matched instances to those whose quantizers pass one
    /// property (1 sign to 5 round); true at once when one is matched, false
    /// for a pass outside 1 to 5. Empties the messages.
    bool FindByPass(CXMLMFCall& call, int pass);
    /// From all instances, the single-property passes in order until one
    /// instance is left; false when a pass leaves none.
    bool Refine(CXMLMFCall& call);
    /// Adapts the call to the located instance: narrows the bounds of its
    /// input quantizers and adopts the instance's modes for the flagged
    /// ones. False without a match, or when the instance still rejects it.
    bool Apply(CXMLMFCall& call);

    /// Forgets the matched instances and the messages.
    void Reset()
    {
        m_matched.clear();
        m_messages.clear();
    }

    /// The first matched instance, or null.
    const CXMLMFInstanceObject* GetLocatedInstance() const;
    const std::vector<const CXMLMFInstanceObject*>& GetMatched() const { return m_matched; }
    const std::vector<std::string>& GetMessages() const { return m_messages; }

private:
    bool Find(CXMLMFCall& call, bool collect, int pass);
    std::vector<const CXMLMFInstanceObject*> AllInstances() const;

    const CXMLMFFunctionObject& m_function;
    std::vector<const CXMLMFInstanceObject*> m_matched;
    std::vector<std::string> m_messages;
};
