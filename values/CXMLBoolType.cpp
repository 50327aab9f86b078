// The boolean typed value and its table of written forms.
#include "values/CXMLBoolType.h"

#include "util/StringUtils.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace {

struct BoolForm {
    const char* text;
    bool value;
    int style;
};

// Indexed by code - 1; the order is also the order in which texts are tried.
constexpr BoolForm kForms[] = {
    {"1", true, CXMLBoolType::kStyleDigit},
    {"0", false, CXMLBoolType::kStyleDigit},
    {"true", true, CXMLBoolType::kStyleTrueFalse},
    {"false", false, CXMLBoolType::kStyleTrueFalse},
    {"yes", true, CXMLBoolType::kStyleYesNo},
    {"no", false, CXMLBoolType::kStyleYesNo},
};
const int kFormCount = static_cast<int>(sizeof kForms / sizeof kForms[0]);

constexpr std::size_t LongestForm()
{
    std::size_t longest = 0;
    for (const BoolForm& form : kForms)
        longest = std::max(longest, std::char_traits<char>::length(form.text));
    return longest;
}
constexpr std::size_t kLongestForm = LongestForm();

// The code of the first form equal to the text ignoring letter case, else
// kCodeNone.
int FormCode(const char* text)
{
    for (int code = 1; code <= kFormCount; ++code)
        if (CompareStrings(text, kForms[code - 1].text, true) == 0)
            return code;
    return CXMLBoolType::kCodeNone;
}

bool IsFormCode(int code)
{
    return code >= 1 && code <= kFormCount;
}

}  // namespace

CXMLBoolType::CXMLBoolType(int code)
{
    SetCode(code);
}

CXMLBoolType::CXMLBoolType(const std::string& text)
{
    SetCode(FormCode(text.c_str()));
}

CXMLBoolType::CXMLBoolType(std::u16string_view text)
{
    // The text constructor reads up to the first zero. A text longer than
    // every form has a longer UTF-8 form too, and a unit past ASCII gives
    // only bytes above 0x7F, which no form has: neither can match. Any other
    // text is its own UTF-8 form, one byte a unit.
    text = text.substr(0, text.find(u'\0'));
    if (text.size() > kLongestForm)
        return;
    char utf8[kLongestForm + 1] = {};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] > 0x7F)
            return;
        utf8[i] = static_cast<char>(text[i]);
    }
    SetCode(FormCode(utf8));
}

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

bool CXMLBoolType::Equals(const CXMLBaseType& other) const
{
    const CXMLBoolType* boolean = other.AsBool();
    return boolean != nullptr && boolean->m_value == m_value;
}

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

bool CXMLBoolType::IsTrueCode(int code)
{
    return IsFormCode(code) && kForms[code - 1].value;
}
