// Finding the elements of one type below an element of a signature file.
#pragma once

#include "signature/CXMLMFElementType.h"

#include <xercesc/dom/DOMNodeFilter.hpp>

#include <functional>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

/// Accepts the element nodes of one element type and rejects every other node.
class CXMLMFTypeFilter : public xercesc::DOMNodeFilter {
public:
    explicit CXMLMFTypeFilter(const CXMLMFElementType& type) : m_type(type) {}
    ~CXMLMFTypeFilter() override = default;

    FilterAction acceptNode(const xercesc::DOMNode* node) const override;

    /// Every element of type in root's subtree at any depth, in document
    /// order, root itself excluded.
    static std::vector<xercesc::DOMElement*> FindAll(xercesc::DOMElement* root,
                                                     const CXMLMFElementType& type);
    /// The same, without looking inside the elements below root for which
    /// prune answers true (they may still be found themselves). Each element
    /// is visited once, so searching every level of a deep tree this way
    /// costs the tree once, where FindAll at every level costs its square.
    static std::vector<xercesc::DOMElement*> Find(
        xercesc::DOMElement* root, const CXMLMFElementType& type,
        const std::function<bool(const xercesc::DOMElement*)>& prune);
    /// Find, not looking inside argument ("input" or "output") elements:
    /// what they hold is theirs, as the fields of a struct are.
    static std::vector<xercesc::DOMElement*> FindOwn(xercesc::DOMElement* root,
                                                     const CXMLMFElementType& type);

private:
    CXMLMFElementType m_type;
};
