// The elements of a signature file as the reader keeps them: tag, attributes
// (UTF-8), where the parser stood after the start tag, parent and children.
// The element objects read themselves from these; nothing of the parser's
// stays once the file is read.
#pragma once

#include "signature/CXMLMFElementType.h"
#include "xml/CXMLSourceText.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CXMLMFElement {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    CXMLMFElement(std::string tag, Attributes attributes, const CXMLSourceText::CMarkEnd& place,
                  const CXMLMFElement* parent, std::size_t index);

    const std::string& GetTag() const { return m_tag; }
    const CXMLMFElementType& GetType() const { return m_type; }
    const Attributes& GetAttributes() const { return m_attributes; }
    /// The value of the attribute named name exactly; false, with value
    /// untouched, when there is none.
    bool Attribute(const char* name, std::string& value) const;
    /// Null for the document element.
    const CXMLMFElement* GetParent() const { return m_parent; }
    const std::vector<const CXMLMFElement*>& GetChildren() const { return m_children; }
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

    std::string m_tag;
    CXMLMFElementType m_type;
    Attributes m_attributes;
    CXMLSourceText::CMarkEnd m_place;
    const CXMLMFElement* m_parent;
    std::vector<const CXMLMFElement*> m_children;
    std::size_t m_index;
};

/// The elements of one file, built in document order as the parser meets
/// them. Elements stay where they were made: pointers to them hold.
class CXMLMFDocument {
public:
    CXMLMFDocument() = default;
    CXMLMFDocument(const CXMLMFDocument&) = delete;
    CXMLMFDocument& operator=(const CXMLMFDocument&) = delete;

    /// A new element inside the one open last (the document element when
    /// none is open); it stays open until Close.
    const CXMLMFElement& Open(std::string tag, CXMLMFElement::Attributes attributes,
                              const CXMLSourceText::CMarkEnd& place);
    void Close();

    /// Null for a file without elements.
    const CXMLMFElement* GetRoot() const { return m_elements.empty() ? nullptr : &m_elements.front(); }
    std::size_t GetCount() const { return m_elements.size(); }
    const CXMLMFElement& GetElement(std::size_t index) const { return m_elements[index]; }

private:
    std::deque<CXMLMFElement> m_elements;
    std::vector<CXMLMFElement*> m_open;
};
