// An "instance" element: one form in which a map function can be called,
// with its inputs and outputs, and the test of a call against it.
#pragma once

#include "signature/CXMLMFFunctionArgObject.h"
#include "signature/CXMLSchemaObject.h"

#include <memory>
#include <string>
#include <vector>

class CTclDataObj;
class CXMLMFCall;

class CXMLMFInstanceObject : public CXMLSchemaObject {
public:
    using Arguments = std::vector<std::unique_ptr<CXMLMFFunctionArgObject>>;

    CXMLMFInstanceObject() = default;

    /// The parent must be a "function" element, and "description" is
    /// required; "name" is read when present. The arguments are the "input"
    /// and "output" elements the instance holds (not those inside another
    /// argument, such as struct fields); at least one output is required.
    bool Parse(xercesc::DOMElement* element, std::list<std::string>& messages) override;
    /// "y = filt( a, b ) where,\n", a line per argument, and the description.
    void Describe(std::ostream& out) const override;

    /// Whether the call fits this instance under the library's matching
    /// pass. A call with more arguments than the instance fits only when the
    /// excess is a whole number of repeats of the last arguments ("inputs to
    /// repeat"); the instance then counts as repeated from now on and names
    /// the repeats (b1, b2 ...). The strict pass stops at the first argument
    /// that does not fit; every other pass tests them all.
    bool Accepts(CXMLMFCall& call);
    bool Rejects(CXMLMFCall& call) { return !Accepts(call); }

    int GetInputCount() const { return static_cast<int>(m_inputs.size()); }
    int GetOutputCount() const { return static_cast<int>(m_outputs.size()); }
    /// position counts from 1; past the end gives the last argument, and no
    /// argument (an empty list, a position below 1) gives null.
    const CXMLMFFunctionArgObject* GetInput(int position) const;
    const CXMLMFFunctionArgObject* GetOutput(int position) const;

    /// Appends to target one list of the input names, and of the repeated
    /// input names when the inputs were repeated.
    void WriteInputNames(CTclDataObj& target) const;
    void WriteOutputNames(CTclDataObj& target) const;

    bool IsSupported() const { return m_isSupported; }
    bool AreInputsRepeated() const { return m_inputsRepeated; }
    bool AreOutputsRepeated() const { return m_outputsRepeated; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    const std::string& GetCallback() const { return m_callback; }
    const std::string& GetRTLCallback() const { return m_rtlCallback; }
    const std::string& GetAdditionalParameters() const { return m_additionalParameters; }
    const Arguments& GetInputs() const { return m_inputs; }
    const Arguments& GetOutputs() const { return m_outputs; }
    const std::vector<std::string>& GetRepeatedInputNames() const { return m_repeatedInputNames; }
    const std::vector<std::string>& GetRepeatedOutputNames() const { return m_repeatedOutputNames; }
    int GetInputsToRepeat() const { return m_inputsToRepeat; }
    int GetOutputsToRepeat() const { return m_outputsToRepeat; }

private:
    bool ParseArguments(xercesc::DOMElement* element, bool isInput, std::list<std::string>& messages);

    bool m_isSupported = true;
    bool m_inputsRepeated = false;
    bool m_outputsRepeated = false;
    std::string m_name;
    std::string m_description;
    std::string m_callback;
    std::string m_rtlCallback;
    std::string m_additionalParameters;
    Arguments m_inputs;
    Arguments m_outputs;
    std::vector<std::string> m_repeatedInputNames;
    std::vector<std::string> m_repeatedOutputNames;
    int m_inputsToRepeat = 0;
    int m_outputsToRepeat = 0;
};
