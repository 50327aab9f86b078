// The elements of a signature file: attribute look-up and the searches of
// the element objects.
#include "signature/CXMLMFElement.h"

#include <cstring>

CXMLMFElement::CXMLMFElement(std::string tag, Attributes attributes,
                             const CXMLSourceText::CMarkEnd& place, const CXMLMFElement* parent,
                             std::size_t index)
    : m_tag(std::move(tag)),
      m_type(CXMLMFElementType::FromName(m_tag)),
      m_attributes(std::move(attributes)),
      m_place(place),
      m_parent(parent),
      m_index(index)
{
}

bool CXMLMFElement::Attribute(const char* name, std::string& value) const
{
    if (name == nullptr)
        return false;
    for (const auto& attribute : m_attributes) {
        if (attribute.first == name) {
            value = attribute.second;
            return true;
        }
    }
    return false;
}

std::vector<const CXMLMFElement*> CXMLMFElement::Find(
    const CXMLMFElementType& type, const std::function<bool(const CXMLMFElement*)>& prune) const
{
    std::vector<const CXMLMFElement*> found;
    // Iterative, so that a deep file cannot exhaust the stack: the children
    // still to visit, last first.
    std::vector<const CXMLMFElement*> pending(m_children.rbegin(), m_children.rend());
    while (!pending.empty()) {
        const CXMLMFElement* element = pending.back();
        pending.pop_back();
        if (element->m_type == type)
            found.push_back(element);
        if (!prune(element))
            pending.insert(pending.end(), element->m_children.rbegin(), element->m_children.rend());
    }
    return found;
}

std::vector<const CXMLMFElement*> CXMLMFElement::FindAll(const CXMLMFElementType& type) const
{
    return Find(type, [](const CXMLMFElement*) { return false; });
}

std::vector<const CXMLMFElement*> CXMLMFElement::FindOwn(const CXMLMFElementType& type) const
{
    return Find(type, [](const CXMLMFElement* element) {
        const int code = element->GetType().GetCode();
        return code == CXMLMFElementType::kInput || code == CXMLMFElementType::kOutput;
    });
}

const CXMLMFElement& CXMLMFDocument::Open(std::string tag, CXMLMFElement::Attributes attributes,
                                          const CXMLSourceText::CMarkEnd& place)
{
    CXMLMFElement* parent = m_open.empty() ? nullptr : m_open.back();
    m_elements.emplace_back(std::move(tag), std::move(attributes), place, parent,
                            m_elements.size());
    CXMLMFElement* element = &m_elements.back();
    if (parent != nullptr)
        parent->m_children.push_back(element);
    m_open.push_back(element);
    return *element;
}

void CXMLMFDocument::Close()
{
    if (!m_open.empty())
        m_open.pop_back();
}
