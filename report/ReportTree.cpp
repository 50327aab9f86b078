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

// Key lists looked through for one to share before a new one is made: a
// report that makes every row's keys anew costs a list per row, not a search
// through all of them.
constexpr std::size_t kKeySetsSearched = 16;

// Bytes the length prefix takes at seven bits each: 127 needs one, 128 needs two. It must agree
// with the loop in StoreText, which writes the prefix.
std::size_t PrefixSize(std::size_t length)
{
    std::size_t size = 1;
    while (length >= 0x80) {
        length >>= 7;
        ++size;
    }
    return size;
}

/// Writes length as ReadLength reads it; the byte after it.
char* PutLength(char* out, std::size_t length)
{
    while (length >= 0x80) {
        *out++ = static_cast<char>(0x80 | (length & 0x7F));
        length >>= 7;
    }
    *out++ = static_cast<char>(length);
    return out;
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
    // TakeBack lowers the count but keeps the blocks, so a new block is needed only when the count
    // reaches their full capacity.
    if (m_nodeCount == m_blocks.size() * kBlockNodes)
        m_blocks.emplace_back(new Node[kBlockNodes]);  // left uninitialised: each node is set here
    const NodeId id = static_cast<NodeId>(m_nodeCount++);
    Node& node = At(id);
    node.name = name;
    node.next = kNoNode;
    // For an element, a is the first child and b the last; AppendTextElement overwrites both.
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
    // Keeping the last child in b lets an append link its node without walking the siblings.
    p.b = child;
}

CReportTree::NodeId CReportTree::AppendElement(NodeId parent, NameId name)
{
    const NodeId child = NewNode(name);
    Link(parent, child);
    return child;
}

CReportTree::NodeId CReportTree::AppendPlaced(NodeId parent, std::uint32_t name,
                                              std::uint64_t place)
{
    const NodeId child = NewNode(name);
    Node& node = At(child);
    node.a = static_cast<std::uint32_t>(place >> 32);
    node.b = static_cast<std::uint32_t>(place);
    Link(parent, child);
    return child;
}

CReportTree::NodeId CReportTree::AppendTextElement(NodeId parent, NameId name,
                                                   std::string_view text)
{
    return AppendPlaced(parent, name | kTextFlag, StoreText(text));
}

std::uint64_t CReportTree::Reserve(std::size_t needed, char*& out)
{
    if (m_chunks.empty() || m_chunks.back().size - m_chunks.back().used < needed) {
        const std::size_t size = std::max(kChunkSize, needed);
        // Uninitialised: the system gives pages only as the texts reach them.
        m_chunks.push_back({std::unique_ptr<char[]>(new char[size]), size, 0});
    }
    Chunk& chunk = m_chunks.back();
    const std::uint64_t place =
        (static_cast<std::uint64_t>(m_chunks.size() - 1) << kOffsetBits) | chunk.used;
    out = chunk.bytes.get() + chunk.used;
    chunk.used += needed;
    return place;
}

std::uint64_t CReportTree::StoreText(std::string_view text)
{
    char* out;
    const std::uint64_t place = Reserve(PrefixSize(text.size()) + text.size(), out);
    out = PutLength(out, text.size());
    if (!text.empty())
        std::memcpy(out, text.data(), text.size());
    return place;
}

const char* CReportTree::PlaceOf(NodeId node) const
{
    const Node& n = At(node);
    const std::uint64_t place = (static_cast<std::uint64_t>(n.a) << 32) | n.b;
    const Chunk& chunk = m_chunks[place >> kOffsetBits];
    return chunk.bytes.get() + (place & ((std::uint64_t{1} << kOffsetBits) - 1));
}

std::string_view CReportTree::GetText(NodeId node) const
{
    assert(HoldsText(node));
    const char* in = PlaceOf(node);
    const std::size_t length = reporttree::ReadLength(in);
    return std::string_view(in, length);
}

CReportTree::KeySetId CReportTree::KeySet(const std::vector<NameId>& keys)
{
    // A table's rows mostly share one list, made last: look from the end.
    for (std::size_t i = m_keySets.size(); i-- > 0;) {
        const KeySetEntry& entry = m_keySets[i];
        if (entry.count == keys.size()
            && std::equal(keys.begin(), keys.end(), m_keySetNames.begin() + entry.offset))
            return static_cast<KeySetId>(i);
        if (m_keySets.size() - i >= kKeySetsSearched)
            break;
    }
    m_keySets.push_back({static_cast<std::uint32_t>(m_keySetNames.size()),
                         static_cast<std::uint32_t>(keys.size())});
    m_keySetNames.insert(m_keySetNames.end(), keys.begin(), keys.end());
    return static_cast<KeySetId>(m_keySets.size() - 1);
}

CReportTree::NodeId CReportTree::AppendRow(NodeId parent, NameId name, KeySetId keys,
                                           const std::string_view* values)
{
    const std::size_t count = m_keySets[keys].count;
    std::size_t needed = PrefixSize(keys);
    for (std::size_t i = 0; i < count; ++i)
        needed += PrefixSize(values[i].size()) + values[i].size();
    char* out;
    const std::uint64_t place = Reserve(needed, out);
    out = PutLength(out, keys);
    for (std::size_t i = 0; i < count; ++i) {
        out = PutLength(out, values[i].size());
        if (!values[i].empty())
            std::memcpy(out, values[i].data(), values[i].size());
        out += values[i].size();
    }
    return AppendPlaced(parent, name | kRowFlag, place);
}

CReportTree::KeySetId CReportTree::GetRowKeys(NodeId row) const
{
    assert(IsRow(row));
    const char* in = PlaceOf(row);
    return static_cast<KeySetId>(reporttree::ReadLength(in));
}

std::size_t CReportTree::GetTextBytes() const
{
    std::size_t bytes = 0;
    // Counts the length prefixes too, but not the unused ends of chunks.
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
    // Only the marked parent is relinked, so nodes added since the mark must lie under it. With
    // several marks, undo the newest first, as CXMLReport::TakeBack does.
    m_nodeCount = mark.nodes;
    Node& parent = At(mark.parent);
    parent.b = mark.lastChild;
    if (mark.lastChild == kNoNode)
        parent.a = kNoNode;
    else
        At(mark.lastChild).next = kNoNode;
    // Frees chunks begun since the mark; the one that was last then gets its old fill level back,
    // so its space is used again.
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
    // The view refers to m_nameBytes, which may move when a new name is added.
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
    // Offsets are kept in 32 bits, and an id shares its word with kTextFlag in a node.
    assert(m_nameBytes.size() + raw.size() + out.size() < 0xFFFFFFFFu
           && m_names.size() < kNameMask);
    NameEntry entry;
    entry.hash = hash;
    entry.rawOffset = static_cast<std::uint32_t>(m_nameBytes.size());
    entry.rawSize = static_cast<std::uint32_t>(raw.size());
    m_nameBytes.append(raw);
    // A name written just as it was given needs its bytes stored only once.
    if (out == raw) {
        entry.outOffset = entry.rawOffset;
    } else {
        entry.outOffset = static_cast<std::uint32_t>(m_nameBytes.size());
        m_nameBytes.append(out);
    }
    entry.outSize = static_cast<std::uint32_t>(out.size());
    m_names.push_back(entry);
    // Keeps the index at most half full: with 64 slots, the 33rd name makes it grow to 128.
    // Growing indexes every name, including the one just pushed, so only the other branch inserts
    // it.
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
    // Slots depend on the mask, so all names are placed anew, using their stored hashes.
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
