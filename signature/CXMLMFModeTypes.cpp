// Reading and writing the forms of the mode classes.
#include "signature/CXMLMFModeTypes.h"

#include "util/StringUtils.h"

#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

template <class Forms>
constexpr int FormCount()
{
    return static_cast<int>(std::size(Forms::kForms));
}

// The position in the table is the code, so the order of kForms must match the enum of its class.
// The -1 for an unknown text equals kInvalid.
template <class Forms>
int CodeOf(const std::string& text)
{
    for (int code = 0; code < FormCount<Forms>(); ++code)
        if (CompareStrings(text, Forms::kForms[code]) == 0)
            return code;
    return -1;
}

}  // namespace

template <class Forms>
CXMLModeType<Forms> CXMLModeType<Forms>::FromText(const std::string& text)
{
    return CXMLModeType(CodeOf<Forms>(text));
}

template <class Forms>
CXMLModeType<Forms> CXMLModeType<Forms>::FromModeList(const std::string& text)
{
    const std::vector<std::string> fields = SplitString(text, ",");
    int code = kInvalid;
    std::size_t found = 0;
    for (const std::string& field : fields) {
        code = CodeOf<Forms>(field);
        if (code != kInvalid)
            ++found;
    }
    // For the overflow mode, "wrap,saturate" finds both forms and gives is-any, while "wrap"
    // followed by an unknown second form is invalid.
    if (fields.size() == 2)
        return CXMLModeType(found == 2 ? static_cast<int>(Forms::kAny) : kInvalid);
    // One field, or three and more: what the last field said.
    return CXMLModeType(code);
}

template <class Forms>
bool CXMLModeType<Forms>::HasText() const
{
    return m_code >= 0 && m_code < FormCount<Forms>();
}

template <class Forms>
const char* CXMLModeType<Forms>::GetText() const
{
    // The check must precede the lookup, since a shape type starts at -1 and would index before
    // the table.
    if (!HasText())
        throw std::runtime_error(Forms::kError);
    return Forms::kForms[m_code];
}

// The member templates are defined only in this file, so a new mode class needs a line here and a
// matching extern declaration in the header.
template class CXMLModeType<CXMLQuantizeSignForms>;
template class CXMLModeType<CXMLQuantizeOverflowForms>;
template class CXMLModeType<CXMLQuantizeRoundForms>;
template class CXMLModeType<CXMLShapeForms>;
