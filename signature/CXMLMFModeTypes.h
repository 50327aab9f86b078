// The fixed-point modes of a quantizer (sign, overflow, round) and the shape
// type: small value classes that read and write their forms by table.
#pragma once

#include <string>

/// One code of a mode class; kInvalid (-1) for a text that is none of its
/// forms. Forms supplies the table (kForms, indexed by code), the "is-any"
/// code, the default code and the message of a code without a form.
template <class Forms>
class CXMLModeType : public Forms {
public:
    enum : int { kInvalid = -1 };

    CXMLModeType() : m_code(Forms::kDefault) {}
    explicit CXMLModeType(int code) : m_code(code) {}

    /// The first code whose form equals the whole text exactly.
    static CXMLModeType FromText(const std::string& text);
    /// A comma-separated list of forms: one form is its code; two forms that
    /// are both known mean "is-any" (so do "fixed,ufixed" and "fixed,fixed");
    /// two of which one is unknown are invalid; any other count gives the
    /// code of the last field.
    static CXMLModeType FromModeList(const std::string& text);

    int GetCode() const { return m_code; }
    bool IsAny() const { return m_code == Forms::kAny; }
    /// True for a code of the table.
    bool HasText() const;
    /// The written form; throws std::runtime_error with the class's message
    /// for a code outside the table.
    const char* GetText() const;

    /// This signature mode accepts an actual one equal to it, or, being
    /// "is-any", any actual mode but an invalid one.
    bool Accepts(const CXMLModeType& actual) const
    {
        return actual.m_code == m_code || (IsAny() && actual.m_code != kInvalid);
    }
    bool Rejects(const CXMLModeType& actual) const { return !Accepts(actual); }

    bool operator==(const CXMLModeType& other) const { return m_code == other.m_code; }
    bool operator!=(const CXMLModeType& other) const { return m_code != other.m_code; }

private:
    int m_code;
};

struct CXMLQuantizeSignForms {
    enum : int { kAny = 0, kFixed = 1, kUfixed = 2, kDefault = kAny };
    static constexpr const char* kForms[] = {"is-any", "fixed", "ufixed"};
    static constexpr const char* kError = "Invalid XML Quantize Sign Type";
};

struct CXMLQuantizeOverflowForms {
    enum : int { kWrap = 0, kSaturate = 1, kAny = 2, kDefault = kAny };
    static constexpr const char* kForms[] = {"wrap", "saturate", "is-any"};
    static constexpr const char* kError = "Invalid XML Quantize Overflow Type";
};

struct CXMLQuantizeRoundForms {
    enum : int { kFloor = 0, kRound = 1, kNearest = 2, kAny = 3, kDefault = kAny };
    static constexpr const char* kForms[] = {"floor", "round", "nearest", "is-any"};
    static constexpr const char* kError = "Invalid XML Quantize Round Type";
};

/// A shape type starts invalid, unlike the quantizer modes.
struct CXMLShapeForms {
    enum : int { kScalar = 0, kVector = 1, kMatrix = 2, kAny = 3, kDefault = -1 };
    static constexpr const char* kForms[] = {"scalar", "vector", "matrix", "is-any"};
    static constexpr const char* kError = "Invalid XML Shape Type";
};

using CXMLQuantizeSignType = CXMLModeType<CXMLQuantizeSignForms>;
using CXMLQuantizeOverflowType = CXMLModeType<CXMLQuantizeOverflowForms>;
using CXMLQuantizeRoundType = CXMLModeType<CXMLQuantizeRoundForms>;
using CXMLShapeType = CXMLModeType<CXMLShapeForms>;

extern template class CXMLModeType<CXMLQuantizeSignForms>;
extern template class CXMLModeType<CXMLQuantizeOverflowForms>;
extern template class CXMLModeType<CXMLQuantizeRoundForms>;
extern template class CXMLModeType<CXMLShapeForms>;
