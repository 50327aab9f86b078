// The elements of a signature file: attribute look-up, the searches of the
// element objects, and the document's blocks.
#include "signature/CXMLMFElement.h"

#include <cstring>

CXMLMFElement::Attributes CXMLMFElement::GetAttributes() const
{
    Attributes attributes;
    for (std::size_t i = 0; i < m_attributeCount; ++i) {
        const CAttribute& attribute = m_attributes[i];
        attributes.emplace_back(std::string(attribute.name), std::string(attribute.value));
    }
    return attributes;
}

bool CXMLMFElement::Attribute(const char* name, std::string& value) const
{
    if (name == nullptr || m_attributeCount == 0)
        return false;
    const std::string_view wanted(name);
    const CAttribute* attribute = m_attributes;
    for (std::size_t i = 0; i < m_attributeCount; ++i, ++attribute) {
        if (attribute->name == wanted) {
            value.assign(attribute->value.data(), attribute->value.size());
            return true;
        }
    }
    return false;
}

std::vector<const CXMLMFElement*> CXMLMFElement::GetChildren() const
{
    std::vector<const CXMLMFElement*> children;
    for (const CXMLMFElement* child = m_firstChild; child != nullptr; child = child->m_nextSibling)
        children.push_back(child);
    return children;
}

std::vector<const CXMLMFElement*> CXMLMFElement::Find(
    const CXMLMFElementType& type, const std::function<bool(const CXMLMFElement*)>& prune) const
{
    std::vector<const CXMLMFElement*> found;
    ForEachBelow([&](const CXMLMFElement* element) {
        if (element->m_type == type)
            found.push_back(element);
        return !prune(element);
    });
    return found;
}

std::vector<const CXMLMFElement*> CXMLMFElement::FindAll(const CXMLMFElementType& type) const
{
    std::vector<const CXMLMFElement*> found;
    ForEachBelow([&](const CXMLMFElement* element) {
        if (element->m_type == type)
            found.push_back(element);
        return true;
    });
    return found;
}

std::vector<const CXMLMFElement*> CXMLMFElement::FindOwn(const CXMLMFElementType& type) const
{
    std::vector<const CXMLMFElement*> found;
    ForEachBelow([&](const CXMLMFElement* element) {
        if (element->m_type == type)
            found.push_back(element);
        const int code = element->GetType().GetCode();
        return code != CXMLMFElementType::kInput && code != CXMLMFElementType::kOutput;
    });
    return found;
}

std::string_view CXMLMFDocument::Keep(std::string_view text)
{
    if (text.empty())
        return std::string_view();
    if (text.size() > kTextBlock / 4) {
        // A long text has a block of its own, and the current one goes on.
        std::unique_ptr<char[]> block(new char[text.size()]);
        std::memcpy(block.get(), text.data(), text.size());
        const std::string_view kept(block.get(), text.size());
        m_texts.insert(m_texts.end() - (m_texts.empty() ? 0 : 1), std::move(block));
        return kept;
    }
    if (text.size() > m_textLeft) {
        m_texts.emplace_back(new char[kTextBlock]);
        m_textLeft = kTextBlock;
    }
    char* at = m_texts.back().get() + (kTextBlock - m_textLeft);
    std::memcpy(at, text.data(), text.size());
    m_textLeft -= text.size();
    return std::string_view(at, text.size());
}

CXMLMFElement::CAttribute* CXMLMFDocument::Attributes(std::size_t count)
{
    if (count == 0)
        return nullptr;
    if (count > kBlockAttributes) {
        // Many attributes have a block of their own, and the current one goes on.
        std::unique_ptr<CXMLMFElement::CAttribute[]> block(new CXMLMFElement::CAttribute[count]);
        CXMLMFElement::CAttribute* room = block.get();
        m_attributeBlocks.insert(m_attributeBlocks.end() - (m_attributeBlocks.empty() ? 0 : 1),
                                 std::move(block));
        return room;
    }
    if (count > m_attributesLeft) {
        m_attributeBlocks.emplace_back(new CXMLMFElement::CAttribute[kBlockAttributes]);
        m_attributesLeft = kBlockAttributes;
    }
    CXMLMFElement::CAttribute* room =
        m_attributeBlocks.back().get() + (kBlockAttributes - m_attributesLeft);
    m_attributesLeft -= count;
    return room;
}

const CXMLMFElement& CXMLMFDocument::Open(std::string_view tag, const TextPairs& attributes,
                                          const CXMLSourceText::CMarkEnd& place)
{
    if (m_count % kBlockElements == 0)
        m_blocks.emplace_back(new CXMLMFElement[kBlockElements]);
    CXMLMFElement& element = m_blocks.back()[m_count % kBlockElements];
    element.m_tag = Keep(tag);
    element.m_type = CXMLMFElementType::FromName(tag);
    element.m_place = place;
    element.m_document = this;
    element.m_parent = m_open;
    element.m_index = m_count++;
    CXMLMFElement::CAttribute* kept = Attributes(attributes.size());
    element.m_attributes = kept;
    element.m_attributeCount = attributes.size();
    for (const auto& attribute : attributes)
        *kept++ = {Keep(attribute.first), Keep(attribute.second)};
    if (m_open != nullptr) {
        if (m_open->m_lastChild == nullptr)
            m_open->m_firstChild = &element;
        else
            m_open->m_lastChild->m_nextSibling = &element;
        m_open->m_lastChild = &element;
    }
    m_open = &element;
    return element;
}

void CXMLMFDocument::Close()
{
    if (m_open != nullptr)
        m_open = m_open->m_parent;
}
