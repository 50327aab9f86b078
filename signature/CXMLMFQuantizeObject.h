// The "quantizer" element: the fixed-point formats an argument accepts.
#pragma once

#include "signature/CXMLMFModeTypes.h"
#include "signature/CXMLMFPass.h"
#include "signature/CXMLOperator.h"
#include "signature/CXMLSchemaObject.h"

#include <memory>

class CXMLMFCallQuantizer;

class CXMLMFQuantizeObject : public CXMLSchemaObject {
public:
    /// Accepts any format until parsed.
    CXMLMFQuantizeObject();

    /// Attributes "mode" (sign), "word", "fractional", "roundmode" and
    /// "overflowmode", all required. The lengths take the less-than,
    /// greater-than, equal-to and range operators, or "is-any".
    using CXMLSchemaObject::Parse;
    bool Parse(const CXMLMFElement* element, CXMLMFMessages& messages) override;
    /// A quantizer describes nothing.
    void Describe(std::ostream&) const override {}

    /// Tests quantizer, which may be null (false), under pass: strict, all
    /// properties in turn; collecting, every property, flagging in
    /// quantizer each that fails; applying, narrowing quantizer's bounds and
    /// adopting this object's mode for each flagged mode (always true); one
    /// property, unless quantizer has it flagged. A strict test that fails
    /// names the property in why, when given (property, value, wants).
    bool Accepts(CXMLMFCallQuantizer* quantizer, int pass = CXMLMFPass::kStrict,
                 CXMLMFMisfit* why = nullptr) const;

    const CXMLOperatorHandle& GetWord() const { return *m_word; }
    const CXMLOperatorHandle& GetFractional() const { return *m_fractional; }
    const CXMLQuantizeSignType& GetSign() const { return m_sign; }
    const CXMLQuantizeOverflowType& GetOverflow() const { return m_overflow; }
    const CXMLQuantizeRoundType& GetRound() const { return m_round; }

private:
    /// Fills why for the failed check (0 word to 4 round).
    void Explain(const CXMLMFCallQuantizer& q, int check, CXMLMFMisfit& why) const;

    CXMLOperatorSlot m_word;
    CXMLOperatorSlot m_fractional;
    CXMLQuantizeSignType m_sign;
    CXMLQuantizeOverflowType m_overflow;
    CXMLQuantizeRoundType m_round;
};
