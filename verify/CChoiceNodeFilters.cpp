// Tag and attribute tests of the choice and key rules' node filters.
#include "verify/CChoiceNodeFilters.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/util/XMLString.hpp>

using namespace xercesc;

namespace {

const XMLCh kKey[] = {u'k', u'e', u'y', 0};
const XMLCh kRange[] = {u'r', u'a', u'n', u'g', u'e', 0};
const XMLCh kValue[] = {u'v', u'a', u'l', u'u', u'e', 0};
const XMLCh kInteger[] = {u'i', u'n', u't', u'e', u'g', u'e', u'r', 0};
const XMLCh kBool[] = {u'b', u'o', u'o', u'l', 0};
const XMLCh kString[] = {u's', u't', u'r', u'i', u'n', u'g', 0};

const DOMElement* AsElement(const DOMNode* node)
{
    if (node == nullptr || node->getNodeType() != DOMNode::ELEMENT_NODE)
        return nullptr;
    return static_cast<const DOMElement*>(node);
}

// Tags are matched exactly, letter case included, as the element types are.
bool HasTag(const DOMElement* element, const XMLCh* tag)
{
    return XMLString::equals(element->getTagName(), tag);
}

// Present means present: an empty value still counts.
bool HasAttribute(const DOMElement* element, const XMLCh* name)
{
    return element->getAttributeNode(name) != nullptr;
}

DOMNodeFilter::FilterAction Verdict(bool accept)
{
    return accept ? DOMNodeFilter::FILTER_ACCEPT : DOMNodeFilter::FILTER_REJECT;
}

}  // namespace

DOMNodeFilter::FilterAction CKeyAttributeFilter::acceptNode(const DOMNode* node) const
{
    const DOMElement* element = AsElement(node);
    return Verdict(element != nullptr && HasAttribute(element, kKey));
}

DOMNodeFilter::FilterAction CRangeNoKeyAttributeFilter::acceptNode(const DOMNode* node) const
{
    const DOMElement* element = AsElement(node);
    return Verdict(element != nullptr && HasTag(element, kInteger) && HasAttribute(element, kRange)
                   && !HasAttribute(element, kKey));
}

DOMNodeFilter::FilterAction CBoolValueFilter::acceptNode(const DOMNode* node) const
{
    const DOMElement* element = AsElement(node);
    return Verdict(element != nullptr && HasTag(element, kBool) && HasAttribute(element, kValue));
}

DOMNodeFilter::FilterAction CStringValueFilter::acceptNode(const DOMNode* node) const
{
    const DOMElement* element = AsElement(node);
    return Verdict(element != nullptr && HasTag(element, kString) && HasAttribute(element, kValue));
}
