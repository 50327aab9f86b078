// Reading an "instance" element, describing it, and fitting a call to it,
// repeated trailing arguments included.
#include "signature/CXMLMFInstanceObject.h"

#include "host/TclDataObj.h"
#include "signature/CXMLMFBase.h"
#include "signature/CXMLMFCall.h"
#include "signature/CXMLMFElementType.h"
#include "signature/CXMLMFState.h"
#include "signature/CXMLMFTypeFilter.h"
#include "xml/CXMLBase.h"
#include "values/CXMLBoolType.h"
#include "values/CXMLIntegerType.h"

#include <xercesc/dom/DOMElement.hpp>

#include <algorithm>

using namespace xercesc;

namespace {

// An optional count: the text must give exactly one integer.
bool ReadRepeatCount(DOMElement* element, const char* name, int& count,
                     std::list<std::string>& messages)
{
    std::string text;
    if (!CXMLSchemaObject::ReadAttribute(element, name, text))
        return true;
    const CXMLIntegerType range(text);
    if (range.GetKind() != CXMLRealType::kKindList || range.GetValues().size() != 1)
        return CXMLBase::AddMessage(messages, std::string("The attribute \"") + name
                                                  + "\" on a function element is an unsupported "
                                                    "integer type.");
    count = range.GetValues().front();
    return true;
}

// The call may have more arguments than the instance only as whole repeats
// of its last ones. Sets repeated when it does.
bool CountFits(int declared, int given, int toRepeat, bool& repeated)
{
    if (given == declared)
        return true;
    const int excess = given - declared;
    if (excess < 1 || toRepeat < 1 || excess % toRepeat != 0)
        return false;
    repeated = true;
    return true;
}

// The arguments a call is compared with: the declared ones, and for a
// repeated instance the block of its last toRepeat arguments once per
// repeat, each repeat naming its arguments name1, name2 and so on.
std::vector<const CXMLMFFunctionArgObject*> Expected(const CXMLMFInstanceObject::Arguments& declared,
                                                     int given, int toRepeat, bool repeated,
                                                     std::vector<std::string>& repeatedNames)
{
    std::vector<const CXMLMFFunctionArgObject*> expected;
    for (const auto& arg : declared)
        expected.push_back(arg.get());
    if (!repeated)
        return expected;
    repeatedNames.clear();
    const int count = static_cast<int>(declared.size());
    // More to repeat than there are arguments: the whole list is the block,
    // and the count comes out wrong instead of reading before its start.
    const int block = std::min(toRepeat, count);
    const int excess = std::max(given - count, 0);
    if (toRepeat < 1)
        return expected;
    for (int k = 1; k <= excess / toRepeat; ++k) {
        for (int i = count - block; i < count; ++i) {
            expected.push_back(declared[i].get());
            repeatedNames.push_back(declared[i]->GetName() + std::to_string(k));
        }
    }
    return expected;
}

// Compares every expected argument with the call's, in order; a missing or
// malformed call argument does not fit. The strict pass stops at the first
// misfit, the others test every argument so that they all see the pass.
bool CompareAll(const std::vector<const CXMLMFFunctionArgObject*>& expected,
                CXMLMFCallArg* (CXMLMFCall::*argument)(int) const, CXMLMFCall& call)
{
    const bool strict = CXMLMFState::GetMatchingPass() == CXMLMFState::kPassStrict;
    bool fits = true;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        CXMLMFCallArg* actual = (call.*argument)(static_cast<int>(i));
        if (actual == nullptr || expected[i]->Rejects(*actual)) {
            fits = false;
            if (strict)
                return false;
        }
    }
    return fits;
}

const CXMLMFFunctionArgObject* AtPosition(const CXMLMFInstanceObject::Arguments& arguments,
                                          int position)
{
    if (arguments.empty() || position < 1)
        return nullptr;
    const std::size_t index = std::min(static_cast<std::size_t>(position), arguments.size()) - 1;
    return arguments[index].get();
}

void WriteNames(const CXMLMFInstanceObject::Arguments& arguments, bool repeated,
                const std::vector<std::string>& repeatedNames, CTclDataObj& target)
{
    CTclDataObj names;
    names.MakeList();
    for (const auto& arg : arguments)
        names.AppendText(arg->GetName());
    if (repeated)
        for (const std::string& name : repeatedNames)
            names.AppendText(name);
    target.AppendAsListElement(names);
}

}  // namespace

bool CXMLMFInstanceObject::Parse(DOMElement* element, std::list<std::string>& messages)
{
    if (!CXMLMFBase::IsParentOfType(element, CXMLMFElementType(CXMLMFElementType::kFunction)))
        return CXMLBase::AddMessage(messages,
                                    "\"Instance\" declared but parent element was not a \"function\" "
                                    "element.");
    // Without a name the instance is still usable: it is found by its place.
    ReadAttribute(element, "name", m_name);
    if (!ReadAttribute(element, "description", m_description))
        return CXMLBase::AddMessage(messages,
                                    "Missing required attribute \"description\" on \"instance\" element.");
    ReadAttribute(element, "additional_parameters", m_additionalParameters);

    std::string text;
    if (ReadAttribute(element, "isunsupported", text)) {
        const CXMLBoolType unsupported(text);
        if (unsupported.HasCode(CXMLBoolType::kCodeNone))
            return CXMLBase::AddMessage(messages,
                                        "The attribute \"issupported\" on an instance element is an "
                                        "unsupported boolean type.  Valid types are ",
                                        CXMLBoolType::ValidForms());
        m_isSupported = !unsupported.GetValue();
    }
    // An unsupported form is never called back.
    if (m_isSupported) {
        ReadAttribute(element, "callback", m_callback);
        ReadAttribute(element, "RTLcallback", m_rtlCallback);
    }

    if (!ReadRepeatCount(element, "num_inputs_to_repeat", m_inputsToRepeat, messages)
        || !ReadRepeatCount(element, "num_outputs_to_repeat", m_outputsToRepeat, messages))
        return false;
    if (!ParseArguments(element, true, messages) || !ParseArguments(element, false, messages))
        return false;
    if (m_outputs.empty())
        return CXMLBase::AddMessage(messages,
                                    "There must be at least one output on an \"instance\" element.");
    return true;
}

bool CXMLMFInstanceObject::ParseArguments(DOMElement* element, bool isInput,
                                          std::list<std::string>& messages)
{
    const CXMLMFElementType type(isInput ? CXMLMFElementType::kInput : CXMLMFElementType::kOutput);
    Arguments& arguments = isInput ? m_inputs : m_outputs;
    for (DOMElement* argElement : CXMLMFTypeFilter::FindOwn(element, type)) {
        auto arg = std::make_unique<CXMLMFFunctionArgObject>(isInput);
        if (!arg->Parse(argElement, messages))
            return CXMLBase::AddMessage(messages,
                                        isInput ? "There was an error parsing an \"input\" element for "
                                                  "the \"instance\" with a description of "
                                                : "There was an error parsing an \"output\" element "
                                                  "for the \"instance\" with a description of ",
                                        m_description);
        arguments.push_back(std::move(arg));
    }
    return true;
}

void CXMLMFInstanceObject::Describe(std::ostream& out) const
{
    if (m_outputs.size() == 1) {
        out << m_outputs.front()->GetName();
    } else {
        out << "[ ";
        for (std::size_t i = 0; i < m_outputs.size(); ++i)
            out << (i == 0 ? "" : ", ") << m_outputs[i]->GetName();
        out << " ]";
    }
    out << " = " << m_name << "( ";
    for (std::size_t i = 0; i < m_inputs.size(); ++i)
        out << (i == 0 ? "" : ", ") << m_inputs[i]->GetName();
    out << " ) where,\n";
    for (const auto& input : m_inputs) {
        out << "\t\t";
        input->Describe(out);
        out << "\n";
    }
    for (const auto& output : m_outputs) {
        out << "\t\t";
        output->Describe(out);
        out << "\n";
    }
    out << "\t" << m_description << "\n";
}

bool CXMLMFInstanceObject::Accepts(CXMLMFCall& call)
{
    const int inputs = call.GetInputCount();
    const int outputs = call.GetOutputCount();
    if (!CountFits(GetInputCount(), inputs, m_inputsToRepeat, m_inputsRepeated)
        || !CountFits(GetOutputCount(), outputs, m_outputsToRepeat, m_outputsRepeated))
        return false;

    const bool strict = CXMLMFState::GetMatchingPass() == CXMLMFState::kPassStrict;
    const std::vector<const CXMLMFFunctionArgObject*> expectedInputs =
        Expected(m_inputs, inputs, m_inputsToRepeat, m_inputsRepeated, m_repeatedInputNames);
    if (static_cast<int>(expectedInputs.size()) != inputs)
        return false;
    bool fits = CompareAll(expectedInputs, &CXMLMFCall::GetInput, call);
    if (!fits && strict)
        return false;

    const std::vector<const CXMLMFFunctionArgObject*> expectedOutputs =
        Expected(m_outputs, outputs, m_outputsToRepeat, m_outputsRepeated, m_repeatedOutputNames);
    if (static_cast<int>(expectedOutputs.size()) != outputs)
        return false;
    return CompareAll(expectedOutputs, &CXMLMFCall::GetOutput, call) && fits;
}

const CXMLMFFunctionArgObject* CXMLMFInstanceObject::GetInput(int position) const
{
    return AtPosition(m_inputs, position);
}

const CXMLMFFunctionArgObject* CXMLMFInstanceObject::GetOutput(int position) const
{
    return AtPosition(m_outputs, position);
}

void CXMLMFInstanceObject::WriteInputNames(CTclDataObj& target) const
{
    WriteNames(m_inputs, m_inputsRepeated, m_repeatedInputNames, target);
}

void CXMLMFInstanceObject::WriteOutputNames(CTclDataObj& target) const
{
    WriteNames(m_outputs, m_outputsRepeated, m_repeatedOutputNames, target);
}
