// The boolean typed value and its table of written forms.
#include "xml/CXMLBoolType.h"

#include "util/StringUtils.h"

#include <stdexcept>

namespace {

struct BoolForm {
    const char* text;
    bool value;
    int style;
};

// Indexed by code - 1; the order is also the order in which texts are tried.
const BoolForm kForms[] = {
    {"1", true, CXMLBoolType::kStyleDigit},
    {"0", false, CXMLBoolType::kStyleDigit},
    {"true", true, CXMLBoolType::kStyleTrueFalse},
    {"false", false, CXMLBoolType::kStyleTrueFalse},
    {"yes", true, CXMLBoolType::kStyleYesNo},
    {"no", false, CXMLBoolType::kStyleYesNo},
};
const int kFormCount = static_cast<int>(sizeof kForms / sizeof kForms[0]);

// Codes count from 1 while the table counts from 0, so with six forms 1 to 6 pass, and 0, 7 or a
// negative code must not reach kForms.
bool IsFormCode(int code)
{
    return code >= 1 && code <= kFormCount;
}

}  // namespace

CXMLBoolType::CXMLBoolType(int code)
{
    SetCode(code);
}

// The first matching form decides: "yes" is the fifth entry, so it gets code 5, value true and
// kStyleYesNo.
CXMLBoolType::CXMLBoolType(const std::string& text)
{
    for (int code = 1; code <= kFormCount; ++code) {
        if (CompareStrings(text, kForms[code - 1].text, true) == 0) {
            SetCode(code);
            return;
        }
    }
}

// An unlisted code is kept as given but reads as false with kStyleNone, so a code of 9 stays 9 in
// m_code.
void CXMLBoolType::SetCode(int code)
{
    m_code = code;
    if (IsFormCode(code)) {
        m_value = kForms[code - 1].value;
        m_style = kForms[code - 1].style;
    } else {
        m_value = false;
        m_style = kStyleNone;
    }
}

// Only the values count here: objects made from "1" and "yes" are equal. A null from AsBool makes
// the result false.
bool CXMLBoolType::Equals(const CXMLBaseType& other) const
{
    const CXMLBoolType* boolean = other.AsBool();
    return boolean != nullptr && boolean->m_value == m_value;
}

// Stricter than Equals, since codes are compared: an object made from "1" has code 1 and differs
// from the text "yes", code 5.
bool CXMLBoolType::operator==(const std::string& text) const
{
    return m_code == CXMLBoolType(text).m_code;
}

const char* CXMLBoolType::WrittenForm(int code)
{
    if (!IsFormCode(code))
        throw std::runtime_error("Invalid CXMLBoolType type");
    return kForms[code - 1].text;
}

// Unlike WrittenForm, this answers false for an unlisted code and does not throw; the range test
// must come first, as it guards the table read.
bool CXMLBoolType::IsTrueCode(int code)
{
    return IsFormCode(code) && kForms[code - 1].value;
}
