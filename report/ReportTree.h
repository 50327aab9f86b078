// A report's document as the report manager builds it: a tree that only
// grows and is only written, so it is kept compact. Elements are 16-byte
// nodes in blocks, linked by index; each distinct name is checked and kept
// once; texts are kept once, as given, in large chunks. A table's row is one
// node and one record: its values back to back, and the list of its keys,
// which every row of the same keys shares.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CReportTree {
public:
    using NodeId = std::uint32_t;
    using NameId = std::uint32_t;
    using KeySetId = std::uint32_t;
    static constexpr NodeId kNoNode = 0xFFFFFFFFu;
    static constexpr NameId kRefusedName = 0xFFFFFFFFu;
    static constexpr NodeId kRoot = 0;

    /// True when name (UTF-8, as Tcl gives it) may name a document element.
    static bool IsRootName(std::string_view name);

    /// A tree holding only its document element; rootName must pass IsRootName.
    explicit CReportTree(std::string_view rootName);
    CReportTree(const CReportTree&) = delete;
    CReportTree& operator=(const CReportTree&) = delete;

    /// The id of an element or attribute name, checked and kept the first
    /// time it is seen; kRefusedName for a name the XML name rule refuses.
    NameId Intern(std::string_view name);

    /// Appends an element without children as the last child of parent, an
    /// element without text.
    NodeId AppendElement(NodeId parent, NameId name);
    /// Appends an element whose one child is the text node holding text.
    NodeId AppendTextElement(NodeId parent, NameId name, std::string_view text);

    /// The id of the list of key names (each from Intern), kept once
    /// however many rows use it.
    KeySetId KeySet(const std::vector<NameId>& keys);
    /// Appends a row: an element named name whose children are, for each
    /// key of keys, an element of that name holding the value at the same
    /// position; values holds one text per key. The row is one node.
    NodeId AppendRow(NodeId parent, NameId name, KeySetId keys,
                     const std::string_view* values);

    /// Where the children of one element stand, to take back what is
    /// appended below it later.
    struct Mark {
        NodeId parent;
        NodeId lastChild;
        std::size_t nodes;
        std::size_t textChunks;
        std::size_t textUsed;
    };
    Mark MarkAt(NodeId parent) const;
    /// Removes everything appended since mark was taken; it must all lie
    /// below mark's element, and later marks are taken back first.
    void TakeBack(const Mark& mark);

    /// Sets the document element's attribute, replacing one of the same name.
    /// False for a name the XML name rule refuses; nothing changes then.
    bool SetRootAttribute(std::string_view name, std::string_view value);

    // Reading, for the writer and for tests.
    struct Attribute {
        std::string name;   // as written
        std::string value;  // as given
    };
    /// In the order they are written: by name, in UTF-16 order.
    const std::vector<Attribute>& GetRootAttributes() const { return m_attributes; }
    NameId GetName(NodeId node) const { return At(node).name & kNameMask; }
    /// The name as it is written: UTF-8 of the checked UTF-16 form.
    std::string_view GetNameText(NameId name) const;
    std::string_view GetNameOf(NodeId node) const { return GetNameText(GetName(node)); }
    bool HoldsText(NodeId node) const { return (At(node).name & kTextFlag) != 0; }
    /// The text of an element that holds one, as given.
    std::string_view GetText(NodeId node) const;
    /// A row (every child of a table) holds its items in its record, not as
    /// nodes: it has no child nodes, and ForEachRowItem reads them. A walk
    /// of the tree reads a row so, as the writer does.
    bool IsRow(NodeId node) const { return (At(node).name & kRowFlag) != 0; }
    KeySetId GetRowKeys(NodeId row) const;
    std::size_t GetKeySetSize(KeySetId keys) const { return m_keySets[keys].count; }
    NameId GetKeySetName(KeySetId keys, std::size_t i) const
    {
        return m_keySetNames[m_keySets[keys].offset + i];
    }
    /// Calls visit(NameId key, std::string_view text) for each item of the
    /// row, in order.
    template <class Visit>
    void ForEachRowItem(NodeId row, Visit&& visit) const;
    NodeId GetFirstChild(NodeId node) const { return HoldsNodes(node) ? At(node).a : kNoNode; }
    NodeId GetLastChild(NodeId node) const { return HoldsNodes(node) ? At(node).b : kNoNode; }
    NodeId GetNextSibling(NodeId node) const { return At(node).next; }
    std::vector<NodeId> GetChildren(NodeId node) const;

    /// Every node held, also the ones no longer reached (none: nodes are
    /// only taken back from the end).
    std::size_t GetNodeCount() const { return m_nodeCount; }
    std::size_t GetNameCount() const { return m_names.size(); }
    /// The bytes the texts take, with their length prefixes.
    std::size_t GetTextBytes() const;

private:
    // 16 bytes: an element holding text keeps the text's place in a and b,
    // a row its record's.
    struct Node {
        std::uint32_t name;  // NameId, and kTextFlag or kRowFlag
        std::uint32_t next;
        std::uint32_t a;  // first child, or the place's high half
        std::uint32_t b;  // last child, or its low half
    };
    static constexpr std::uint32_t kTextFlag = 0x80000000u;
    static constexpr std::uint32_t kRowFlag = 0x40000000u;
    static constexpr std::uint32_t kNameMask = 0x3FFFFFFFu;
    static constexpr unsigned kBlockShift = 16;
    static constexpr std::size_t kBlockNodes = std::size_t{1} << kBlockShift;

    struct Chunk {
        std::unique_ptr<char[]> bytes;
        std::size_t size;
        std::size_t used;
    };

    struct NameEntry {
        std::uint32_t rawOffset;  // the text as given, for lookups
        std::uint32_t rawSize;
        std::uint32_t outOffset;  // the text as written
        std::uint32_t outSize;
        std::uint64_t hash;
    };

    Node& At(NodeId node) { return m_blocks[node >> kBlockShift][node & (kBlockNodes - 1)]; }
    const Node& At(NodeId node) const
    {
        return m_blocks[node >> kBlockShift][node & (kBlockNodes - 1)];
    }
    bool HoldsNodes(NodeId node) const { return (At(node).name & ~kNameMask) == 0; }
    NodeId NewNode(std::uint32_t name);
    void Link(NodeId parent, NodeId child);
    NodeId AppendPlaced(NodeId parent, std::uint32_t name, std::uint64_t place);
    /// Room for needed bytes at the end of the texts; its place.
    std::uint64_t Reserve(std::size_t needed, char*& out);
    std::uint64_t StoreText(std::string_view text);
    const char* PlaceOf(NodeId node) const;
    NameId AddName(std::string_view raw, const std::string& out, std::uint64_t hash);
    std::string_view RawName(const NameEntry& entry) const
    {
        return std::string_view(m_nameBytes).substr(entry.rawOffset, entry.rawSize);
    }
    void GrowNameIndex();

    std::vector<std::unique_ptr<Node[]>> m_blocks;
    std::size_t m_nodeCount = 0;
    std::vector<Chunk> m_chunks;
    std::vector<NameEntry> m_names;
    std::string m_nameBytes;
    // Open addressing over m_names: index + 1, 0 for a free slot.
    std::vector<std::uint32_t> m_nameIndex;
    std::vector<Attribute> m_attributes;

    struct KeySetEntry {
        std::uint32_t offset;  // in m_keySetNames
        std::uint32_t count;
    };
    std::vector<KeySetEntry> m_keySets;
    std::vector<NameId> m_keySetNames;
};

namespace reporttree {
/// Reads a length written before a text: seven bits a byte, low first.
inline std::size_t ReadLength(const char*& in)
{
    std::size_t length = 0;
    for (unsigned shift = 0;; shift += 7) {
        const unsigned char byte = static_cast<unsigned char>(*in++);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return length;
    }
}
}  // namespace reporttree

template <class Visit>
void CReportTree::ForEachRowItem(NodeId row, Visit&& visit) const
{
    assert(IsRow(row) && "only a row has a record");
    const char* in = PlaceOf(row);
    const KeySetEntry& keys = m_keySets[reporttree::ReadLength(in)];
    for (std::uint32_t i = 0; i < keys.count; ++i) {
        const std::size_t length = reporttree::ReadLength(in);
        visit(m_keySetNames[keys.offset + i], std::string_view(in, length));
        in += length;
    }
}
