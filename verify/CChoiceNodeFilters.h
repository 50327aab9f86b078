// The node filters with which the choice and key rules pick the children
// they compare: each accepts element nodes of one shape and rejects the rest,
// so a tree walker passes over everything else together with its subtree.
#pragma once

#include <xercesc/dom/DOMNodeFilter.hpp>

/// Elements that have a "key" attribute, whatever its value.
class CKeyAttributeFilter : public xercesc::DOMNodeFilter {
public:
    FilterAction acceptNode(const xercesc::DOMNode* node) const override;
};

/// "integer" elements with a "range" attribute and no "key" attribute.
class CRangeNoKeyAttributeFilter : public xercesc::DOMNodeFilter {
public:
    FilterAction acceptNode(const xercesc::DOMNode* node) const override;
};

/// "bool" elements with a "value" attribute.
class CBoolValueFilter : public xercesc::DOMNodeFilter {
public:
    FilterAction acceptNode(const xercesc::DOMNode* node) const override;
};

/// "string" elements with a "value" attribute.
class CStringValueFilter : public xercesc::DOMNodeFilter {
public:
    FilterAction acceptNode(const xercesc::DOMNode* node) const override;
};
