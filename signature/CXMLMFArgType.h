// The type of an argument: in a signature, the "type" attribute of an
// input; in a call, the type of an actual argument, with the two "gf"
// parameters.
#pragma once

#include <string>

class CXMLMFArgType {
public:
    enum : int {
        kNone = -1,
        kAny = 0,
        kDouble = 1,
        kGf = 2,
        kComplex = 3,
        kStruct = 4,
        kFi = 5,
        kString = 6,
        kQuantizer = 7,
    };

    /// How deep struct fields may nest below an argument, in a signature
    /// file and in a call alike: every use of a struct recurses per level.
    static constexpr int kMaxFieldDepth = 100;

    CXMLMFArgType() = default;
    explicit CXMLMFArgType(int code, int gfFirst = -1, int gfSecond = -1)
        : m_code(code), m_gfFirst(gfFirst), m_gfSecond(gfSecond)
    {
    }

    /// The type whose form equals the text exactly; kNone for any other
    /// text, "none" included.
    static CXMLMFArgType FromText(const std::string& text);

    int GetCode() const { return m_code; }
    bool Is(int code) const { return m_code == code; }
    /// The written form; "none" for kNone and any code outside the table.
    const char* GetText() const;
    int GetGfFirst() const { return m_gfFirst; }
    int GetGfSecond() const { return m_gfSecond; }

    /// Codes alone are compared: this signature type accepts an actual type
    /// equal to it, or, being "is-any", any actual type but kNone.
    bool Accepts(const CXMLMFArgType& actual) const
    {
        return actual.m_code == m_code || (m_code == kAny && actual.m_code != kNone);
    }
    bool Rejects(const CXMLMFArgType& actual) const { return !Accepts(actual); }

private:
    int m_code = kNone;
    int m_gfFirst = -1;
    int m_gfSecond = -1;
};
