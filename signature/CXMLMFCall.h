// One call of a map function: its actual inputs and outputs, in call order.
#pragma once

#include "signature/CXMLMFCallArg.h"

#include <memory>
#include <string>
#include <vector>

class CXMLMFCall {
public:
    using Arguments = std::vector<std::unique_ptr<CXMLMFCallArg>>;

    /// A null argument stands for one that could not be read: no instance
    /// accepts it, and its place stays.
    CXMLMFCall(Arguments inputs, Arguments outputs)
        : m_inputs(std::move(inputs)), m_outputs(std::move(outputs))
    {
    }
    CXMLMFCall(const CXMLMFCall&) = delete;
    CXMLMFCall& operator=(const CXMLMFCall&) = delete;

    int GetInputCount() const { return static_cast<int>(m_inputs.size()); }
    int GetOutputCount() const { return static_cast<int>(m_outputs.size()); }
    /// From 0; null for a malformed argument and past the end.
    CXMLMFCallArg* GetInput(int index) const;
    CXMLMFCallArg* GetOutput(int index) const;
    const Arguments& GetInputs() const { return m_inputs; }
    const Arguments& GetOutputs() const { return m_outputs; }

    void ApplySkipToInputs(const std::string& name);
    void ApplySkipToOutputs(const std::string& name);

private:
    Arguments m_inputs;
    Arguments m_outputs;
};
