// Function elements of an application-library file become entries as the
// parser hands the file on. What the file's document would have given is
// followed exactly: an element's first child node is its first text (the
// characters up to the next comment, processing instruction, CDATA section
// or tag, entity references read through), its first CDATA section, comment
// or processing instruction, or an element, which holds no value.
#include "ondemand/CXMLTSLReader.h"

#include "util/StringUtils.h"
#include "util/Utf8.h"

#include <xercesc/sax2/Attributes.hpp>

#include <cassert>

using namespace xercesc;

namespace {

const char kRootName[] = "root";
const XMLCh kPrettyName[] = u"prettyName";
const XMLCh kDll[] = u"dll";
const XMLCh kXmlFile[] = u"xmlfile";

}  // namespace

const char* const CXMLTSLReader::kFunctionAttributes[3] = {"prettyName", "dll", "xmlfile"};

CXMLTSLReader::CXMLTSLReader(const char* path) : CXMLStreamReader(path) {}

CXMLTSLReader::~CXMLTSLReader() = default;

void CXMLTSLReader::Read()
{
    if (m_read)
        return;
    m_read = true;
    Parse();
    // A parse that stopped, or a file the parser reported, yields nothing.
    if (GetLoadOutcome() != TLoadOutcome::Loaded) {
        m_entries = {};
        m_aliases = {};
        m_texts = {};
    }
    m_open = {};
    m_firstText = {};
}

void CXMLTSLReader::Opened(std::size_t fileSize)
{
    // The texts kept are at most the file's unless entities expand them;
    // room the texts do not reach costs no memory.
    m_texts.reserve(fileSize);
}

OnDemandFunctionEntry CXMLTSLReader::GetEntry(std::size_t index) const
{
    const CEntry& entry = m_entries[index];
    OnDemandFunctionEntry out;
    std::string* const fields[4] = {&out.name, &out.prettyName, &out.dll, &out.xmlfile};
    std::size_t offset = entry.offset;
    for (int i = 0; i < 4; ++i) {
        fields[i]->assign(TextAt(offset, entry.sizes[i]));
        offset += entry.sizes[i];
    }
    for (std::uint32_t alias = entry.firstAlias; alias != kNone; alias = m_aliases[alias].next)
        out.aliases.emplace_back(TextAt(m_aliases[alias].offset, m_aliases[alias].size));
    return out;
}

std::size_t CXMLTSLReader::KeepUtf16(const XMLCh* text, std::size_t length)
{
    const std::size_t offset = m_texts.size();
    AppendUtf8(text, length, m_texts);
    return m_texts.size() - offset;
}

void CXMLTSLReader::GiveAlias(const XMLCh* value, std::size_t length)
{
    m_first = TFirst::None;
    m_alias.clear();
    AppendUtf8(value, length, m_alias);
    CEntry& entry = m_entries[m_aliasOf];
    // The function's own name is no further name of it.
    if (m_alias == TextAt(entry.offset, entry.sizes[0]))
        return;
    ToLowerInPlace(m_alias);
    const std::uint32_t index = static_cast<std::uint32_t>(m_aliases.size());
    m_aliases.push_back({m_texts.size(), static_cast<std::uint32_t>(m_alias.size()), kNone});
    m_texts.append(m_alias);
    if (entry.firstAlias == kNone)
        entry.firstAlias = index;
    else
        m_aliases[entry.lastAlias].next = index;
    entry.lastAlias = index;
}

void CXMLTSLReader::StartElement(const XMLCh* tag, const Attributes& attributes,
                                 const CXMLSourceText::CMarkEnd& place)
{
    // A text first child ends at this tag; an element first holds no value.
    if (m_first == TFirst::Text)
        GiveAlias(m_firstText.data(), m_firstText.size());
    else if (m_first == TFirst::Waiting)
        GiveNoAlias();

    if (m_hiddenDepth > 0 || (!m_open.empty() && m_open.back().kind == TKind::Hidden)) {
        ++m_hiddenDepth;
        PassedOver(tag, attributes, place, &m_hiddenBy);
        return;
    }
    // Every element child of a function offers it the value of its first
    // child node, whatever the child is itself.
    if (!m_open.empty() && m_open.back().kind == TKind::Function) {
        m_first = TFirst::Waiting;
        m_aliasOf = m_open.back().entry;
    }

    const std::string name = ToUtf8(tag);
    if (name == kRootName) {
        m_open.push_back({TKind::PassedThrough, kNone});
        return;
    }
    const XMLCh* values[3] = {attributes.getValue(kPrettyName), attributes.getValue(kDll),
                              attributes.getValue(kXmlFile)};
    for (const XMLCh* value : values) {
        if (value == nullptr) {
            m_open.push_back({TKind::Hidden, kNone});
            m_hiddenBy = name;
            PassedOver(tag, attributes, place, nullptr);
            return;
        }
    }
    CEntry entry;
    entry.offset = m_texts.size();
    entry.sizes[0] = name.size();
    m_texts.append(name);
    for (int i = 0; i < 3; ++i)
        entry.sizes[i + 1] = KeepUtf16(values[i], std::char_traits<XMLCh>::length(values[i]));
    entry.firstAlias = entry.lastAlias = kNone;
    m_open.push_back({TKind::Function, static_cast<std::uint32_t>(m_entries.size())});
    m_entries.push_back(entry);
}

void CXMLTSLReader::EndElement()
{
    if (m_first == TFirst::Text)
        GiveAlias(m_firstText.data(), m_firstText.size());
    else if (m_first == TFirst::Waiting)
        GiveNoAlias();  // an empty element
    if (m_hiddenDepth > 0) {
        --m_hiddenDepth;
        return;
    }
    assert(!m_open.empty() && "an end for every start");
    m_open.pop_back();
}

void CXMLTSLReader::Characters(const XMLCh* text, std::size_t length)
{
    switch (m_first) {
    case TFirst::None:
        return;
    case TFirst::Waiting:
        m_first = TFirst::Text;
        m_firstText.assign(text, length);
        return;
    case TFirst::Text:
    case TFirst::CData:
        m_firstText.append(text, length);
        return;
    }
}

void CXMLTSLReader::Comment(const XMLCh* text, std::size_t length)
{
    if (m_first == TFirst::Waiting)
        GiveAlias(text, length);
    else if (m_first == TFirst::Text)
        GiveAlias(m_firstText.data(), m_firstText.size());
}

void CXMLTSLReader::ProcessingInstruction(const XMLCh* data)
{
    if (m_first == TFirst::Waiting)
        GiveAlias(data, data != nullptr ? std::char_traits<XMLCh>::length(data) : 0);
    else if (m_first == TFirst::Text)
        GiveAlias(m_firstText.data(), m_firstText.size());
}

void CXMLTSLReader::StartCDATA()
{
    if (m_first == TFirst::Waiting) {
        m_first = TFirst::CData;
        m_firstText.clear();
    } else if (m_first == TFirst::Text) {
        GiveAlias(m_firstText.data(), m_firstText.size());
    }
}

void CXMLTSLReader::EndCDATA()
{
    if (m_first == TFirst::CData)
        GiveAlias(m_firstText.data(), m_firstText.size());
}
