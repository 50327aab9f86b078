// Reading an "instance" element, describing it, and fitting a call to it,
// repeated trailing arguments included.
#include "signature/CXMLMFInstanceObject.h"

#include "signature/CXMLMFCall.h"
#include "signature/CXMLMFElementType.h"
#include "values/CXMLBoolType.h"
#include "values/CXMLIntegerType.h"

#include <algorithm>

namespace {

// Room in a misfit's rank for the properties of one argument.
constexpr long kRankPerArgument = 100;

// An optional count: the text must give exactly one integer.
bool ReadRepeatCount(const CXMLMFElement* element, const char* name, int& count,
                     CXMLMFMessages& messages)
{
    std::string text;
    if (!CXMLSchemaObject::ReadAttribute(element, name, text))
        return true;
    const CXMLIntegerType range(text);
    if (range.GetKind() != CXMLRealType::kKindList || range.GetValues().size() != 1)
        return messages.Problem(element, "The attribute \"", name,
                                "\" on an instance element is an unsupported integer type.");
    count = range.GetValues().front();
    return true;
}

// The call may have more arguments than the instance only as whole repeats
// of its last ones.
bool CountFits(int declared, int given, int toRepeat)
{
    if (given == declared)
        return true;
    const int excess = given - declared;
    return excess >= 1 && toRepeat >= 1 && excess % toRepeat == 0;
}

// The arguments a call of given arguments is compared with: the declared
// ones, then the block of the last toRepeat once per repeat. With names,
// each repeat's names too: name1, name2 and so on.
std::vector<const CXMLMFFunctionArgObject*> Expected(const CXMLMFInstanceObject::Arguments& declared,
                                                     int given, int toRepeat,
                                                     std::vector<std::string>* names = nullptr)
{
    std::vector<const CXMLMFFunctionArgObject*> expected;
    expected.reserve(std::max<std::size_t>(declared.size(), given > 0 ? given : 0));
    for (const auto& arg : declared)
        expected.push_back(arg.get());
    const int count = static_cast<int>(declared.size());
    if (given == count || !CountFits(count, given, toRepeat))
        return expected;
    // More to repeat than there are arguments: the whole list is the block,
    // and the count comes out wrong instead of reading before its start.
    const int block = std::min(toRepeat, count);
    const int excess = given - count;
    for (int k = 1; k <= excess / toRepeat; ++k) {
        for (int i = count - block; i < count; ++i) {
            expected.push_back(declared[i].get());
            if (names != nullptr)
                names->push_back(declared[i]->GetName() + std::to_string(k));
        }
    }
    return expected;
}

// Compares every expected argument with the call's, in order; a missing or
// malformed call argument does not fit. The strict pass stops at the first
// misfit, and says why; the others test every argument so that they all see
// the pass. base is the rank of the first argument's misfits.
bool CompareAll(const std::vector<const CXMLMFFunctionArgObject*>& expected,
                CXMLMFCallArg* (CXMLMFCall::*argument)(int) const, CXMLMFCall& call, int pass,
                CXMLMFMisfit* why, long base)
{
    const bool strict = pass == CXMLMFPass::kStrict;
    bool fits = true;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        CXMLMFCallArg* actual = (call.*argument)(static_cast<int>(i));
        if (strict && why != nullptr) {
            why->argument = static_cast<int>(i) + 1;
            why->input = expected[i]->IsInput();
            why->name = actual != nullptr ? actual->GetName() : expected[i]->GetName();
            why->rank = base + kRankPerArgument * static_cast<long>(i);
        }
        if (actual == nullptr) {
            if (strict && why != nullptr) {
                why->property = "malformed";
                why->value.clear();
                why->wants = expected[i]->GetName();
            }
            fits = false;
        } else if (!expected[i]->Accepts(*actual, pass, strict ? why : nullptr)) {
            fits = false;
        }
        if (!fits && strict)
            return false;
    }
    return fits;
}

// The declared names, then the repeats' names when given is a count of repeats.
std::vector<std::string> Names(const CXMLMFInstanceObject::Arguments& arguments, int given,
                               int toRepeat)
{
    std::vector<std::string> names;
    for (const auto& argument : arguments)
        names.push_back(argument->GetName());
    std::vector<std::string> repeats;
    // A count that comes out wrong has no repeats to name.
    if (static_cast<int>(Expected(arguments, given, toRepeat, &repeats).size()) == given)
        names.insert(names.end(), repeats.begin(), repeats.end());
    return names;
}

const CXMLMFFunctionArgObject* AtPosition(const CXMLMFInstanceObject::Arguments& arguments,
                                          int position)
{
    // Both tests protect the next step: a negative position would turn into a huge unsigned number
    // and pick the last argument, and an empty list would make the index wrap below 0.
    if (arguments.empty() || position < 1)
        return nullptr;
    // With 3 arguments, position 1 gives index 0, and position 5 is cut to 3 and gives index 2.
    const std::size_t index = std::min(static_cast<std::size_t>(position), arguments.size()) - 1;
    return arguments[index].get();
}

}  // namespace

bool CXMLMFInstanceObject::Parse(const CXMLMFElement* element, CXMLMFMessages& messages)
{
    const bool attributes = ParseAttributes(element, messages);
    if (!attributes && !messages.IsWholeFile())
        return false;
    // A whole-file check reads the arguments of an instance whose own
    // attributes failed too: they are elements of their own.
    const bool inputs = ParseArguments(element, true, messages);
    if (!inputs && !messages.IsWholeFile())
        return false;
    const bool outputs = ParseArguments(element, false, messages);
    if (!outputs && !messages.IsWholeFile())
        return false;
    // An output that failed is still there.
    if (m_outputs.empty() && element != nullptr
        && element->FindOwn(CXMLMFElementType(CXMLMFElementType::kOutput)).empty())
        return messages.Problem(element,
                                "There must be at least one output on an \"instance\" element.");
    return attributes && inputs && outputs;
}

bool CXMLMFInstanceObject::ParseAttributes(const CXMLMFElement* element, CXMLMFMessages& messages)
{
    if (element == nullptr || !element->IsParentOfType(CXMLMFElementType(CXMLMFElementType::kFunction)))
        return messages.Problem(element,
                                "\"Instance\" declared but parent element was not a \"function\" "
                                "element.");
    // Without a name the instance is still usable: it is found by its place.
    ReadAttribute(element, "name", m_name);
    if (!ReadAttribute(element, "description", m_description))
        return messages.Problem(element,
                                "Missing required attribute \"description\" on \"instance\" element.");
    ReadAttribute(element, "additional_parameters", m_additionalParameters);

    std::string text;
    if (ReadAttribute(element, "isunsupported", text)) {
        const CXMLBoolType unsupported(text);
        // Its message once named it "issupported", which no file has.
        if (unsupported.HasCode(CXMLBoolType::kCodeNone))
            return messages.Problem(element,
                                    "The attribute \"isunsupported\" on an instance element is an "
                                    "unsupported boolean type.  Valid types are ",
                                    CXMLBoolType::ValidForms());
        m_isSupported = !unsupported.GetValue();
    }
    // An unsupported form is never called back.
    if (m_isSupported) {
        ReadAttribute(element, "callback", m_callback);
        ReadAttribute(element, "RTLcallback", m_rtlCallback);
    }
    return ReadRepeatCount(element, "num_inputs_to_repeat", m_inputsToRepeat, messages)
           && ReadRepeatCount(element, "num_outputs_to_repeat", m_outputsToRepeat, messages);
}

bool CXMLMFInstanceObject::ParseArguments(const CXMLMFElement* element, bool isInput,
                                          CXMLMFMessages& messages)
{
    if (element == nullptr)
        return true;
    const CXMLMFElementType type(isInput ? CXMLMFElementType::kInput : CXMLMFElementType::kOutput);
    Arguments& arguments = isInput ? m_inputs : m_outputs;
    bool clean = true;
    for (const CXMLMFElement* argElement : element->FindOwn(type)) {
        auto arg = std::make_unique<CXMLMFFunctionArgObject>(isInput);
        if (!arg->Parse(argElement, messages)) {
            messages.Context(element,
                             isInput ? "There was an error parsing an \"input\" element for "
                                       "the \"instance\" with a description of "
                                     : "There was an error parsing an \"output\" element "
                                       "for the \"instance\" with a description of ",
                             m_description);
            if (!messages.IsWholeFile())
                return false;
            clean = false;
            continue;
        }
        arguments.push_back(std::move(arg));
    }
    return clean;
}

void CXMLMFInstanceObject::Describe(std::ostream& out) const
{
    // A single output is written bare, as in "y = ", and any other number in brackets, as in "[ y,
    // z ] = ".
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

bool CXMLMFInstanceObject::Accepts(CXMLMFCall& call, int pass, CXMLMFMisfit* why) const
{
    const int inputs = call.GetInputCount();
    const int outputs = call.GetOutputCount();
    const bool strict = pass == CXMLMFPass::kStrict;
    if (why != nullptr)
        *why = CXMLMFMisfit();
    const auto countMisfit = [why, strict](bool input, int given, int declared, int toRepeat) {
        if (why == nullptr || !strict)
            return false;
        why->input = input;
        why->property = input ? "inputs" : "outputs";
        why->value = std::to_string(given);
        why->wants = std::to_string(declared);
        if (toRepeat >= 1)
            why->wants += " and repeats of " + std::to_string(toRepeat);
        return false;
    };
    if (!CountFits(GetInputCount(), inputs, m_inputsToRepeat))
        return countMisfit(true, inputs, GetInputCount(), m_inputsToRepeat);
    if (!CountFits(GetOutputCount(), outputs, m_outputsToRepeat))
        return countMisfit(false, outputs, GetOutputCount(), m_outputsToRepeat);

    const std::vector<const CXMLMFFunctionArgObject*> expectedInputs =
        Expected(m_inputs, inputs, m_inputsToRepeat);
    if (static_cast<int>(expectedInputs.size()) != inputs)
        return countMisfit(true, inputs, GetInputCount(), m_inputsToRepeat);
    const std::vector<const CXMLMFFunctionArgObject*> expectedOutputs =
        Expected(m_outputs, outputs, m_outputsToRepeat);
    if (static_cast<int>(expectedOutputs.size()) != outputs)
        return countMisfit(false, outputs, GetOutputCount(), m_outputsToRepeat);

    // The outputs' misfits rank after every input's.
    bool fits = CompareAll(expectedInputs, &CXMLMFCall::GetInput, call, pass, why, kRankPerArgument);
    if (!fits && strict)
        return false;
    return CompareAll(expectedOutputs, &CXMLMFCall::GetOutput, call, pass, why,
                      kRankPerArgument * (static_cast<long>(inputs) + 1))
           && fits;
}

const CXMLMFFunctionArgObject* CXMLMFInstanceObject::GetInput(int position) const
{
    return AtPosition(m_inputs, position);
}

const CXMLMFFunctionArgObject* CXMLMFInstanceObject::GetOutput(int position) const
{
    return AtPosition(m_outputs, position);
}

std::vector<std::string> CXMLMFInstanceObject::GetInputNames(int given) const
{
    return Names(m_inputs, given, m_inputsToRepeat);
}

std::vector<std::string> CXMLMFInstanceObject::GetOutputNames(int given) const
{
    return Names(m_outputs, given, m_outputsToRepeat);
}
