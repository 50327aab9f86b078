#include "tests/support/reference/CXMLCmdDOMFacts.h"

#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMNode.hpp>

using namespace xercesc;

namespace {

/// The attribute's value. An attribute holds one text node, whose value is
/// read directly; any other shape is left to the DOM to join.
const XMLCh* ValueOf(const DOMNode* attribute)
{
    const DOMNode* first = attribute->getFirstChild();
    if (first != nullptr && first->getNextSibling() == nullptr
        && first->getNodeType() == DOMNode::TEXT_NODE)
        return first->getNodeValue();
    return attribute->getNodeValue();
}

}  // namespace

CXMLCmdFacts FactsOfElement(const DOMNode* element)
{
    CXMLCmdFacts facts(element->getNodeName());
    facts.subject.node = element;
    if (!element->hasAttributes())
        return facts;
    const DOMNamedNodeMap* attributes = element->getAttributes();
    const XMLSize_t count = attributes->getLength();
    for (XMLSize_t i = 0; i < count; ++i) {
        const DOMNode* attribute = attributes->item(i);
        facts.Note(attribute->getNodeName(), ValueOf(attribute));
    }
    return facts;
}
