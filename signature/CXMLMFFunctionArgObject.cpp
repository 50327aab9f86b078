// Reading, describing and matching the arguments of a signature instance.
#include "signature/CXMLMFFunctionArgObject.h"

#include "signature/CXMLMFCallArg.h"
#include "signature/CXMLMFCallConstant.h"
#include "signature/CXMLMFCallShape.h"
#include "signature/CXMLMFElementType.h"
#include "values/CXMLBoolType.h"

#include <set>

namespace {

// The constraints, in the order they are read and looked for.
const int kConstraintTypes[] = {CXMLMFElementType::kConstant, CXMLMFElementType::kShape,
                                CXMLMFElementType::kQuantizer};

// The order in which an argument's properties are tested, for the rank of a
// misfit: the later the property, the nearer the argument came to fitting.
constexpr long kRankType = 10, kRankFields = 20, kRankConstant = 30, kRankShape = 40,
               kRankQuantizer = 50;

}  // namespace

// Reads an input or output element into a tree of arguments and matches actual arguments against
// that tree. Parse hands a struct to ParseStruct, which makes one nested object per field, and any
// other input to ParseChild, once per constraint kind. Describe and Accepts then walk the same
// tree. A failed Parse can leave the object partly filled, so its result must be checked before
// the object is used. Label serves the error messages and gives input"". while no name has been
// read.
std::string CXMLMFFunctionArgObject::Label() const
{
    return std::string(m_isInput ? "input" : "output") + "\"" + m_name + "\".";
}

bool CXMLMFFunctionArgObject::Parse(const CXMLMFElement* element, CXMLMFMessages& messages)
{
    if (!ReadAttribute(element, "name", m_name))
        return messages.Problem(element, "Missing required attribute name on ", Label());
    if (!ReadAttribute(element, "description", m_description))
        return messages.Problem(element, "Missing required attribute description on ", Label());
    // An output is matched by direction only: nothing else of it is read.
    if (!m_isInput)
        return true;

    std::string text;
    if (!ReadAttribute(element, "type", text))
        return messages.Problem(element, "Missing required attribute type on ", Label());
    m_type = CXMLMFArgType::FromText(text);
    if (ReadAttribute(element, "ignoreunknownfields", text)) {
        const CXMLBoolType ignore(text);
        if (ignore.HasCode(CXMLBoolType::kCodeNone))
            return messages.Problem(element, "The attribute", " ", "ignoreunknownfields",
                                    " is set to an unsupported boolean type on ", Label());
        m_ignoreUnknownFields = ignore.GetValue();
    }

    if (m_type.Is(CXMLMFArgType::kStruct))
        return ParseStruct(element, messages);
    // The constraints at any depth, each kind in document order, found in
    // one pass: a file has thousands of arguments.
    std::vector<const CXMLMFElement*> constants, shapes, quantizers;
    element->ForEachBelow([&](const CXMLMFElement* below) {
        switch (below->GetType().GetCode()) {
        case CXMLMFElementType::kConstant:
            constants.push_back(below);
            break;
        case CXMLMFElementType::kShape:
            shapes.push_back(below);
            break;
        case CXMLMFElementType::kQuantizer:
            quantizers.push_back(below);
            break;
        default:
            break;
        }
        return true;
    });
    if (!messages.IsWholeFile())
        return ParseChild(element, constants, CXMLMFElementType::kConstant, m_constant, messages)
               && ParseChild(element, shapes, CXMLMFElementType::kShape, m_shape, messages)
               && ParseChild(element, quantizers, CXMLMFElementType::kQuantizer, m_quantizer,
                             messages);
    // Each constraint is an element of its own: every one is checked.
    const bool constant =
        ParseChild(element, constants, CXMLMFElementType::kConstant, m_constant, messages);
    const bool shape = ParseChild(element, shapes, CXMLMFElementType::kShape, m_shape, messages);
    const bool quantizer =
        ParseChild(element, quantizers, CXMLMFElementType::kQuantizer, m_quantizer, messages);
    return constant && shape && quantizer;
}

bool CXMLMFFunctionArgObject::ParseStruct(const CXMLMFElement* element, CXMLMFMessages& messages)
{
    if (!m_fields)
        m_fields.emplace();
    // A field's own fields are its to read, not this struct's.
    const std::vector<const CXMLMFElement*> fieldElements =
        element->FindOwn(CXMLMFElementType(CXMLMFElementType::kInput));
    // Reading, matching, describing and freeing a struct each recurse per
    // level, so a file cannot be allowed to nest them without end.
    if (!fieldElements.empty() && m_depth >= CXMLMFArgType::kMaxFieldDepth)
        return messages.Problem(element, "Struct fields nested more than ",
                                std::to_string(CXMLMFArgType::kMaxFieldDepth),
                                " levels deep found in struct ", Label());
    bool clean = true;
    std::set<const CXMLMFElement*> structFields;
    for (const CXMLMFElement* fieldElement : fieldElements) {
        std::unique_ptr<CXMLMFFunctionArgObject> field(
            new CXMLMFFunctionArgObject(m_isInput, m_depth + 1));
        if (!field->Parse(fieldElement, messages)) {
            messages.Context(element,
                             "There was an error parsing an struct field element that "
                             "is a child of ",
                             Label());
            if (!messages.IsWholeFile())
                return false;
            clean = false;
        }
        if (field->GetType().Is(CXMLMFArgType::kStruct))
            structFields.insert(fieldElement);
        const std::string name = field->GetName();
        (*m_fields)[name] = std::move(field);
    }
    // A struct is matched by its fields alone, so no constraint may appear
    // anywhere in it; every kind found is reported. A struct field has
    // searched its own subtree already and found none there.
    const auto searched = [&structFields](const CXMLMFElement* below) {
        return structFields.count(below) != 0;
    };
    for (int type : kConstraintTypes) {
        const CXMLMFElementType constraint(type);
        const std::vector<const CXMLMFElement*> found = element->Find(constraint, searched);
        if (!found.empty())
            clean = messages.Problem(messages.IsWholeFile() ? found.front() : element,
                                     "Illegal child element type ", constraint.GetName(),
                                     " found in struct ", Label());
    }
    return clean;
}

template <class Object>
bool CXMLMFFunctionArgObject::ParseChild(const CXMLMFElement* element,
                                         const std::vector<const CXMLMFElement*>& children,
                                         int type, std::unique_ptr<Object>& slot,
                                         CXMLMFMessages& messages)
{
    const CXMLMFElementType childType(type);
    if (children.empty())
        return true;
    const std::string tag = childType.GetName();
    auto child = std::make_unique<Object>();
    const bool parsed = child->Parse(children.front(), messages);
    if (!parsed) {
        messages.Context(element, "There was an error parsing the ", tag, " element on ", Label());
        if (!messages.IsWholeFile())
            return false;
    }
    slot = std::move(child);
    if (children.size() > 1)
        return messages.Problem(messages.IsWholeFile() ? children[1] : element,
                                "There was an error parsing the " + tag + " element on ", Label(),
                                "  There can only be one ", tag, " child node.");
    return parsed;
}

void CXMLMFFunctionArgObject::Describe(std::ostream& out) const
{
    if (!m_isInput)
        return;
    if (m_type.Is(CXMLMFArgType::kStruct)) {
        // The struct's own name is not written; its fields follow one another as if they were
        // separate arguments.
        if (m_fields)
            for (const auto& field : *m_fields)
                field.second->Describe(out);
        return;
    }
    // The constant and type parts each end in a space of their own, so a part that is absent
    // leaves no gap.
    out << m_name << " is ";
    if (m_constant)
        m_constant->Describe(out);
    if (m_shape)
        m_shape->Describe(out);
    if (!m_type.Is(CXMLMFArgType::kNone))
        out << m_type.GetText() << ' ';
}

bool CXMLMFFunctionArgObject::Accepts(CXMLMFCallArg& actual, int pass, CXMLMFMisfit* why) const
{
    // Says why, when asked, and fails.
    const auto misfit = [why](const char* property, long rank, std::string value,
                              std::string wants) {
        if (why != nullptr) {
            why->property = property;
            why->rank += rank;
            why->value = std::move(value);
            why->wants = std::move(wants);
        }
        return false;
    };
    if (m_isInput != actual.IsInput())
        return misfit("direction", 0, actual.IsInput() ? "input" : "output",
                      m_isInput ? "input" : "output");
    if (!m_isInput)
        return true;
    if (m_type.Rejects(actual.GetType()))
        return misfit("type", kRankType, actual.GetType().GetText(), m_type.GetText());

    if (m_type.Is(CXMLMFArgType::kStruct)) {
        const CXMLMFCallArg::FieldMap* actualFields = actual.GetFields();
        const auto names = [](const std::vector<std::string>& list) {
            std::string text;
            for (const std::string& name : list)
                text += (text.empty() ? "" : " ") + name;
            return text;
        };
        if (!m_fields || actualFields == nullptr
            || (!m_ignoreUnknownFields && m_fields->size() != actualFields->size()))
            return misfit("fields", kRankFields, names(actual.GetFieldNames()),
                          names(GetFieldNames()));
        for (const auto& field : *m_fields) {
            CXMLMFCallArg* actualField = actual.FindField(field.first);
            if (actualField == nullptr)
                return misfit("fields", kRankFields, names(actual.GetFieldNames()),
                              names(GetFieldNames()));
            // A field's own fields put their names after it as they fail:
            // "s.a.b", not "s.b.a".
            const std::size_t at = why != nullptr ? why->name.size() : 0;
            if (!field.second->Accepts(*actualField, pass, why)) {
                if (why != nullptr)
                    why->name.insert(at, "." + field.first);
                return false;
            }
        }
        return true;
    }

    if (m_constant && actual.GetConstant() != nullptr && !actual.SkipsConstant()
        && m_constant->Rejects(*actual.GetConstant())) {
        const CXMLMFCallConstant& given = *actual.GetConstant();
        std::string value;
        if (given.IsTextConstant())
            value = given.GetText();
        for (double each : given.GetValues())
            value += (value.empty() ? "" : " ") + CXMLMFConstantObject::ValueText(each);
        return misfit("constant", kRankConstant, given.IsConstant() ? value : "no constant",
                      m_constant->WantsText());
    }
    if (m_shape && actual.GetShape() != nullptr && !actual.SkipsShape()
        && m_shape->Rejects(*actual.GetShape())) {
        const CXMLMFCallShape& given = *actual.GetShape();
        const std::string counts =
            std::to_string(given.GetRows()) + " " + std::to_string(given.GetCols());
        if (!m_shape->AcceptsKind(given))
            return misfit("shape", kRankShape, counts, m_shape->TypeText());
        if (!m_shape->GetRowSize().TestInteger(given.GetRows()))
            return misfit("rows", kRankShape + 1, std::to_string(given.GetRows()),
                          m_shape->GetRowSize().GetText());
        return misfit("cols", kRankShape + 2, std::to_string(given.GetCols()),
                      m_shape->GetColSize().GetText());
    }
    if (m_quantizer && actual.GetQuantizer() != nullptr && !actual.SkipsQuantization()) {
        if (why != nullptr)
            why->rank += kRankQuantizer;
        const bool accepted = m_quantizer->Accepts(actual.GetQuantizer(), pass, why);
        if (accepted && why != nullptr)
            why->rank -= kRankQuantizer;
        return accepted;
    }
    return true;
}

// The lookup covers this struct's direct fields only, and the result stays owned by this object.
const CXMLMFFunctionArgObject* CXMLMFFunctionArgObject::FindField(const std::string& name) const
{
    if (!m_fields)
        return nullptr;
    const auto found = m_fields->find(name);
    return found == m_fields->end() ? nullptr : found->second.get();
}

std::vector<std::string> CXMLMFFunctionArgObject::GetFieldNames() const
{
    // The order comes from the map, so the names need no sorting.
    std::vector<std::string> names;
    if (m_fields)
        for (const auto& field : *m_fields)
            names.push_back(field.first);
    return names;
}
