// Attribute access shared by the element objects, as every reader does it.
#include "signature/CXMLSchemaObject.h"

#include "xml/CXMLBase.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

using namespace xercesc;

bool CXMLSchemaObject::ReadAttribute(const DOMElement* element, const char* name, std::string& value)
{
    if (element == nullptr)
        return false;
    const DOMNode* attribute = CXMLBase::FindAttribute(element->getAttributes(), name);
    if (attribute == nullptr)
        return false;
    value = CXMLBase::Transcode(attribute->getNodeValue());
    return true;
}
