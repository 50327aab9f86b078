// A report's document as the report manager builds it: a tree that only
// grows and is only written, so it is kept compact. Elements are 16-byte
// nodes in blocks, linked by index; each distinct name is checked and kept
// once; texts are kept once, as given, in large chunks.
#pragma once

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
    NodeId GetFirstChild(NodeId node) const { return HoldsText(node) ? kNoNode : At(node).a; }
    NodeId GetLastChild(NodeId node) const { return HoldsText(node) ? kNoNode : At(node).b; }
    NodeId GetNextSibling(NodeId node) const { return At(node).next; }
    std::vector<NodeId> GetChildren(NodeId node) const;

    /// Every node held, also the ones no longer reached (none: nodes are
    /// only taken back from the end).
    std::size_t GetNodeCount() const { return m_nodeCount; }
    std::size_t GetNameCount() const { return m_names.size(); }
    /// The bytes the texts take, with their length prefixes.
    std::size_t GetTextBytes() const;

private:
    // 16 bytes: an element holding text keeps the text's place in a and b.
    struct Node {
        std::uint32_t name;  // NameId, and kTextFlag
        std::uint32_t next;
        std::uint32_t a;  // first child, or the text place's high half
        std::uint32_t b;  // last child, or its low half
    };
    static constexpr std::uint32_t kTextFlag = 0x80000000u;
    static constexpr std::uint32_t kNameMask = 0x7FFFFFFFu;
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
    NodeId NewNode(std::uint32_t name);
    void Link(NodeId parent, NodeId child);
    std::uint64_t StoreText(std::string_view text);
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
};
