// Double ranges: parsing and comparison.
#include "values/CXMLFloatType.h"

#include "util/StringUtils.h"
#include "values/CXMLIntegerType.h"

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool ConvertDouble(std::string_view field, double& value)
{
    // The shape test must come first, since atof reports no failure and would read "abc" as 0. It
    // also refuses exponents such as "1e5".
    if (!IsDecimalText(field))
        return false;
    const std::string terminated(field);  // atof needs the zero at the end
    value = std::atof(terminated.c_str());  // "1.2.3" reads as 1.2, a lone "-" or "." as 0
    return true;
}

}  // namespace

bool CXMLFloatType::Equals(const CXMLBaseType& other) const
{
    if (const CXMLFloatType* real = other.AsFloat())
        return m_values == real->m_values;
    if (const CXMLIntegerType* integer = other.AsInteger()) {
        const std::vector<int>& values = integer->GetValues();
        if (values.size() != m_values.size())
            return false;
        for (size_t i = 0; i < values.size(); ++i) {
            // Every 32-bit int converts to double exactly, so "1:5" read by either type holds 1,
            // 1, 5 and compares equal.
            if (static_cast<double>(values[i]) != m_values[i])
                return false;
        }
        return true;
    }
    return false;
}

int CXMLFloatType::Parse(const std::string& text)
{
    // A lone "2.5" returns kParseOk without reaching ConvertDouble, so the status alone does not
    // show that values were stored.
    return ParseRange(text, m_values, 1.0, false, ConvertDouble);
}
