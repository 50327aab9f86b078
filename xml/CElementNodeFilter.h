// The node filter of the base walk: elements only.
#pragma once

#include <xercesc/dom/DOMNodeFilter.hpp>

class CElementNodeFilter : public xercesc::DOMNodeFilter {
public:
    CElementNodeFilter() = default;
    ~CElementNodeFilter() override = default;

    /// FILTER_ACCEPT for an element node, FILTER_REJECT for anything else.
    FilterAction acceptNode(const xercesc::DOMNode* node) const override;
};
