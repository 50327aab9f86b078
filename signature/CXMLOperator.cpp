// Classifying operator texts, and what each operator tests and narrows.
#include "signature/CXMLOperator.h"

#include "util/StringUtils.h"
#include "signature/CXMLQuantizerBounds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Turns an operator text into an object that can test values and write length bounds.
// CXMLOperatorSpec classifies the text, Create picks the class for that kind, and the base class
// cuts out the operand, which is converted to a number afresh at each use. The base tests refuse
// every value and the base NarrowBounds changes nothing, so a derived class overrides just what it
// supports. CXMLOperatorHandle wraps an operator and copes with having none.
struct KeywordKind {
    const char* keyword;
    int kind;
};

// Searched in this order, anywhere in the text; a later hit overrides an
// earlier one, so "is-equal-to/is-greater-than" is a greater-than.
const KeywordKind kKeywords[] = {
    {"is-any", CXMLOperatorSpec::kAny},
    {"is-power-of", CXMLOperatorSpec::kPowerOf},
    {"is-equal-to", CXMLOperatorSpec::kEqual},
    {"is-less-than", CXMLOperatorSpec::kLessThan},
    {"is-greater-than", CXMLOperatorSpec::kGreaterThan},
};

const char kAnyText[] = "is-any";

// A bound from a double: NaN (an operand such as "nan") is 0, and values
// past the 32-bit range stop at its ends instead of overflowing the cast.
int ClampToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // The limits are tested before the cast because converting a double outside the int range is
    // undefined behaviour.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

CXMLBoundsPair& PairOf(CXMLQuantizerBounds& bounds, bool wordLength)
{
    return wordLength ? bounds.word : bounds.fractional;
}

}  // namespace

// ---------------------------------------------------------- CXMLOperatorSpec

CXMLOperatorSpec::CXMLOperatorSpec(const std::string& text)
{
    // Only a keyword text needs its lower-case copy: a file holds thousands
    // of these, most of them ranges.
    const bool keyword = text.size() >= 3 && (text[0] == 'i' || text[0] == 'I')
                         && (text[1] == 's' || text[1] == 'S') && text[2] == '-';
    if (keyword) {
        std::string lower(text);
        ToLowerInPlace(lower);
        for (const KeywordKind& entry : kKeywords)
            if (lower.find(entry.keyword) != std::string::npos)
                m_kind = entry.kind;
    } else {
        // The fields between separators are the range operator's to read
        // when it is used; here only the separators decide.
        const auto colons = std::count(text.begin(), text.end(), ':');
        const auto commas = std::count(text.begin(), text.end(), ',');
        if (colons <= 2 && ((colons >= 1 && commas == 0) || (commas >= 1 && colons == 0)))
            m_kind = kRange;
    }
    if (m_kind != kInvalid)
        m_text = text;
}

// -------------------------------------------------------------- CXMLOperator

CXMLOperator::CXMLOperator(const std::string& text)
{
    if (text == kAnyText)
        return;
    // The operand is what follows the first equals sign: "is-less-than=16" gives "16", and
    // "is-equal-to=a=b" gives "a=b". A range such as "4:32" has no equals sign and is taken whole.
    const std::string::size_type equals = text.find('=');
    m_operand = equals == std::string::npos ? text : text.substr(equals + 1);
}

bool CXMLOperator::TestText(const std::string&) const
{
    return false;
}

bool CXMLOperator::TestReal(double) const
{
    return false;
}

bool CXMLOperator::TestInteger(int) const
{
    return false;
}

void CXMLOperator::NarrowBounds(CXMLQuantizerBounds&, bool) const
{
}

double CXMLOperator::OperandReal() const
{
    // strtod reads the longest numeric start and gives 0 when there is none, so a malformed
    // operand acts as 0 without an error.
    return std::strtod(m_operand.c_str(), nullptr);
}

int CXMLOperator::OperandInteger() const
{
    // Reading stops at the first character that is not a digit, so "16.7" is 16 here but 16.7 in
    // OperandReal. The clamp matters where long is wider than int; without it the cast could
    // change the value.
    const long value = std::strtol(m_operand.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

std::unique_ptr<CXMLOperator> CXMLOperator::Create(const CXMLOperatorSpec& spec)
{
    const std::string& text = spec.GetText();
    switch (spec.GetKind()) {
    case CXMLOperatorSpec::kAny:
        return std::make_unique<CXMLOperatorAny>(text);
    case CXMLOperatorSpec::kRange:
        return std::make_unique<CXMLOperatorRange>(text);
    case CXMLOperatorSpec::kPowerOf:
        return std::make_unique<CXMLOperatorPowerOf>(text);
    case CXMLOperatorSpec::kLessThan:
        return std::make_unique<CXMLOperatorLessThan>(text);
    case CXMLOperatorSpec::kGreaterThan:
        return std::make_unique<CXMLOperatorGreaterThan>(text);
    case CXMLOperatorSpec::kEqual:
        return std::make_unique<CXMLOperatorEqual>(text);
    default:
        // An invalid spec yields no operator, so callers must be ready for null.
        return nullptr;
    }
}

std::unique_ptr<CXMLOperator> CXMLOperator::Create(const std::string& text)
{
    return Create(CXMLOperatorSpec(text));
}

const char* CXMLOperator::HelpText()
{
    return "is-power-of=<x>, is-equal-to=<x>, is-less-than=<x>, is-greater-than=<x>, <range "
           "where x is some real number and valid range declarations are x:x, x:x:x, or x,x,x>";
}

// --------------------------------------------------------- CXMLOperatorRange

CXMLOperatorRange::CXMLOperatorRange(const std::string& text)
    : CXMLOperator(text), m_range(GetOperand())
{
}

bool CXMLOperatorRange::TestInteger(int value) const
{
    return m_range.Contains(value);
}

void CXMLOperatorRange::NarrowBounds(CXMLQuantizerBounds& bounds, bool wordLength) const
{
    WriteBounds(m_range, bounds, wordLength);
}

// ------------------------------------------------------- CXMLOperatorPowerOf

bool CXMLOperatorPowerOf::TestReal(double value) const
{
    // IEEE arithmetic decides the odd cases: 0/0 (1 against base 1) is NaN
    // and fails, an infinite quotient equals its floor and passes.
    const double quotient = std::log(std::fabs(value)) / std::log(std::fabs(OperandReal()));
    return quotient == std::floor(quotient);
}

bool CXMLOperatorPowerOf::TestInteger(int value) const
{
    // 64 bits, so that the magnitude of INT_MIN exists.
    const int64_t base = std::llabs(static_cast<int64_t>(OperandInteger()));
    const int64_t magnitude = std::llabs(static_cast<int64_t>(value));
    // An operand that reads as 0, including one with no number in it, must be refused before the
    // remainder below would divide by it.
    if (base == 0)
        return false;
    // A power of two has a single bit set, and subtracting one clears it while setting the bits
    // below: 8 & 7 is 0, whereas 12 & 11 is 8.
    if (base == 2)
        return (magnitude & (magnitude - 1)) == 0;
    return magnitude % base == 0;
}

// ------------------------------------------------------ CXMLOperatorLessThan

bool CXMLOperatorLessThan::TestReal(double value) const
{
    return value < OperandReal();
}

bool CXMLOperatorLessThan::TestInteger(int value) const
{
    return value < OperandInteger();
}

void CXMLOperatorLessThan::NarrowBounds(CXMLQuantizerBounds& bounds, bool wordLength) const
{
    // The highest whole length below the operand: "is-less-than=16" gives 15. The floor at 0
    // matters because the quantizer writer takes a negative bound as unset and uses its default,
    // so "is-less-than=0" must store 0 and not -1. Only the high end is written; the low end keeps
    // its value.
    PairOf(bounds, wordLength).high = std::max(0, ClampToInt(std::floor(OperandReal()) - 1));
}

// --------------------------------------------------- CXMLOperatorGreaterThan

bool CXMLOperatorGreaterThan::TestReal(double value) const
{
    return value > OperandReal();
}

bool CXMLOperatorGreaterThan::TestInteger(int value) const
{
    return value > OperandInteger();
}

void CXMLOperatorGreaterThan::NarrowBounds(CXMLQuantizerBounds& bounds, bool wordLength) const
{
    // The lowest whole length above the operand: both "is-greater-than=7" and
    // "is-greater-than=7.5" give 8. It is held at 0 or more for the same reason as the less-than
    // bound, and the high end is left alone.
    PairOf(bounds, wordLength).low = std::max(0, ClampToInt(std::floor(OperandReal()) + 1));
}

// --------------------------------------------------------- CXMLOperatorEqual

bool CXMLOperatorEqual::TestText(const std::string& text) const
{
    // An exact comparison, case included, with the operand as it was written.
    return text == GetOperand();
}

bool CXMLOperatorEqual::TestReal(double value) const
{
    return value == OperandReal();
}

bool CXMLOperatorEqual::TestInteger(int value) const
{
    return value == OperandInteger();
}

void CXMLOperatorEqual::NarrowBounds(CXMLQuantizerBounds& bounds, bool wordLength) const
{
    CXMLBoundsPair& pair = PairOf(bounds, wordLength);
    // Both ends get the same value, so "is-equal-to=16" leaves 16 as the only length within the
    // bounds.
    pair.low = pair.high = ClampToInt(std::floor(OperandReal()));
}

// -------------------------------------------------------- CXMLOperatorHandle

bool CXMLOperatorHandle::TestText(const char* text) const
{
    // A null text is tested as an empty string, since std::string cannot be built from a null
    // pointer. Without an operator the test fails.
    return m_operator && m_operator->TestText(std::string(text != nullptr ? text : ""));
}

void CXMLOperatorHandle::NarrowBounds(CXMLQuantizerBounds& bounds, bool wordLength) const
{
    // Without an operator the bounds stay as they are.
    if (m_operator)
        m_operator->NarrowBounds(bounds, wordLength);
}

const CXMLOperatorHandle& CXMLOperatorSlot::Any()
{
    static const CXMLOperatorHandle any{CXMLOperatorSpec("is-any")};
    return any;
}
