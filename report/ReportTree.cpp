#include "report/ReportTree.h"

#include "report/XMLNameRule.h"
#include "util/Utf8.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <functional>

namespace {

// Texts go into chunks of this size; a longer text gets a chunk of its own size.
constexpr std::size_t kChunkSize = std::size_t{1} << 20;
// A text's place: its chunk in the high bits, its offset in the low ones.
constexpr unsigned kOffsetBits = 40;

std::size_t PrefixSize(std::size_t length)
{
    std::size_t size = 1;
    while (length >= 0x80) {
        length >>= 7;
        ++size;
    }
    return size;
}

/// The checked UTF-16 form of a name as the DOM would hold it, and its UTF-8
/// form as it is written. No name holds a colon: a report declares no
/// namespace, and a namespace-aware reader refuses a file with a prefix it
/// cannot map (the DOM itself refused one only on the document element).
bool CheckedName(std::string_view name, std::string& out)
{
    std::u16string units;
    AppendUtf16(name, units);
    if (!IsUnprefixedXMLName(units))
        return false;
    out.clear();
    AppendUtf8(units.data(), units.size(), out);
    return true;
}

}  // namespace

bool CReportTree::IsRootName(std::string_view name)
{
    std::string out;
    return CheckedName(name, out);
}

CReportTree::CReportTree(std::string_view rootName)
{
    std::string out;
    const bool accepted = CheckedName(rootName, out);
    assert(accepted && "the caller checks the root name with IsRootName");
    (void)accepted;
    const NodeId root = NewNode(AddName(rootName, out, std::hash<std::string_view>{}(rootName)));
    assert(root == kRoot);
    (void)root;
}

CReportTree::NodeId CReportTree::NewNode(std::uint32_t name)
{
    if (m_nodeCount == m_blocks.size() * kBlockNodes)
        m_blocks.emplace_back(new Node[kBlockNodes]);  // left uninitialised: each node is set here
    const NodeId id = static_cast<NodeId>(m_nodeCount++);
    Node& node = At(id);
    node.name = name;
    node.next = kNoNode;
    node.a = kNoNode;
    node.b = kNoNode;
    return id;
}

void CReportTree::Link(NodeId parent, NodeId child)
{
    Node& p = At(parent);
    assert(!HoldsText(parent) && "an element holding text gets no children");
    if (p.a == kNoNode)
        p.a = child;
    else
        At(p.b).next = child;
    p.b = child;
}

CReportTree::NodeId CReportTree::AppendElement(NodeId parent, NameId name)
{
    const NodeId child = NewNode(name);
    Link(parent, child);
    return child;
}

CReportTree::NodeId CReportTree::AppendTextElement(NodeId parent, NameId name,
                                                   std::string_view text)
{
    const std::uint64_t place = StoreText(text);
    const NodeId child = NewNode(name | kTextFlag);
    Node& node = At(child);
    node.a = static_cast<std::uint32_t>(place >> 32);
    node.b = static_cast<std::uint32_t>(place);
    Link(parent, child);
    return child;
}

std::uint64_t CReportTree::StoreText(std::string_view text)
{
    const std::size_t needed = PrefixSize(text.size()) + text.size();
    if (m_chunks.empty() || m_chunks.back().size - m_chunks.back().used < needed) {
        const std::size_t size = std::max(kChunkSize, needed);
        // Uninitialised: the system gives pages only as the texts reach them.
        m_chunks.push_back({std::unique_ptr<char[]>(new char[size]), size, 0});
    }
    Chunk& chunk = m_chunks.back();
    const std::uint64_t place =
        (static_cast<std::uint64_t>(m_chunks.size() - 1) << kOffsetBits) | chunk.used;
    char* out = chunk.bytes.get() + chunk.used;
    std::size_t length = text.size();
    while (length >= 0x80) {
        *out++ = static_cast<char>(0x80 | (length & 0x7F));
        length >>= 7;
    }
    *out++ = static_cast<char>(length);
    if (!text.empty())
        std::memcpy(out, text.data(), text.size());
    chunk.used += needed;
    return place;
}

std::string_view CReportTree::GetText(NodeId node) const
{
    assert(HoldsText(node));
    const Node& n = At(node);
    const std::uint64_t place = (static_cast<std::uint64_t>(n.a) << 32) | n.b;
    const Chunk& chunk = m_chunks[place >> kOffsetBits];
    const char* in = chunk.bytes.get() + (place & ((std::uint64_t{1} << kOffsetBits) - 1));
    std::size_t length = 0;
    for (unsigned shift = 0;; shift += 7) {
        const unsigned char byte = static_cast<unsigned char>(*in++);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            break;
    }
    return std::string_view(in, length);
}

std::size_t CReportTree::GetTextBytes() const
{
    std::size_t bytes = 0;
    for (const Chunk& chunk : m_chunks)
        bytes += chunk.used;
    return bytes;
}

CReportTree::Mark CReportTree::MarkAt(NodeId parent) const
{
    return {parent, GetLastChild(parent), m_nodeCount, m_chunks.size(),
            m_chunks.empty() ? 0 : m_chunks.back().used};
}

void CReportTree::TakeBack(const Mark& mark)
{
    assert(mark.nodes <= m_nodeCount && mark.textChunks <= m_chunks.size());
    m_nodeCount = mark.nodes;
    Node& parent = At(mark.parent);
    parent.b = mark.lastChild;
    if (mark.lastChild == kNoNode)
        parent.a = kNoNode;
    else
        At(mark.lastChild).next = kNoNode;
    m_chunks.resize(mark.textChunks);
    if (!m_chunks.empty())
        m_chunks.back().used = mark.textUsed;
}

std::vector<CReportTree::NodeId> CReportTree::GetChildren(NodeId node) const
{
    std::vector<NodeId> children;
    for (NodeId child = GetFirstChild(node); child != kNoNode; child = GetNextSibling(child))
        children.push_back(child);
    return children;
}

std::string_view CReportTree::GetNameText(NameId name) const
{
    const NameEntry& entry = m_names[name];
    return std::string_view(m_nameBytes).substr(entry.outOffset, entry.outSize);
}

CReportTree::NameId CReportTree::Intern(std::string_view name)
{
    const std::uint64_t hash = std::hash<std::string_view>{}(name);
    if (!m_nameIndex.empty()) {
        const std::size_t mask = m_nameIndex.size() - 1;
        for (std::size_t slot = hash & mask; m_nameIndex[slot] != 0; slot = (slot + 1) & mask) {
            const NameEntry& entry = m_names[m_nameIndex[slot] - 1];
            if (entry.hash == hash && RawName(entry) == name)
                return m_nameIndex[slot] - 1;
        }
    }
    // A refused name is not kept: it is checked again if it comes again.
    std::string out;
    if (!CheckedName(name, out))
        return kRefusedName;
    return AddName(name, out, hash);
}

CReportTree::NameId CReportTree::AddName(std::string_view raw, const std::string& out,
                                         std::uint64_t hash)
{
    assert(m_nameBytes.size() + raw.size() + out.size() < 0xFFFFFFFFu
           && m_names.size() < kNameMask);
    NameEntry entry;
    entry.hash = hash;
    entry.rawOffset = static_cast<std::uint32_t>(m_nameBytes.size());
    entry.rawSize = static_cast<std::uint32_t>(raw.size());
    m_nameBytes.append(raw);
    if (out == raw) {
        entry.outOffset = entry.rawOffset;
    } else {
        entry.outOffset = static_cast<std::uint32_t>(m_nameBytes.size());
        m_nameBytes.append(out);
    }
    entry.outSize = static_cast<std::uint32_t>(out.size());
    m_names.push_back(entry);
    if (2 * m_names.size() > m_nameIndex.size())
        GrowNameIndex();
    else {
        const std::size_t mask = m_nameIndex.size() - 1;
        std::size_t slot = hash & mask;
        while (m_nameIndex[slot] != 0)
            slot = (slot + 1) & mask;
        m_nameIndex[slot] = static_cast<std::uint32_t>(m_names.size());
    }
    return static_cast<NameId>(m_names.size() - 1);
}

void CReportTree::GrowNameIndex()
{
    std::size_t size = m_nameIndex.empty() ? 64 : 2 * m_nameIndex.size();
    while (size < 2 * m_names.size())
        size *= 2;
    m_nameIndex.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        std::size_t slot = m_names[i].hash & mask;
        while (m_nameIndex[slot] != 0)
            slot = (slot + 1) & mask;
        m_nameIndex[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

bool CReportTree::SetRootAttribute(std::string_view name, std::string_view value)
{
    std::string out;
    if (!CheckedName(name, out))
        return false;
    // Names hold no surrogates, so the byte order of their UTF-8 is the
    // UTF-16 order the DOM keeps attributes in.
    auto at = std::lower_bound(m_attributes.begin(), m_attributes.end(), out,
                               [](const Attribute& a, const std::string& n) { return a.name < n; });
    if (at != m_attributes.end() && at->name == out)
        at->value.assign(value);
    else
        m_attributes.insert(at, Attribute{std::move(out), std::string(value)});
    return true;
}
