// Reading a "quantizer" element, and testing a call's format against it.
#include "signature/CXMLMFQuantizeObject.h"

#include "signature/CXMLMFCallQuantizer.h"

namespace {

// A length operator: "is-any" keeps the default, and a power-of or a text
// that is no operator cannot bound a length.
bool ReadLength(const CXMLMFElement* element, const char* name, const char* missing,
                const char* unsupported, CXMLOperatorSlot& handle,
                CXMLMFMessages& messages)
{
    std::string text;
    if (!CXMLSchemaObject::ReadAttribute(element, name, text))
        return messages.Problem(element, missing);
    const CXMLOperatorSpec spec(text);
    if (spec == CXMLOperatorSpec::kInvalid || spec == CXMLOperatorSpec::kPowerOf)
        return messages.Problem(element, unsupported);
    if (spec != CXMLOperatorSpec::kAny)
        handle = std::make_unique<CXMLOperatorHandle>(spec);
    return true;
}

}  // namespace

namespace {

// A mode's written form, or what stands for one that has none.
template <class Mode> std::string ModeText(const Mode& mode)
{
    return mode.GetCode() == Mode::kInvalid ? std::string("none") : std::string(mode.GetText());
}

}  // namespace

void CXMLMFQuantizeObject::Explain(const CXMLMFCallQuantizer& q, int check, CXMLMFMisfit& why) const
{
    // The checks' order: word, fractional, sign, overflow, round.
    static const char* const kProperties[] = {"word", "fractional", "sign", "overflow", "round"};
    why.property = kProperties[check];
    why.rank += check;
    switch (check) {
    case 0:
        why.value = std::to_string(q.GetWord());
        why.wants = m_word->GetText();
        break;
    case 1:
        why.value = std::to_string(q.GetFractional());
        why.wants = m_fractional->GetText();
        break;
    case 2:
        why.value = ModeText(q.GetSign());
        why.wants = ModeText(m_sign);
        break;
    case 3:
        why.value = ModeText(q.GetOverflow());
        why.wants = ModeText(m_overflow);
        break;
    default:
        why.value = ModeText(q.GetRound());
        why.wants = ModeText(m_round);
        break;
    }
}

CXMLMFQuantizeObject::CXMLMFQuantizeObject() = default;

bool CXMLMFQuantizeObject::Parse(const CXMLMFElement* element, CXMLMFMessages& messages)
{
    std::string text;
    // The sign is written "mode"; its messages once called it "sign", which
    // no file has.
    if (!ReadAttribute(element, "mode", text))
        return messages.Problem(element,
                                "Missing required attribute \"mode\" on \"quantizer\" element.");
    const CXMLQuantizeSignType sign = CXMLQuantizeSignType::FromModeList(text);
    if (sign.GetCode() == CXMLQuantizeSignType::kInvalid)
        return messages.Problem(element, text,
                                    " is an invalid sign mode for the attribute \"mode\" on the "
                                    "\"quantizer\" element.");
    m_sign = sign;

    if (!ReadLength(element, "word", "Missing required attribute \"word\" on \"quantizer\" element.",
                    "The attribute \"word\" on the \"quantizer\" element only supports the "
                    "is-less-than, is-greater-than, is-equal-to, and range operators.",
                    m_word, messages))
        return false;
    if (!ReadLength(element, "fractional",
                    "Missing required attribute \"fractional\" on \"quantizer\" element.",
                    "The attribute \"fractional\" on the \"quantizer\" element only supports the "
                    "is-less-than, is-greater-than, is-equal-to, and range operators.",
                    m_fractional, messages))
        return false;

    if (!ReadAttribute(element, "roundmode", text))
        return messages.Problem(element,
                                    "Missing required attribute \"roundmode\" on \"quantizer\" element.");
    const CXMLQuantizeRoundType round = CXMLQuantizeRoundType::FromModeList(text);
    if (round.GetCode() == CXMLQuantizeRoundType::kInvalid)
        return messages.Problem(element, text,
                                    " is an invalid round mode for the attribute \"roundmode\" on "
                                    "the \"quantizer\" element.");
    m_round = round;

    if (!ReadAttribute(element, "overflowmode", text))
        return messages.Problem(
            element, "Missing required attribute \"overflowmode\" on \"quantizer\" element.");
    const CXMLQuantizeOverflowType overflow = CXMLQuantizeOverflowType::FromModeList(text);
    if (overflow.GetCode() == CXMLQuantizeOverflowType::kInvalid)
        return messages.Problem(element, text,
                                    " is an invalid overflow mode for the attribute "
                                    "\"overflowmode\" on the \"quantizer\" element.");
    m_overflow = overflow;
    return true;
}

bool CXMLMFQuantizeObject::Accepts(CXMLMFCallQuantizer* quantizer, int pass,
                                   CXMLMFMisfit* why) const
{
    if (quantizer == nullptr)
        return false;
    CXMLMFCallQuantizer& q = *quantizer;

    if (pass == CXMLMFPass::kApply) {
        m_word->NarrowBounds(q.GetBounds(), true);
        m_fractional->NarrowBounds(q.GetBounds(), false);
        // Only a mode found to differ is replaced, and "is-any" has no mode
        // to give.
        if (q.IsChanged(CXMLMFCallQuantizer::kChangedSign) && !m_sign.IsAny())
            q.SetSign(m_sign);
        if (q.IsChanged(CXMLMFCallQuantizer::kChangedOverflow) && !m_overflow.IsAny())
            q.SetOverflow(m_overflow);
        if (q.IsChanged(CXMLMFCallQuantizer::kChangedRound) && !m_round.IsAny())
            q.SetRound(m_round);
        return true;
    }

    // The five checks, in the order of the strict and collecting passes,
    // with the flag each sets and the single-property pass that makes it alone.
    const struct {
        bool passes;
        int flag;
        int pass;
    } checks[] = {
        {m_word->TestInteger(q.GetWord()), CXMLMFCallQuantizer::kChangedWord, CXMLMFPass::kWord},
        {m_fractional->TestInteger(q.GetFractional()), CXMLMFCallQuantizer::kChangedFractional,
         CXMLMFPass::kFractional},
        {m_sign.Accepts(q.GetSign()), CXMLMFCallQuantizer::kChangedSign, CXMLMFPass::kSign},
        {m_overflow.Accepts(q.GetOverflow()), CXMLMFCallQuantizer::kChangedOverflow,
         CXMLMFPass::kOverflow},
        {m_round.Accepts(q.GetRound()), CXMLMFCallQuantizer::kChangedRound, CXMLMFPass::kRound},
    };

    if (pass == CXMLMFPass::kStrict) {
        for (std::size_t i = 0; i < sizeof checks / sizeof checks[0]; ++i) {
            if (checks[i].passes)
                continue;
            if (why != nullptr)
                Explain(q, static_cast<int>(i), *why);
            return false;
        }
        return true;
    }
    if (pass == CXMLMFPass::kCollect) {
        bool accepted = true;
        for (const auto& check : checks) {
            if (!check.passes) {
                q.SetChanged(check.flag);
                accepted = false;
            }
        }
        return accepted;
    }
    // A single property, not tested again once a collecting pass has
    // flagged it: the apply pass will adapt it.
    for (const auto& check : checks)
        if (check.pass == pass)
            return check.passes || q.IsChanged(check.flag);
    return true;
}
