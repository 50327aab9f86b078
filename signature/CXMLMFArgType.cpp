// The written forms of the argument types.
#include "signature/CXMLMFArgType.h"

#include "util/StringUtils.h"

#include <iterator>

namespace {

// Indexed by code.
const char* const kForms[] = {"is-any", "double", "gf", "complex", "struct", "fi", "string", "quantizer"};
const int kFormCount = static_cast<int>(std::size(kForms));

}  // namespace

CXMLMFArgType CXMLMFArgType::FromText(const std::string& text)
{
    // The index found is the code itself, so "gf" at index 2 gives kGf; the order of kForms must
    // follow the enum.
    for (int code = 0; code < kFormCount; ++code)
        if (CompareStrings(text, kForms[code]) == 0)
            return CXMLMFArgType(code);
    return CXMLMFArgType();
}

const char* CXMLMFArgType::GetText() const
{
    // kNone is -1, so without the lower bound it would read before the table.
    return m_code >= 0 && m_code < kFormCount ? kForms[m_code] : "none";
}
