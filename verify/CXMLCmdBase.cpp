// Element-type tests for command-parameter readers.
#include "verify/CXMLCmdBase.h"

#include <xercesc/dom/DOMNode.hpp>

using namespace xercesc;

CXMLCmdBase::CXMLCmdBase(const char* fileName) : CXMLBase(fileName) {}

CXMLCmdBase::~CXMLCmdBase() = default;

bool CXMLCmdBase::IsElementOfType(DOMNode* element, const CXMLElementType& type) const
{
    if (element == nullptr)
        return false;
    // Typed straight from the DOM's tag: no conversion to UTF-8 per test.
    return CXMLElementType::FromTag(element->getNodeName()) == type;
}

bool CXMLCmdBase::IsParentOfType(DOMNode* element, const CXMLElementType& type) const
{
    if (element == nullptr)
        return false;
    DOMNode* parent = element->getParentNode();
    if (parent == nullptr)
        return false;
    return IsElementOfType(parent, type);
}
