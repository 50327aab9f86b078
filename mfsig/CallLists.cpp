// Reading the list form of a call's arguments, leniently as the library
// always has or strictly with a word for every fault, and writing the
// adapted call back.
#include "mfsig/CallLists.h"

#include "host/TclDataObj.h"

#include <utility>

namespace {

const char kArgumentForm[] = "{name type {rows cols} {sign round overflow {word fractional}} constant}";

/// Thrown by a strict reading: what is wrong with the argument.
struct CProblem {
    std::string text;
};

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

/// The forms of a table, "a, b, c or d".
template <class Forms> std::string FormList(const Forms& forms)
{
    std::string text;
    const std::size_t count = std::size(forms);
    for (std::size_t i = 0; i < count; ++i)
        text += std::string(i == 0 ? "" : i + 1 == count ? " or " : ", ") + forms[i];
    return text;
}

class CReader {
public:
    CReader(bool isInput, const std::vector<std::string>& skipNames, bool strict)
        : m_isInput(isInput), m_skipNames(skipNames), m_strict(strict)
    {
    }

    std::unique_ptr<CXMLMFCallArg> Read(const CTclDataObj& value, int depth) const;

private:
    // A strict reading stops here; a lenient one treats the part as absent.
    void Fault(const std::string& text) const
    {
        if (m_strict)
            throw CProblem{text};
    }

    CXMLMFArgType ReadType(const CTclDataObj& element) const;
    int Integer(const CTclDataObj& value, const char* what) const;
    template <class Mode> Mode ReadMode(const CTclDataObj& value, const char* what) const;
    void ReadFields(CXMLMFCallArg& arg, const CTclDataObj& fields, int depth) const;

    bool m_isInput;
    const std::vector<std::string>& m_skipNames;
    bool m_strict;
};

int CReader::Integer(const CTclDataObj& value, const char* what) const
{
    try {
        return value.GetIntValue();
    } catch (const CTclValueError&) {
        if (m_strict)
            throw CProblem{std::string(what) + " " + Quoted(value.GetStringValue())
                           + " is not an integer"};
        throw;
    }
}

template <class Mode> Mode CReader::ReadMode(const CTclDataObj& value, const char* what) const
{
    const std::string text = value.GetStringValue();
    const Mode mode = Mode::FromModeList(text);
    if (mode.GetCode() == Mode::kInvalid)
        Fault(std::string(what) + " mode " + Quoted(text) + " is not one of "
              + FormList(Mode::kForms));
    return mode;
}

// Element 1: a type name, or {gf {first second}}; any other list is no type
// but {is-any {first second}}, which is how the writer gives "is-any" back.
CXMLMFArgType CReader::ReadType(const CTclDataObj& element) const
{
    static const char* const kTypes[] = {"is-any", "double", "gf", "complex",
                                         "struct", "fi",     "string", "quantizer"};
    const int count = element.GetNumElements();
    if (count == 1) {
        const CXMLMFArgType type = CXMLMFArgType::FromText(element.GetStringValue());
        if (type.Is(CXMLMFArgType::kNone))
            Fault(Quoted(element.GetStringValue()) + " is not an argument type: use "
                  + FormList(kTypes));
        return type;
    }
    if (count < 1) {
        Fault("the type is empty: use " + FormList(kTypes));
        return CXMLMFArgType();
    }
    const CTclDataObj first = element.GetElement(0);
    const std::string_view name = first.GetStringView();
    const int code = name == "gf" ? CXMLMFArgType::kGf
                     : name == "is-any" ? CXMLMFArgType::kAny
                                        : CXMLMFArgType::kNone;
    if (code == CXMLMFArgType::kNone) {
        Fault("type " + Quoted(element.GetStringValue()) + " is not an argument type: a list "
              "type is {gf {first second}}");
        return CXMLMFArgType();
    }
    const CTclDataObj parameters = element.GetElement(1);
    if (m_strict && (count != 2 || parameters.GetNumElements() != 2))
        Fault("type " + Quoted(element.GetStringValue())
              + " does not give two parameters: {gf {first second}}");
    return CXMLMFArgType(code, Integer(parameters.GetElement(0), "a gf parameter"),
                         Integer(parameters.GetElement(1), "a gf parameter"));
}

void CReader::ReadFields(CXMLMFCallArg& arg, const CTclDataObj& fields, int depth) const
{
    const int count = fields.GetNumElements();
    for (int i = 0; i < count; ++i) {
        try {
            std::unique_ptr<CXMLMFCallArg> field = Read(fields.GetElement(i), depth + 1);
            // Fields are found by name: a second one of a name would hide the first.
            if (field && arg.FindField(field->GetName()) != nullptr)
                Fault("the name " + Quoted(field->GetName()) + " is given twice");
            arg.AddField(std::move(field));
        } catch (const CProblem& problem) {
            std::string name;
            const CTclDataObj field = fields.GetElement(i);
            try {
                name = field.GetElement(0).GetStringValue();
            } catch (const CTclValueError&) {
            }
            throw CProblem{"field " + std::to_string(i + 1) + (name.empty() ? "" : " (" + name + ")")
                           + ": " + problem.text};
        }
    }
}

std::unique_ptr<CXMLMFCallArg> CReader::Read(const CTclDataObj& value, int depth) const
{
    if (depth > CXMLMFArgType::kMaxFieldDepth) {
        Fault("struct fields nested more than " + std::to_string(CXMLMFArgType::kMaxFieldDepth)
              + " levels deep");
        return nullptr;
    }
    // Any part that is not what its place needs makes Tcl's reading throw;
    // the whole argument is then malformed.
    try {
        const int elements = value.GetNumElements();
        if (elements != 5) {
            if (m_strict)
                Fault(std::to_string(elements) + (elements == 1 ? " element" : " elements")
                      + ", where an argument has 5: " + kArgumentForm);
            else if (elements < 5)
                return nullptr;
        }
        const CTclDataObj name = value.GetElement(0);
        if (name.GetNumElements() != 1) {
            Fault("the name " + Quoted(name.GetStringValue()) + " is not one word");
            return nullptr;
        }
        auto arg = std::make_unique<CXMLMFCallArg>(name.GetStringValue(), m_isInput);
        arg->SetType(ReadType(value.GetElement(1)));

        const CTclDataObj shape = value.GetElement(2);
        if (!arg->HasFieldsInsteadOfShape()) {
            const int counts = shape.GetNumElements();
            if (counts == 2)
                arg->SetShape(std::make_unique<CXMLMFCallShape>(
                    Integer(shape.GetElement(0), "the row count"),
                    Integer(shape.GetElement(1), "the column count")));
            else if (counts != 0)
                Fault("shape " + Quoted(shape.GetStringValue())
                      + " is not {rows cols}: give both counts");
        }

        const CTclDataObj format = value.GetElement(3);
        const int parts = format.GetNumElements();
        if (parts == 4) {
            const CTclDataObj lengths = format.GetElement(3);
            if (m_strict && lengths.GetNumElements() != 2)
                Fault("lengths " + Quoted(lengths.GetStringValue())
                      + " are not {word fractional}");
            const int word = Integer(lengths.GetElement(0), "the word length");
            const int fractional = Integer(lengths.GetElement(1), "the fractional length");
            ReadMode<CXMLQuantizeSignType>(format.GetElement(0), "sign");
            ReadMode<CXMLQuantizeRoundType>(format.GetElement(1), "round");
            ReadMode<CXMLQuantizeOverflowType>(format.GetElement(2), "overflow");
            arg->SetQuantizer(std::make_unique<CXMLMFCallQuantizer>(
                m_isInput, word, fractional, format.GetElement(0).GetStringValue(),
                format.GetElement(2).GetStringValue(), format.GetElement(1).GetStringValue()));
        } else if (parts != 0) {
            Fault("format " + Quoted(format.GetStringValue())
                  + " is not {sign round overflow {word fractional}}");
        }

        const CTclDataObj constant = value.GetElement(4);
        if (arg->GetType().Is(CXMLMFArgType::kString)) {
            arg->SetConstant(std::make_unique<CXMLMFCallConstant>(constant.GetStringValue()));
        } else {
            std::vector<double> values;
            const int count = constant.GetNumElements();
            for (int i = 0; i < count; ++i) {
                const CTclDataObj element = constant.GetElement(i);
                try {
                    values.push_back(element.GetDoubleValue());
                } catch (const CTclValueError&) {
                    if (m_strict)
                        throw CProblem{"constant value " + Quoted(element.GetStringValue())
                                       + " is not a number"};
                    throw;
                }
            }
            arg->SetConstant(std::make_unique<CXMLMFCallConstant>(values));
        }

        for (const std::string& skip : m_skipNames)
            arg->ApplySkip(skip);

        if (!arg->GetShape() && arg->HasFieldsInsteadOfShape())
            ReadFields(*arg, shape, depth);
        return arg;
    } catch (const CTclValueError& e) {
        // Tcl's own words for a part that is no list.
        Fault(e.what());
        return nullptr;
    }
}

/// Every element of list read as an argument.
CXMLMFCall::Arguments ReadAll(const CTclDataObj& list, bool isInput,
                              const std::vector<std::string>& skipNames, bool strict,
                              std::string* problem)
{
    const char* const side = isInput ? "input" : "output";
    CXMLMFCall::Arguments arguments;
    int count = 0;
    try {
        count = list.GetNumElements();
    } catch (const CTclValueError& e) {
        if (strict) {
            *problem = std::string(side) + "s: " + e.what();
            return arguments;
        }
        // No argument can be read from it, and none may fit in its place.
        arguments.push_back(nullptr);
        return arguments;
    }
    const CReader reader(isInput, skipNames, strict);
    for (int i = 0; i < count; ++i) {
        const CTclDataObj element = list.GetElement(i);
        try {
            arguments.push_back(reader.Read(element, 0));
        } catch (const CProblem& fault) {
            std::string name;
            try {
                if (element.GetNumElements() > 0)
                    name = element.GetElement(0).GetStringValue();
            } catch (const CTclValueError&) {
            }
            *problem = std::string(side) + " " + std::to_string(i + 1)
                       + (name.empty() ? "" : " (" + name + ")") + ": " + fault.text;
            return arguments;
        }
    }
    return arguments;
}

void WriteType(const CXMLMFArgType& type, CTclDataObj& list)
{
    if (!type.Is(CXMLMFArgType::kGf) && !type.Is(CXMLMFArgType::kAny)) {
        list.AppendAsListElement(type.GetText());
        return;
    }
    CTclDataObj parameters;
    parameters.MakeList();
    parameters.AppendAsListElement(type.GetGfFirst());
    parameters.AppendAsListElement(type.GetGfSecond());
    CTclDataObj pair;
    pair.MakeList();
    pair.AppendAsListElement(type.GetText());
    pair.AppendAsListElement(parameters);
    list.AppendAsListElement(pair);
}

CTclDataObj FormatList(const CXMLMFCallQuantizer& q)
{
    // The written forms first: one that throws leaves nothing half built.
    const std::string signText = q.GetSign().GetText();
    const std::string roundText = q.GetRound().GetText();
    const std::string overflowText = q.GetOverflow().GetText();
    CTclDataObj lengths;
    lengths.MakeList();
    lengths.AppendInt(q.GetWord());
    lengths.AppendInt(q.GetFractional());
    CTclDataObj format;
    format.MakeList();
    format.AppendText(signText);
    format.AppendText(roundText);
    format.AppendText(overflowText);
    format.AppendObject(lengths);
    return format;
}

}  // namespace

std::unique_ptr<CXMLMFCallArg> ReadCallArgument(const CTclDataObj& value, bool isInput,
                                                const std::vector<std::string>& skipNames,
                                                TCallReading reading, std::string* problem)
{
    const bool strict = reading == TCallReading::Strict;
    try {
        return CReader(isInput, skipNames, strict).Read(value, 0);
    } catch (const CProblem& fault) {
        if (problem != nullptr)
            *problem = fault.text;
        return nullptr;
    }
}

std::unique_ptr<CXMLMFCall> ReadCall(const CTclDataObj& inputs,
                                     const std::vector<std::string>& inputSkips,
                                     const CTclDataObj& outputs,
                                     const std::vector<std::string>& outputSkips,
                                     TCallReading reading, std::string* problem)
{
    const bool strict = reading == TCallReading::Strict;
    std::string fault;
    CXMLMFCall::Arguments in = ReadAll(inputs, true, inputSkips, strict, &fault);
    CXMLMFCall::Arguments out;
    if (fault.empty())
        out = ReadAll(outputs, false, outputSkips, strict, &fault);
    if (!fault.empty()) {
        if (problem != nullptr)
            *problem = fault;
        return nullptr;
    }
    return std::make_unique<CXMLMFCall>(std::move(in), std::move(out));
}

bool CheckSkipNames(const std::vector<std::string>& names, std::string& problem,
                    std::string* refused)
{
    for (const std::string& name : names) {
        if (name == "quantization" || name == "shape" || name == "constant")
            continue;
        problem = Quoted(name) + " is not a property to skip: use quantization, shape or constant";
        if (refused != nullptr)
            *refused = name;
        return false;
    }
    return true;
}

void WriteCallArgument(const CXMLMFCallArg& argument, CTclDataObj& target)
{
    CTclDataObj list;
    list.MakeList();
    list.AppendAsListElement(argument.GetName());
    WriteType(argument.GetType(), list);

    if (!argument.HasFieldsInsteadOfShape()) {
        if (const CXMLMFCallShape* shape = argument.GetShape()) {
            CTclDataObj pair;
            pair.MakeList();
            pair.AppendInt(shape->GetRows());
            pair.AppendInt(shape->GetCols());
            list.AppendObject(pair);
        } else {
            list.AppendAsListElement(std::string());
        }
    } else {
        CTclDataObj fields;
        fields.MakeList();
        if (const CXMLMFCallArg::FieldMap* map = argument.GetFields())
            for (const auto& field : *map)
                WriteCallArgument(*field.second, fields);
        list.AppendAsListElement(fields);
    }

    if (const CXMLMFCallQuantizer* quantizer = argument.GetQuantizer())
        list.AppendAsListElement(FormatList(*quantizer));
    else
        list.AppendAsListElement(std::string());

    const CXMLMFCallConstant* constant = argument.GetConstant();
    if (constant == nullptr || !constant->IsConstant()) {
        list.AppendAsListElement(std::string());
    } else if (constant->IsTextConstant()) {
        list.AppendText(constant->GetText());
    } else {
        CTclDataObj values;
        values.MakeList();
        for (double value : constant->GetValues())
            values.AppendDouble(value);
        list.AppendObject(values);
    }

    target.AppendAsListElement(list);
}

CTclDataObj WriteCallArguments(const CXMLMFCall::Arguments& arguments)
{
    CTclDataObj list;
    list.MakeList();
    for (const auto& argument : arguments) {
        if (argument)
            WriteCallArgument(*argument, list);
        else
            list.AppendAsListElement(std::string());
    }
    return list;
}

CTclDataObj TextList(const std::vector<std::string>& texts)
{
    CTclDataObj list;
    list.MakeList();
    for (const std::string& text : texts)
        list.AppendText(text);
    return list;
}
