// An "instance" element: one form in which a map function can be called,
// with its inputs and outputs, and the test of a call against it.
#pragma once

#include "signature/CXMLMFFunctionArgObject.h"
#include "signature/CXMLMFPass.h"
#include "signature/CXMLSchemaObject.h"

#include <memory>
#include <string>
#include <vector>

class CXMLMFCall;

class CXMLMFInstanceObject : public CXMLSchemaObject {
public:
    using Arguments = std::vector<std::unique_ptr<CXMLMFFunctionArgObject>>;

    CXMLMFInstanceObject() = default;

    /// The parent must be a "function" element, and "description" is
    /// required; "name" is read when present. The arguments are the "input"
    /// and "output" elements the instance holds (not those inside another
    /// argument, such as struct fields); at least one output is required.
    using CXMLSchemaObject::Parse;
    bool Parse(const CXMLMFElement* element, CXMLMFMessages& messages) override;
    /// "y = filt( a, b ) where,\n", a line per argument, and the description.
    void Describe(std::ostream& out) const override;

    /// Whether the call fits this instance under pass. A call with more
    /// arguments than the instance fits only when the excess is a whole
    /// number of repeats of the last arguments ("inputs to repeat"). The
    /// strict pass stops at the first argument that does not fit, and says
    /// why in why when given; every other pass tests them all. The instance
    /// keeps nothing of the call: one instance may serve many calls.
    bool Accepts(CXMLMFCall& call, int pass = CXMLMFPass::kStrict,
                 CXMLMFMisfit* why = nullptr) const;
    bool Rejects(CXMLMFCall& call, int pass = CXMLMFPass::kStrict) const
    {
        return !Accepts(call, pass);
    }

    int GetInputCount() const { return static_cast<int>(m_inputs.size()); }
    int GetOutputCount() const { return static_cast<int>(m_outputs.size()); }
    /// position counts from 1; past the end gives the last argument, and no
    /// argument (an empty list, a position below 1) gives null.
    const CXMLMFFunctionArgObject* GetInput(int position) const;
    const CXMLMFFunctionArgObject* GetOutput(int position) const;

    /// The input names for a call of given inputs: the declared ones, then
    /// for each whole repeat of the last ones their names numbered (b1, b2
    /// ...) when the count is one of repeats.
    std::vector<std::string> GetInputNames(int given) const;
    std::vector<std::string> GetOutputNames(int given) const;

    bool IsSupported() const { return m_isSupported; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    const std::string& GetCallback() const { return m_callback; }
    const std::string& GetRTLCallback() const { return m_rtlCallback; }
    const std::string& GetAdditionalParameters() const { return m_additionalParameters; }
    const Arguments& GetInputs() const { return m_inputs; }
    const Arguments& GetOutputs() const { return m_outputs; }
    int GetInputsToRepeat() const { return m_inputsToRepeat; }
    int GetOutputsToRepeat() const { return m_outputsToRepeat; }

private:
    bool ParseAttributes(const CXMLMFElement* element, CXMLMFMessages& messages);
    bool ParseArguments(const CXMLMFElement* element, bool isInput, CXMLMFMessages& messages);

    bool m_isSupported = true;
    std::string m_name;
    std::string m_description;
    std::string m_callback;
    std::string m_rtlCallback;
    std::string m_additionalParameters;
    Arguments m_inputs;
    Arguments m_outputs;
    int m_inputsToRepeat = 0;
    int m_outputsToRepeat = 0;
};
