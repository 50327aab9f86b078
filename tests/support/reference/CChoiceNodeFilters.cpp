// The choice and key rules' node filters: the rules' own tests, on the
// facts of each element offered.
#include "tests/support/reference/CChoiceNodeFilters.h"

#include "tests/support/reference/CXMLCmdDOMFacts.h"
#include "verify/CmdAttributeNames.h"

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

using namespace xercesc;

namespace {

// Four node filters, each built on a static test that narrows the node to an element and then asks
// the DOM or the element's facts about it. acceptNode only turns that answer into a filter action,
// so calling Accepts directly and walking with the filter agree. A null node, or one of another
// kind, fails all four tests, because each checks AsElement's result before using it.
const DOMElement* AsElement(const DOMNode* node)
{
    if (node == nullptr || node->getNodeType() != DOMNode::ELEMENT_NODE)
        return nullptr;
    return static_cast<const DOMElement*>(node);
}

DOMNodeFilter::FilterAction Verdict(bool accept)
{
    // FILTER_SKIP would still let a tree walker offer the children of a failing node.
    return accept ? DOMNodeFilter::FILTER_ACCEPT : DOMNodeFilter::FILTER_REJECT;
}

}  // namespace

const DOMAttr* CKeyAttributeFilter::KeyOf(const DOMNode* node)
{
    const DOMElement* element = AsElement(node);
    // Returns the attribute node, not its text, so key="" still counts as a key.
    return element != nullptr ? element->getAttributeNode(kKeyAttribute) : nullptr;
}

DOMNodeFilter::FilterAction CKeyAttributeFilter::acceptNode(const DOMNode* node) const
{
    return Verdict(Accepts(node));
}

bool CRangeNoKeyAttributeFilter::Accepts(const DOMNode* node)
{
    // The choice rules' own test, on the element's facts.
    const DOMElement* element = AsElement(node);
    // The null check must come first: FactsOfElement dereferences its argument.
    return element != nullptr && FactsOfElement(element).IsIntegerWithRangeAndNoKey();
}

DOMNodeFilter::FilterAction CRangeNoKeyAttributeFilter::acceptNode(const DOMNode* node) const
{
    return Verdict(Accepts(node));
}

bool CBoolValueFilter::Accepts(const DOMNode* node)
{
    const DOMElement* element = AsElement(node);
    return element != nullptr && FactsOfElement(element).IsBoolWithValue();
}

DOMNodeFilter::FilterAction CBoolValueFilter::acceptNode(const DOMNode* node) const
{
    return Verdict(Accepts(node));
}

bool CStringValueFilter::Accepts(const DOMNode* node)
{
    const DOMElement* element = AsElement(node);
    return element != nullptr && FactsOfElement(element).IsStringWithValue();
}

DOMNodeFilter::FilterAction CStringValueFilter::acceptNode(const DOMNode* node) const
{
    return Verdict(Accepts(node));
}
