// One call of a map function as the script describes it: its actual inputs
// and outputs, each read from the list form of one argument.
#pragma once

#include "signature/CXMLMFCallArg.h"

#include <memory>
#include <string>
#include <vector>

class CTclDataObj;

class CXMLMFCall {
public:
    /// Every element of inputs becomes an input argument, with inputSkips
    /// applied, and every element of outputs an output; a malformed element
    /// gives a null argument in its place, which no instance accepts. A
    /// value that is no list at all counts as one malformed argument.
    CXMLMFCall(const CTclDataObj& inputs, const std::vector<std::string>& inputSkips,
               const CTclDataObj& outputs, const std::vector<std::string>& outputSkips);
    CXMLMFCall(const CXMLMFCall&) = delete;
    CXMLMFCall& operator=(const CXMLMFCall&) = delete;

    int GetInputCount() const { return static_cast<int>(m_inputs.size()); }
    int GetOutputCount() const { return static_cast<int>(m_outputs.size()); }
    /// From 0; null for a malformed argument and past the end.
    CXMLMFCallArg* GetInput(int index) const;
    CXMLMFCallArg* GetOutput(int index) const;

    void ApplySkipToInputs(const std::string& name);
    void ApplySkipToOutputs(const std::string& name);

    /// Appends to target one list holding every input written (numbered 1,
    /// 2, 3 ... in the sentences added to report); a malformed input is
    /// written as the empty text, so that places stay. A mode without a
    /// written form throws, and then target is unchanged.
    void WriteInputs(CTclDataObj& target, std::string& report);
    void WriteOutputs(CTclDataObj& target, std::string& report);

private:
    using Arguments = std::vector<std::unique_ptr<CXMLMFCallArg>>;

    static Arguments ReadAll(const CTclDataObj& list, bool isInput,
                             const std::vector<std::string>& skipNames);
    static void WriteAll(Arguments& arguments, CTclDataObj& target, std::string& report);

    Arguments m_inputs;
    Arguments m_outputs;
};
