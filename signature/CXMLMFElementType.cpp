// The tags of a signature file's elements.
#include "signature/CXMLMFElementType.h"

#include "util/StringUtils.h"

#include <iterator>

namespace {

// Indexed by code, in both widths: tags are typed where the parser holds them.
const char* const kNames[] = {"function", "instance", "input",    "output",
                              "struct",   "shape",    "constant", "quantizer"};
// The position in both tables is the enum code in the header: kShape is 5, so "shape" stands
// sixth. A new tag needs the same position in each table; the assertion below compares only their
// lengths.
const char16_t* const kTags[] = {u"function", u"instance", u"input",    u"output",
                                 u"struct",   u"shape",    u"constant", u"quantizer"};
const int kNameCount = static_cast<int>(std::size(kNames));
static_assert(std::size(kNames) == std::size(kTags), "one tag per name");

}  // namespace

CXMLMFElementType CXMLMFElementType::FromName(std::string_view name)
{
    for (int code = 0; code < kNameCount; ++code)
        if (name == kNames[code])
            return CXMLMFElementType(code);
    return CXMLMFElementType();
}

CXMLMFElementType CXMLMFElementType::FromTag(const char16_t* tag)
{
    if (tag == nullptr)
        return CXMLMFElementType();
    for (int code = 0; code < kNameCount; ++code)
        if (CompareStrings(tag, kTags[code]) == 0)
            return CXMLMFElementType(code);
    return CXMLMFElementType();
}

const char* CXMLMFElementType::GetName() const
{
    // The constructor takes any int, and kNone is -1, so the code is checked against both ends
    // before it indexes the table.
    return m_code >= 0 && m_code < kNameCount ? kNames[m_code] : "none";
}
