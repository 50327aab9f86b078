// The base of the element objects of a signature file.
#pragma once

#include "signature/CXMLMFElement.h"
#include "signature/CXMLMFMessages.h"

#include <list>
#include <ostream>
#include <string>

/// An element object reads itself from its element and describes itself.
class CXMLSchemaObject {
public:
    CXMLSchemaObject() = default;
    CXMLSchemaObject(const CXMLSchemaObject&) = delete;
    CXMLSchemaObject& operator=(const CXMLSchemaObject&) = delete;
    virtual ~CXMLSchemaObject() = default;

    /// Appends a text describing the object.
    virtual void Describe(std::ostream& out) const = 0;
    /// Reads the object from element. At the first problem it records one
    /// message and returns false; what was read before stays. How far a
    /// problem stops the reading of what else the element holds is the
    /// messages' mode.
    virtual bool Parse(const CXMLMFElement* element, CXMLMFMessages& messages) = 0;
    /// The same, read up to the first problem, its texts appended to messages.
    bool Parse(const CXMLMFElement* element, std::list<std::string>& messages)
    {
        CXMLMFMessages found;
        const bool parsed = Parse(element, found);
        found.AppendTo(messages);
        return parsed;
    }

    /// The value of the attribute name (matched exactly) of element; false,
    /// with value untouched, when the element has no such attribute or is null.
    static bool ReadAttribute(const CXMLMFElement* element, const char* name, std::string& value)
    {
        return element != nullptr && element->Attribute(name, value);
    }
};
