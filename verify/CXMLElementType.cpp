// Element type numbers and their tag names, by table lookup.
#include "verify/CXMLElementType.h"

#include "util/StringUtils.h"

namespace {

// Indexed by type number.
const char* const kNames[] = {"root",   "choice", "bool",      "integer",
                              "double", "string", "quantizer", "array"};
const int kCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);
const char kNone[] = "none";

// The names again, as the DOM writes them; indexed by type number.
const char16_t* const kTags[] = {u"root",   u"choice", u"bool",      u"integer",
                                 u"double", u"string", u"quantizer", u"array"};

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

CXMLElementType CXMLElementType::FromTag(const char16_t* tag)
{
    if (tag == nullptr)
        return CXMLElementType(None);
    // No two names share their first letter: a tag is compared in full only
    // with the one name it could be.
    auto TagEquals = [](const char16_t* tag, const char16_t* name) {
        return CompareStrings(tag, name, false) == 0;
    };
    switch (tag[0]) {
    case u'r': return CXMLElementType(TagEquals(tag, kTags[Root]) ? Root : None);
    case u'c': return CXMLElementType(TagEquals(tag, kTags[Choice]) ? Choice : None);
    case u'b': return CXMLElementType(TagEquals(tag, kTags[Bool]) ? Bool : None);
    case u'i': return CXMLElementType(TagEquals(tag, kTags[Integer]) ? Integer : None);
    case u'd': return CXMLElementType(TagEquals(tag, kTags[Double]) ? Double : None);
    case u's': return CXMLElementType(TagEquals(tag, kTags[String]) ? String : None);
    case u'q': return CXMLElementType(TagEquals(tag, kTags[Quantizer]) ? Quantizer : None);
    case u'a': return CXMLElementType(TagEquals(tag, kTags[Array]) ? Array : None);
    default: return CXMLElementType(None);
    }
}
