// Accepts element nodes and rejects the rest.
#include "xml/CElementNodeFilter.h"

#include <xercesc/dom/DOMNode.hpp>

using namespace xercesc;

DOMNodeFilter::FilterAction CElementNodeFilter::acceptNode(const DOMNode* node) const
{
    if (node != nullptr && node->getNodeType() == DOMNode::ELEMENT_NODE)
        return FILTER_ACCEPT;
    return FILTER_REJECT;
}
