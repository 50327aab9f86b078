// Reading a "shape" element, and testing a call's dimensions against it.
#include "signature/CXMLMFShapeObject.h"

#include "signature/CXMLMFCallShape.h"
#include "signature/CXMLSchemaObject.h"

namespace {

// An optional count operator; any valid kind will do.
bool ReadCount(const CXMLMFElement* element, const char* name,
               CXMLOperatorSlot& handle, CXMLMFMessages& messages)
{
    std::string text;
    if (!CXMLSchemaObject::ReadAttribute(element, name, text))
        return true;
    const CXMLOperatorSpec spec(text);
    if (spec == CXMLOperatorSpec::kInvalid)
        return messages.Problem(element, "Invalid operator \"", text,
                                    std::string("\" on \"shape\" element attribute \"") + name
                                        + "\". Valid operator types are ",
                                    CXMLOperator::HelpText());
    if (spec != CXMLOperatorSpec::kAny)
        handle = std::make_unique<CXMLOperatorHandle>(spec);
    return true;
}

}  // namespace

CXMLMFShapeObject::CXMLMFShapeObject() = default;

bool CXMLMFShapeObject::Parse(const CXMLMFElement* element, CXMLMFMessages& messages)
{
    std::string text;
    if (!CXMLSchemaObject::ReadAttribute(element, "type", text))
        return messages.Problem(element, "Missing required attribute \"type\" on \"shape\" element.");
    m_type = CXMLShapeType::FromText(text);
    m_typeText = text;
    if (m_type.GetCode() == CXMLShapeType::kInvalid && messages.IsWholeFile())
        return messages.Problem(element, "\"", text,
                                "\" is an invalid shape type for the attribute \"type\" on the "
                                "\"shape\" element: use scalar, vector, matrix or is-any.");
    return ReadCount(element, "rowsize", m_rowSize, messages)
           && ReadCount(element, "colsize", m_colSize, messages);
}

void CXMLMFShapeObject::Describe(std::ostream& out) const
{
    if (m_type.IsAny())
        out << "any shape ";
    else
        out << m_type.GetText() << ' ';
}

bool CXMLMFShapeObject::AcceptsKind(const CXMLMFCallShape& shape) const
{
    if (m_type.IsAny())
        return true;
    const int type = m_type.GetCode();
    return (type == CXMLShapeType::kVector) == shape.IsVector()
           && (type == CXMLShapeType::kScalar) == shape.IsScalar()
           && (type == CXMLShapeType::kMatrix) == shape.IsMatrix();
}

bool CXMLMFShapeObject::Accepts(const CXMLMFCallShape& shape) const
{
    if (!AcceptsKind(shape))
        return false;
    return m_rowSize->TestInteger(shape.GetRows()) && m_colSize->TestInteger(shape.GetCols());
}
