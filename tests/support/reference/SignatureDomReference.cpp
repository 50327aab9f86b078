// The DOM reading of a signature file, copied into elements.
#include "tests/support/reference/SignatureDomReference.h"

#include "util/Utf8.h"

#include <xercesc/dom/DOM.hpp>

namespace sigref {

namespace {

using namespace xercesc;

// Pre-order, without recursion: the next element after node below root.
const DOMNode* NextElement(const DOMNode* node, const DOMNode* root)
{
    for (const DOMNode* child = node->getFirstChild(); child != nullptr;
         child = child->getNextSibling())
        if (child->getNodeType() == DOMNode::ELEMENT_NODE)
            return child;
    for (; node != nullptr && node != root; node = node->getParentNode())
        for (const DOMNode* next = node->getNextSibling(); next != nullptr;
             next = next->getNextSibling())
            if (next->getNodeType() == DOMNode::ELEMENT_NODE)
                return next;
    return nullptr;
}

// The depth of node below root.
std::size_t DepthOf(const DOMNode* node, const DOMNode* root)
{
    std::size_t depth = 0;
    for (; node != root; node = node->getParentNode())
        ++depth;
    return depth;
}

}  // namespace

CDomSignatureReader::CDomSignatureReader(const char* fileName)
    : m_base(std::make_unique<CXMLBase>(fileName))
{
    if (m_base->GetLoadOutcome() != CXMLBase::TLoadOutcome::Loaded)
        return;
    const DOMElement* root = m_base->GetDocument()->getDocumentElement();
    std::vector<const DOMNode*> elements;
    std::size_t open = 0;  // elements open in m_document
    for (const DOMNode* node = root; node != nullptr; node = NextElement(node, root)) {
        // Close what the node is not inside of.
        const std::size_t depth = node == root ? 0 : DepthOf(node, root);
        for (; open > depth; --open)
            m_document.Close();
        CXMLMFElement::Attributes attributes;
        const DOMNamedNodeMap* map = node->getAttributes();
        for (XMLSize_t i = 0; map != nullptr && i < map->getLength(); ++i)
            attributes.emplace_back(ToUtf8(map->item(i)->getNodeName()),
                                    ToUtf8(map->item(i)->getNodeValue()));
        CXMLMFDocument::TextPairs pairs;
        for (const auto& attribute : attributes)
            pairs.emplace_back(attribute.first, attribute.second);
        m_document.Open(ToUtf8(node->getNodeName()), pairs, CXMLSourceText::CMarkEnd());
        ++open;
        elements.push_back(node);
    }
    m_positions = m_base->LocateElements(elements);
}

}  // namespace sigref
