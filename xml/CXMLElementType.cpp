// Element type numbers and their tag names, by table lookup.
#include "xml/CXMLElementType.h"

#include "util/StringUtils.h"

namespace {

// Indexed by type number.
const char* const kNames[] = {"root",   "choice", "bool",      "integer",
                              "double", "string", "quantizer", "array"};
const int kCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);
const char kNone[] = "none";

}  // namespace

CXMLElementType::CXMLElementType(const char* name) : m_type(None)
{
    if (name == nullptr)
        return;
    for (int i = 0; i < kCount; ++i) {
        if (CompareStrings(name, kNames[i], false) == 0) {
            m_type = i;
            return;
        }
    }
}

const char* CXMLElementType::GetName() const
{
    if (m_type < 0 || m_type >= kCount)
        return kNone;
    return kNames[m_type];
}
