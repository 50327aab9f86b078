// The parent test of the signature readers.
#include "signature/CXMLMFBase.h"

#include <xercesc/dom/DOMNode.hpp>

bool CXMLMFBase::IsParentOfType(const xercesc::DOMNode* element, const CXMLMFElementType& type)
{
    if (element == nullptr || element->getParentNode() == nullptr)
        return false;
    return CXMLMFElementType::OfNode(element->getParentNode()) == type;
}
