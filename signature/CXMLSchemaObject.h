// The base of the element objects of a signature file.
#pragma once

#include <xercesc/util/XercesDefs.hpp>

#include <list>
#include <ostream>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

/// An element object reads itself from its element and describes itself.
class CXMLSchemaObject {
public:
    CXMLSchemaObject() = default;
    CXMLSchemaObject(const CXMLSchemaObject&) = delete;
    CXMLSchemaObject& operator=(const CXMLSchemaObject&) = delete;
    virtual ~CXMLSchemaObject() = default;

    /// Appends a text describing the object.
    virtual void Describe(std::ostream& out) const = 0;
    /// Reads the object from element. At the first problem it appends one
    /// message to messages and returns false; what was read before stays.
    virtual bool Parse(xercesc::DOMElement* element, std::list<std::string>& messages) = 0;

    /// The value of the attribute name (matched exactly) of element; false,
    /// with value untouched, when the element has no such attribute.
    static bool ReadAttribute(const xercesc::DOMElement* element, const char* name,
                              std::string& value);
};
