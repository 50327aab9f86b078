// Reading a call's argument lists, and writing them back after matching.
#include "signature/CXMLMFCall.h"

#include "host/TclDataObj.h"

CXMLMFCall::CXMLMFCall(const CTclDataObj& inputs, const std::vector<std::string>& inputSkips,
                       const CTclDataObj& outputs, const std::vector<std::string>& outputSkips)
    : m_inputs(ReadAll(inputs, true, inputSkips)), m_outputs(ReadAll(outputs, false, outputSkips))
{
}

CXMLMFCall::Arguments CXMLMFCall::ReadAll(const CTclDataObj& list, bool isInput,
                                          const std::vector<std::string>& skipNames)
{
    Arguments arguments;
    int count = 0;
    try {
        count = list.GetNumElements();
    } catch (const CTclValueError&) {
        // No argument can be read from it, and none may fit in its place.
        arguments.push_back(nullptr);
        // One null entry makes the count 1, whereas an empty list gives 0, so the two stay
        // distinguishable.
        return arguments;
    }
    for (int i = 0; i < count; ++i)
        arguments.push_back(CXMLMFCallArg::FromList(list.GetElement(i), isInput, skipNames));
    return arguments;
}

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

void CXMLMFCall::WriteAll(Arguments& arguments, CTclDataObj& target, std::string& report)
{
    // Built aside first: if an argument's Write throws, target has not been touched yet.
    CTclDataObj list;
    list.MakeList();
    int index = 1;
    for (auto& argument : arguments) {
        if (argument)
            argument->Write(list, report, index);
        else
            list.AppendAsListElement(std::string());
        // Null entries are counted too: with the second of three malformed, the third is still
        // reported as number 3.
        ++index;
    }
    // Target gains exactly one element however many arguments there are, an empty list included.
    target.AppendAsListElement(list);
}

void CXMLMFCall::WriteInputs(CTclDataObj& target, std::string& report)
{
    WriteAll(m_inputs, target, report);
}

void CXMLMFCall::WriteOutputs(CTclDataObj& target, std::string& report)
{
    // Numbering starts again at 1 here, independent of the number of inputs.
    WriteAll(m_outputs, target, report);
}
