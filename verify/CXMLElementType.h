// The element types of a command-parameter file, named by their tags.
#pragma once

#include <string>

class CXMLElementType {
public:
    enum TType {
        None = -1,
        Root = 0,
        Choice = 1,
        Bool = 2,
        Integer = 3,
        Double = 4,
        String = 5,
        Quantizer = 6,
        Array = 7,
    };

    /// The type whose tag name equals name exactly (letter case counts,
    /// nothing is trimmed); None for any other name and for null.
    explicit CXMLElementType(const char* name);
    explicit CXMLElementType(const std::string& name) : CXMLElementType(name.c_str()) {}
    /// Any number outside 0 to 7 is held as it is and named "none".
    explicit CXMLElementType(int type) : m_type(type) {}
    /// The same as the constructor from a name, for a DOM tag (UTF-16), so
    /// that a tag needs no conversion to be typed; None for null.
    static CXMLElementType FromTag(const char16_t* tag);

    int GetType() const { return m_type; }
    /// The tag name; "none" for None and any number outside 0 to 7.
    const char* GetName() const;

    bool operator==(const CXMLElementType& other) const { return m_type == other.m_type; }
    bool operator!=(const CXMLElementType& other) const { return m_type != other.m_type; }

private:
    int m_type;
};
