// The element types of a signature file, named by their tags.
#pragma once

#include <string>
#include <string_view>

class CXMLMFElementType {
public:
    enum : int {
        kNone = -1,
        kFunction = 0,
        kInstance = 1,
        kInput = 2,
        kOutput = 3,
        kStruct = 4,
        kShape = 5,
        kConstant = 6,
        kQuantizer = 7,
    };

    explicit CXMLMFElementType(int code = kNone) : m_code(code) {}
    /// The type whose tag equals name exactly (letter case counts); kNone
    /// for any other name.
    static CXMLMFElementType FromName(std::string_view name);
    /// The same for a parser's tag, compared where it lies; kNone for null.
    static CXMLMFElementType FromTag(const char16_t* tag);

    int GetCode() const { return m_code; }
    /// The tag; "none" for kNone and any code outside the table.
    const char* GetName() const;

    bool operator==(const CXMLMFElementType& other) const { return m_code == other.m_code; }
    bool operator!=(const CXMLMFElementType& other) const { return m_code != other.m_code; }

private:
    int m_code;
};
