// The entry point of the signature library for a caller that reads one file
// and locates calls in it: reads the file as it streams, reads its function
// up to its first problem, and finds the instance that fits a call.
#pragma once

#include "signature/CXMLMFFunctionObject.h"
#include "signature/CXMLMFMatcher.h"
#include "signature/CXMLMFSignatureReader.h"
#include "xml/CXMLMessageList.h"

#include <string>
#include <vector>

class CXMLMFCall;
class CXMLMFInstanceObject;

/// Typical use: construct with the file, ProcessDocument, check HasErrors,
/// build the call, and Locate it; or step by step: FindCollecting (which
/// flags the properties that differ and reports ambiguity), Refine or
/// FindByPass down to one instance, Apply. The finds are those of a matcher
/// (CXMLMFMatcher) on the function read.
class CXMLMFInstanceLocator {
public:
    using TLoadOutcome = CXMLStreamReader::TLoadOutcome;

    /// Reads the file's elements. Whatever happens, the object is usable
    /// afterwards: parser errors have gone to the host (SawParseErrors), a
    /// failed load is in the message list (HasErrors).
    explicit CXMLMFInstanceLocator(const char* fileName);
    CXMLMFInstanceLocator(const CXMLMFInstanceLocator&) = delete;
    CXMLMFInstanceLocator& operator=(const CXMLMFInstanceLocator&) = delete;

    /// Reads the function from the document element, up to its first
    /// problem, its messages into the message list; does nothing after a
    /// failed load or parser report.
    void ProcessDocument();

    TLoadOutcome GetLoadOutcome() const { return m_reader.GetLoadOutcome(); }
    bool SawParseErrors() const { return m_reader.SawParseErrors(); }
    bool HasErrors() const { return !m_messages.empty(); }
    /// Every message preceded by "\n\t\t", all joined; "" when there is none.
    const std::string& GetErrorText() const { return m_messages.Joined(); }
    const CXMLMessageList& GetMessages() const { return m_messages; }
    const std::string& GetFileName() const { return m_reader.GetFileName(); }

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

    CXMLMFSignatureReader m_reader;
    CXMLMessageList m_messages;
    CXMLMFFunctionObject m_function;
    CXMLMFMatcher m_matcher{m_function};
    std::size_t m_fileMessages = 0;
};
