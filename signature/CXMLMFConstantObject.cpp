// Reading a "constant" element, and testing a call's constant against it.
#include "signature/CXMLMFConstantObject.h"

#include "signature/CXMLMFCallConstant.h"
#include "values/CXMLBoolType.h"

#include <cstdio>
#include <cstdlib>

// Reads "flag" first, since it decides whether "values" matters: "is-any" lifts the constraint at
// once, a false flag ends the reading, and only a true one requires "values".
bool CXMLMFConstantObject::Parse(const CXMLMFElement* element, CXMLMFMessages& messages)
{
    std::string text;
    if (!ReadAttribute(element, "flag", text))
        return messages.Problem(element, "Missing required attribute \"flag\" on \"constant\" element.");
    if (text == "is-any") {
        m_constrained = false;
        return true;
    }
    const CXMLBoolType flag(text);
    if (flag.HasCode(CXMLBoolType::kCodeNone))
        return messages.Problem(element,
                                    "The attribute \"flag\" on a constant element is an unsupported "
                                    "boolean type.  Valid types are ",
                                    CXMLBoolType::ValidForms());
    m_flag = flag.GetValue();
    if (!m_flag)
        return true;
    if (!ReadAttribute(element, "values", text))
        return messages.Problem(element,
                                    "Missing the required attribute \"values\" on a \"constant\" element.");
    m_values = std::make_unique<CXMLOperatorHandle>(CXMLOperatorSpec(text));
    return true;
}

void CXMLMFConstantObject::Describe(std::ostream& out) const
{
    if (m_flag)
        out << "constant ";
}

bool CXMLMFConstantObject::Accepts(const CXMLMFCallConstant& constant) const
{
    if (!m_constrained)
        return true;
    // Both ways are tested: a true flag refuses a non-constant, and a false flag refuses a
    // constant.
    if (m_flag != constant.IsConstant())
        return false;
    // Every value must pass, and one failure rejects the whole constant. Without an operator any
    // value fails. A text constant has no values, so the loop passes it on the flag alone.
    for (double value : constant.GetValues())
        if (m_values == nullptr || !m_values->TestReal(value))
            return false;
    return true;
}

std::string CXMLMFConstantObject::WantsText() const
{
    if (!m_flag)
        return "no constant";
    return "constant " + (m_values ? m_values->GetText() : std::string());
}

std::string CXMLMFConstantObject::ValueText(double value)
{
    // The shortest text that reads back as the same double, as Tcl gives it.
    char text[32];
    // 0.5 stops at one digit, 0.25 at two. Seventeen digits bring back any finite double, so the
    // loop needs no more; a NaN never compares equal and keeps its last text.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    return text;
}
