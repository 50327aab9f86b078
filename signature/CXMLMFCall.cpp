// A call's arguments by place, and the skips that apply to all of them.
#include "signature/CXMLMFCall.h"

CXMLMFCallArg* CXMLMFCall::GetInput(int index) const
{
    // The call keeps ownership: the pointer is good only as long as this object lives. Null has
    // two meanings here, which only the count tells apart.
    return index >= 0 && index < GetInputCount() ? m_inputs[index].get() : nullptr;
}

CXMLMFCallArg* CXMLMFCall::GetOutput(int index) const
{
    return index >= 0 && index < GetOutputCount() ? m_outputs[index].get() : nullptr;
}

void CXMLMFCall::ApplySkipToInputs(const std::string& name)
{
    // Malformed arguments keep their null entry, so each pass over the list has to test for it.
    for (auto& input : m_inputs)
        if (input)
            input->ApplySkip(name);
}

void CXMLMFCall::ApplySkipToOutputs(const std::string& name)
{
    for (auto& output : m_outputs)
        if (output)
            output->ApplySkip(name);
}
