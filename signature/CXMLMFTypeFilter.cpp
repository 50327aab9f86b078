// The element-type filter, and the searches that run it on a node iterator.
#include "signature/CXMLMFTypeFilter.h"

#include "xml/XMLOwner.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeIterator.hpp>

using namespace xercesc;

// Collects the elements of one type below a root, in document order, as pointers to nodes that
// stay in the document's hands. FindAll hands the filter to a DOM node iterator, which calls
// acceptNode itself. Find walks the tree by hand, calls acceptNode on each element and asks prune
// whether to go inside; FindOwn is Find with a prune that stops at arguments. A null root gives an
// empty result.
DOMNodeFilter::FilterAction CXMLMFTypeFilter::acceptNode(const DOMNode* node) const
{
    return CXMLMFElementType::OfNode(node) == m_type ? FILTER_ACCEPT : FILTER_REJECT;
}

std::vector<DOMElement*> CXMLMFTypeFilter::FindAll(DOMElement* root, const CXMLMFElementType& type)
{
    std::vector<DOMElement*> found;
    if (root == nullptr || root->getOwnerDocument() == nullptr)
        return found;
    // Declared before the iterator so that it is destroyed after it: the iterator holds a pointer
    // to this filter.
    CXMLMFTypeFilter filter(type);
    // A node iterator sees the whole subtree: rejecting a node does not hide
    // its children, as it would from a tree walker.
    CXMLOwner<DOMNodeIterator> iterator(root->getOwnerDocument()->createNodeIterator(
        root, DOMNodeFilter::SHOW_ELEMENT, &filter, false));
    // The iterator starts at root itself, so a root of the wanted type has to be skipped here. The
    // cast holds because SHOW_ELEMENT lets only elements through.
    for (DOMNode* node = iterator->nextNode(); node != nullptr; node = iterator->nextNode())
        if (node != root)
            found.push_back(static_cast<DOMElement*>(node));
    return found;
}

std::vector<DOMElement*> CXMLMFTypeFilter::Find(DOMElement* root, const CXMLMFElementType& type,
                                                const std::function<bool(const DOMElement*)>& prune)
{
    std::vector<DOMElement*> found;
    if (root == nullptr)
        return found;
    const CXMLMFTypeFilter filter(type);
    // Iterative, so that a deep file cannot exhaust the stack.
    DOMNode* node = root->getFirstChild();
    while (node != nullptr) {
        DOMNode* next = nullptr;
        if (node->getNodeType() == DOMNode::ELEMENT_NODE) {
            DOMElement* element = static_cast<DOMElement*>(node);
            if (filter.acceptNode(element) == FILTER_ACCEPT)
                found.push_back(element);
            // Asked after the type test, so a pruned element can still be found itself.
            if (!prune(element))
                next = element->getFirstChild();
        }
        // With no child to enter, climb to the nearest node that has a next sibling. Root is
        // checked before its own siblings are looked at, which keeps the walk inside the subtree.
        // For a root holding a and c, with b inside a, the walk goes a, b, back up to a, c, then
        // up to root and ends.
        if (next == nullptr) {
            while (node != root && node->getNextSibling() == nullptr)
                node = node->getParentNode();
            if (node == root)
                break;
            next = node->getNextSibling();
        }
        node = next;
    }
    return found;
}

std::vector<DOMElement*> CXMLMFTypeFilter::FindOwn(DOMElement* root, const CXMLMFElementType& type)
{
    // Root is never passed to prune, so a search that starts at an "input" element still sees what
    // that element holds.
    return Find(root, type, [](const DOMElement* element) {
        const int code = CXMLMFElementType::OfNode(element).GetCode();
        return code == CXMLMFElementType::kInput || code == CXMLMFElementType::kOutput;
    });
}
