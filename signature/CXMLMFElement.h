// The elements of a signature file as the reader keeps them: tag, attributes
// (UTF-8), where the parser stood after the start tag, parent and children.
// The element objects read themselves from these; nothing of the parser's
// stays once the file is read. A file holds tens of thousands of elements,
// so the document keeps their texts in blocks of its own and links them by
// pointer: reading one costs few allocations.
#pragma once

#include "signature/CXMLMFElementType.h"
#include "xml/CXMLSourceText.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CXMLMFDocument;

class CXMLMFElement {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    std::string_view GetTag() const { return m_tag; }
    const CXMLMFElementType& GetType() const { return m_type; }
    /// The attributes in the order written (a copy, for tests and tools).
    Attributes GetAttributes() const;
    /// The value of the attribute named name exactly; false, with value
    /// untouched, when there is none.
    bool Attribute(const char* name, std::string& value) const;
    /// Null for the document element.
    const CXMLMFElement* GetParent() const { return m_parent; }
    /// The elements directly inside, in order (a copy).
    std::vector<const CXMLMFElement*> GetChildren() const;
    /// Where the parser stood just after the start tag (or the reference of
    /// the entity the element came from).
    const CXMLSourceText::CMarkEnd& GetPlace() const { return m_place; }
    /// The element's number in document order, from 0.
    std::size_t GetIndex() const { return m_index; }

    /// Whether the parent is an element of that type; false without one.
    bool IsParentOfType(const CXMLMFElementType& type) const
    {
        return m_parent != nullptr && m_parent->GetType() == type;
    }

    /// Calls visit(element) for every element below this one, in document
    /// order; where it answers false, what that element holds is passed over.
    /// Walks the links: no stack, whatever the depth.
    template <class Visit> void ForEachBelow(Visit&& visit) const
    {
        const CXMLMFElement* node = m_firstChild;
        while (node != nullptr) {
            if (visit(node) && node->m_firstChild != nullptr) {
                node = node->m_firstChild;
                continue;
            }
            while (node != this && node->m_nextSibling == nullptr)
                node = node->m_parent;
            if (node == this)
                return;
            node = node->m_nextSibling;
        }
    }

    /// Every element of type below this one at any depth, in document order.
    std::vector<const CXMLMFElement*> FindAll(const CXMLMFElementType& type) const;
    /// The same, without looking inside the elements for which prune answers
    /// true (they may still be found themselves).
    std::vector<const CXMLMFElement*> Find(
        const CXMLMFElementType& type, const std::function<bool(const CXMLMFElement*)>& prune) const;
    /// Find, not looking inside argument ("input" or "output") elements:
    /// what they hold is theirs, as the fields of a struct are.
    std::vector<const CXMLMFElement*> FindOwn(const CXMLMFElementType& type) const;

private:
    friend class CXMLMFDocument;

    struct CAttribute {
        std::string_view name;
        std::string_view value;
    };

    std::string_view m_tag;
    CXMLMFElementType m_type;
    CXMLSourceText::CMarkEnd m_place;
    const CXMLMFDocument* m_document = nullptr;
    CXMLMFElement* m_parent = nullptr;
    CXMLMFElement* m_firstChild = nullptr;
    CXMLMFElement* m_lastChild = nullptr;
    CXMLMFElement* m_nextSibling = nullptr;
    const CAttribute* m_attributes = nullptr;  // in the document's blocks
    std::size_t m_attributeCount = 0;
    std::size_t m_index = 0;
};

/// The elements of one file, built in document order as the parser meets
/// them. Elements and their texts stay where they were made: pointers to
/// them hold while the document lives.
class CXMLMFDocument {
public:
    CXMLMFDocument() = default;
    CXMLMFDocument(const CXMLMFDocument&) = delete;
    CXMLMFDocument& operator=(const CXMLMFDocument&) = delete;

    using TextPairs = std::vector<std::pair<std::string_view, std::string_view>>;

    /// A new element inside the one open last (the document element when
    /// none is open); it stays open until Close. attributes are name, value
    /// pairs, copied.
    const CXMLMFElement& Open(std::string_view tag, const TextPairs& attributes,
                              const CXMLSourceText::CMarkEnd& place);
    void Close();

    /// Null for a file without elements.
    const CXMLMFElement* GetRoot() const { return m_count == 0 ? nullptr : &GetElement(0); }
    std::size_t GetCount() const { return m_count; }
    const CXMLMFElement& GetElement(std::size_t index) const
    {
        return m_blocks[index / kBlockElements][index % kBlockElements];
    }

private:
    friend class CXMLMFElement;

    // Blocks below the size at which the allocator maps fresh pages for
    // each: a file read after another reuses the memory the first gave back.
    static constexpr std::size_t kBlockElements = 256;
    static constexpr std::size_t kBlockAttributes = 1024;
    static constexpr std::size_t kTextBlock = 16 * 1024;

    /// A copy of text in the text blocks.
    std::string_view Keep(std::string_view text);
    /// Room for count attributes side by side.
    CXMLMFElement::CAttribute* Attributes(std::size_t count);

    std::vector<std::unique_ptr<CXMLMFElement[]>> m_blocks;
    std::size_t m_count = 0;
    std::vector<std::unique_ptr<CXMLMFElement::CAttribute[]>> m_attributeBlocks;
    std::size_t m_attributesLeft = 0;  // room in the last attribute block
    std::vector<std::unique_ptr<char[]>> m_texts;
    std::size_t m_textLeft = 0;  // room in the last text block
    CXMLMFElement* m_open = nullptr;  // the element open last
};
