// Tag and attribute tests of the choice and key rules' node filters.
#include "verify/CChoiceNodeFilters.h"

#include "verify/CmdAttributeNames.h"
#include "xml/CXMLElementType.h"

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

using namespace xercesc;

namespace {

// The type test is what makes the downcast valid; null and other node types both come back as
// null, so callers need one check.
const DOMElement* AsElement(const DOMNode* node)
{
    if (node == nullptr || node->getNodeType() != DOMNode::ELEMENT_NODE)
        return nullptr;
    return static_cast<const DOMElement*>(node);
}

// Tags are typed as the element types type them: exactly, letter case included.
bool HasType(const DOMElement* element, int type)
{
    return CXMLElementType::FromTag(element->getTagName()).GetType() == type;
}

// Present means present: an empty value still counts.
bool HasAttribute(const DOMElement* element, const XMLCh* name)
{
    return element->getAttributeNode(name) != nullptr;
}

// Rejecting differs from FILTER_SKIP, which would let a walker go on into the refused node's
// children and offer them as candidates.
DOMNodeFilter::FilterAction Verdict(bool accept)
{
    return accept ? DOMNodeFilter::FILTER_ACCEPT : DOMNodeFilter::FILTER_REJECT;
}

}  // namespace

const DOMAttr* CKeyAttributeFilter::KeyOf(const DOMNode* node)
{
    const DOMElement* element = AsElement(node);
    // Looks up the attribute node, not its text, so an empty key still counts as present.
    return element != nullptr ? element->getAttributeNode(kKeyAttribute) : nullptr;
}

DOMNodeFilter::FilterAction CKeyAttributeFilter::acceptNode(const DOMNode* node) const
{
    return Verdict(Accepts(node));
}

bool CRangeNoKeyAttributeFilter::Accepts(const DOMNode* node)
{
    const DOMElement* element = AsElement(node);
    return element != nullptr && HasType(element, CXMLElementType::Integer)
           && HasAttribute(element, kRangeAttribute) && !HasAttribute(element, kKeyAttribute);
}

DOMNodeFilter::FilterAction CRangeNoKeyAttributeFilter::acceptNode(const DOMNode* node) const
{
    return Verdict(Accepts(node));
}

bool CBoolValueFilter::Accepts(const DOMNode* node)
{
    const DOMElement* element = AsElement(node);
    return element != nullptr && HasType(element, CXMLElementType::Bool)
           && HasAttribute(element, kValueAttribute);
}

DOMNodeFilter::FilterAction CBoolValueFilter::acceptNode(const DOMNode* node) const
{
    return Verdict(Accepts(node));
}

bool CStringValueFilter::Accepts(const DOMNode* node)
{
    const DOMElement* element = AsElement(node);
    return element != nullptr && HasType(element, CXMLElementType::String)
           && HasAttribute(element, kValueAttribute);
}

DOMNodeFilter::FilterAction CStringValueFilter::acceptNode(const DOMNode* node) const
{
    return Verdict(Accepts(node));
}
