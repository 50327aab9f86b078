// The tests with which the choice and key rules pick, among an element's
// children, those they compare, as DOM node filters. The rules ask an
// element's facts (CXMLCmdFacts); each static test here asks the same of a
// DOM node, and acceptNode gives a tree walker that answer, the walker then
// passing over a rejected node with its subtree.
#pragma once

#include <xercesc/dom/DOMNodeFilter.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMAttr;
XERCES_CPP_NAMESPACE_END

/// Elements that have a "key" attribute, whatever its value.
class CKeyAttributeFilter : public xercesc::DOMNodeFilter {
public:
    /// The "key" attribute of an element, null for an element without one
    /// and for any node that is no element (null included).
    static const xercesc::DOMAttr* KeyOf(const xercesc::DOMNode* node);
    static bool Accepts(const xercesc::DOMNode* node) { return KeyOf(node) != nullptr; }
    FilterAction acceptNode(const xercesc::DOMNode* node) const override;
};

/// "integer" elements with a "range" attribute and no "key" attribute.
class CRangeNoKeyAttributeFilter : public xercesc::DOMNodeFilter {
public:
    static bool Accepts(const xercesc::DOMNode* node);
    FilterAction acceptNode(const xercesc::DOMNode* node) const override;
};

/// "bool" elements with a "value" attribute.
class CBoolValueFilter : public xercesc::DOMNodeFilter {
public:
    static bool Accepts(const xercesc::DOMNode* node);
    FilterAction acceptNode(const xercesc::DOMNode* node) const override;
};

/// "string" elements with a "value" attribute.
class CStringValueFilter : public xercesc::DOMNodeFilter {
public:
    static bool Accepts(const xercesc::DOMNode* node);
    FilterAction acceptNode(const xercesc::DOMNode* node) const override;
};
