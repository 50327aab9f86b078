// The list form of an actual argument: reading it, and writing it back
// after matching.
#include "signature/CXMLMFCallArg.h"

#include "host/TclDataObj.h"
#include "signature/CXMLMFQuantizerWriter.h"

namespace {

// Converts one actual argument between its five-element Tcl list and a CXMLMFCallArg. Read goes
// through the elements by position, then calls itself for each struct field and hands the result
// to AddField; Write fills the same five places in the same order. The third place has two
// meanings, a list of fields for a struct or is-any and {rows cols} otherwise. This test decides
// between them in both directions, so Read and Write must keep sharing it.
bool HasFieldsInsteadOfShape(const CXMLMFArgType& type)
{
    return type.Is(CXMLMFArgType::kStruct) || type.Is(CXMLMFArgType::kAny);
}

// Element 1: a type name, or {gf {first second}}; any other list is no type
// but {is-any {first second}}, which is how Write gives "is-any" back.
CXMLMFArgType ReadType(const CTclDataObj& element)
{
    const int count = element.GetNumElements();
    if (count == 1)
        return CXMLMFArgType::FromText(element.GetStringValue());
    if (count < 1)
        return CXMLMFArgType();
    const CTclDataObj first = element.GetElement(0);
    const std::string_view name = first.GetStringView();
    const int code = name == "gf" ? CXMLMFArgType::kGf
                     : name == "is-any" ? CXMLMFArgType::kAny
                                        : CXMLMFArgType::kNone;
    if (code == CXMLMFArgType::kNone)
        return CXMLMFArgType();
    // {gf {8 285}} gives kGf with 8 and 285. A parameter that is no number throws out of here into
    // Read's catch, so the whole argument is refused, not just its type.
    const CTclDataObj parameters = element.GetElement(1);
    return CXMLMFArgType(code, parameters.GetElement(0).GetIntValue(),
                         parameters.GetElement(1).GetIntValue());
}

}  // namespace

std::unique_ptr<CXMLMFCallArg> CXMLMFCallArg::FromList(const CTclDataObj& value, bool isInput,
                                                       const std::vector<std::string>& skipNames)
{
    return Read(value, isInput, skipNames, 0);
}

std::unique_ptr<CXMLMFCallArg> CXMLMFCallArg::Read(const CTclDataObj& value, bool isInput,
                                                   const std::vector<std::string>& skipNames,
                                                   int depth)
{
    // FromList starts at 0 and each field level adds one, so a field at exactly kMaxFieldDepth is
    // still read. The limit keeps the recursion bounded.
    if (depth > CXMLMFArgType::kMaxFieldDepth)
        return nullptr;
    // Any part that is not what its place needs makes Tcl's reading throw;
    // the whole argument is then malformed.
    try {
        if (value.GetNumElements() < 5)
            return nullptr;
        const CTclDataObj name = value.GetElement(0);
        if (name.GetNumElements() != 1)
            return nullptr;
        auto arg = std::make_unique<CXMLMFCallArg>(name.GetStringValue(), isInput);
        arg->m_type = ReadType(value.GetElement(1));

        const CTclDataObj shape = value.GetElement(2);
        // The type has to be tested first: a struct with two fields also has two elements here,
        // and they would be read as rows and columns. Any other count leaves the shape null, and
        // matching then has no shape to test.
        if (!HasFieldsInsteadOfShape(arg->m_type) && shape.GetNumElements() == 2)
            arg->m_shape = std::make_unique<CXMLMFCallShape>(shape.GetElement(0).GetIntValue(),
                                                             shape.GetElement(1).GetIntValue());

        const CTclDataObj format = value.GetElement(3);
        // The list has round before overflow, the constructor overflow before round, hence element
        // 2 ahead of element 1. {fixed floor wrap {16 15}} gives word 16, fractional 15, overflow
        // "wrap" and round "floor".
        if (format.GetNumElements() == 4) {
            const CTclDataObj lengths = format.GetElement(3);
            arg->m_quantizer = std::make_unique<CXMLMFCallQuantizer>(
                isInput, lengths.GetElement(0).GetIntValue(), lengths.GetElement(1).GetIntValue(),
                format.GetElement(0).GetStringValue(), format.GetElement(2).GetStringValue(),
                format.GetElement(1).GetStringValue());
        }

        const CTclDataObj constant = value.GetElement(4);
        // A string is taken whole; read as a list of numbers, ordinary text would throw.
        if (arg->m_type.Is(CXMLMFArgType::kString)) {
            arg->m_constant = std::make_unique<CXMLMFCallConstant>(constant.GetStringValue());
        } else {
            // An empty list still makes a constant record, one whose IsConstant is false, so a
            // signature's flag can be tested against an argument that is not constant.
            std::vector<double> values;
            const int count = constant.GetNumElements();
            for (int i = 0; i < count; ++i)
                values.push_back(constant.GetElement(i).GetDoubleValue());
            arg->m_constant = std::make_unique<CXMLMFCallConstant>(values);
        }

        for (const std::string& skip : skipNames)
            arg->ApplySkip(skip);

        // The skip names go down with each field, so they hold at every level of the struct.
        if (!arg->m_shape && HasFieldsInsteadOfShape(arg->m_type)) {
            const int count = shape.GetNumElements();
            for (int i = 0; i < count; ++i)
                arg->AddField(Read(shape.GetElement(i), isInput, skipNames, depth + 1));
        }
        return arg;
    } catch (const CTclValueError&) {
        // Each nested Read has its own catch, so an error inside a field costs that field and not
        // the struct around it.
        return nullptr;
    }
}

void CXMLMFCallArg::ApplySkip(const std::string& name)
{
    // Flags are only set here, so the order of the skip names and repeats among them make no
    // difference.
    if (name == "quantization")
        m_skipQuantization = true;
    else if (name == "shape")
        m_skipShape = true;
    else if (name == "constant")
        m_skipConstant = true;
}

// The field stays owned by this argument; a later AddField of the same name destroys it and leaves
// the pointer dangling.
CXMLMFCallArg* CXMLMFCallArg::FindField(const std::string& name) const
{
    if (!m_fields)
        return nullptr;
    const auto found = m_fields->find(name);
    return found == m_fields->end() ? nullptr : found->second.get();
}

void CXMLMFCallArg::AddField(std::unique_ptr<CXMLMFCallArg> field)
{
    if (!field)
        return;
    // The map is made by the first field that is kept. A struct whose fields were all dropped
    // therefore has no map, and the signature's struct test refuses it.
    if (!m_fields)
        m_fields.emplace();
    const std::string name = field->GetName();
    (*m_fields)[name] = std::move(field);
}

std::vector<std::string> CXMLMFCallArg::GetFieldNames() const
{
    std::vector<std::string> names;
    if (m_fields)
        for (const auto& field : *m_fields)
            names.push_back(field.first);
    return names;
}

void CXMLMFCallArg::Write(CTclDataObj& target, std::string& report, int index)
{
    // The element is built apart and joined to target in the last step, so a throw on the way
    // cannot leave half an argument there.
    CTclDataObj list;
    list.MakeList();
    list.AppendAsListElement(m_name);

    if (m_type.Is(CXMLMFArgType::kGf) || m_type.Is(CXMLMFArgType::kAny)) {
        CTclDataObj parameters;
        parameters.MakeList();
        parameters.AppendAsListElement(m_type.GetGfFirst());
        parameters.AppendAsListElement(m_type.GetGfSecond());
        CTclDataObj type;
        type.MakeList();
        type.AppendAsListElement(m_type.GetText());
        type.AppendAsListElement(parameters);
        list.AppendAsListElement(type);
    } else {
        list.AppendAsListElement(m_type.GetText());
    }

    if (!HasFieldsInsteadOfShape(m_type)) {
        // A missing part still takes its place as an empty element, because Read goes by position
        // and refuses fewer than five.
        if (m_shape)
            m_shape->Write(list);
        else
            list.AppendAsListElement(std::string());
    } else {
        // Fields come out in name order, whatever order they were read in.
        CTclDataObj fields;
        fields.MakeList();
        if (m_fields)
            for (auto& field : *m_fields)
                field.second->Write(fields, report, -1);
        list.AppendAsListElement(fields);
    }

    if (m_quantizer)
        CXMLMFQuantizerWriter::Write(*m_quantizer, list, report, index);
    else
        list.AppendAsListElement(std::string());

    // A record that is no constant appends nothing when written, which would leave the list one
    // element short, so IsConstant is tested as well as the pointer.
    if (m_constant && m_constant->IsConstant())
        m_constant->Write(list);
    else
        list.AppendAsListElement(std::string());

    target.AppendAsListElement(list);
}
