// Fitting a call's fixed-point format into the signature's bounds, keeping
// its integer bits where it can, and the sentences that report the changes.
#include "signature/CXMLMFQuantizerWriter.h"

#include "signature/CXMLMFCallArg.h"
#include "signature/CXMLMFCallQuantizer.h"

#include <cstdint>

namespace {

const char* const kOrdinals[] = {"zero",  "first", "second", "third", "fourth", "fifth",
                                 "sixth", "seventh", "eighth", "ninth", "tenth"};

// The widest length a fixed-point value may have.
const int64_t kMaxLength = 53;

// The bounds of one fit, widened to 64 bits: the lengths come from a
// script and may be anywhere in the 32-bit range, and one more bit or an
// integer-bit difference must not overflow.
struct Bounds {
    int64_t wordLow, wordHigh, fractionalLow, fractionalHigh;
};

Bounds DefaultedBounds(const CXMLMFCallQuantizer& q)
{
    const CXMLQuantizerBounds& set = q.GetBounds();
    // An input may grow as far as it likes; an output is kept to a machine word.
    const Bounds defaults = q.IsInput() ? Bounds{0, 99999, 0, 99999} : Bounds{4, 31, 0, 31};
    auto pick = [](int bound, int64_t fallback) { return bound < 0 ? fallback : int64_t{bound}; };
    return {pick(set.word.low, defaults.wordLow), pick(set.word.high, defaults.wordHigh),
            pick(set.fractional.low, defaults.fractionalLow),
            pick(set.fractional.high, defaults.fractionalHigh)};
}

void LimitBounds(Bounds& b)
{
    if (b.wordLow < 1)
        b.wordLow = 1;
    else if (b.wordLow > kMaxLength)
        b.wordLow = kMaxLength;
    if (b.wordHigh < 0 || b.wordHigh > kMaxLength)
        b.wordHigh = kMaxLength;
    if (b.fractionalLow < 0)
        b.fractionalLow = 0;
    else if (b.fractionalLow > kMaxLength)
        b.fractionalLow = kMaxLength;
    if (b.fractionalHigh < 0 || b.fractionalHigh > kMaxLength)
        b.fractionalHigh = kMaxLength;
}

// Brings w and f into the bounds. A word at or past its high bound is cut to
// it, and then a signed value whose fraction takes the whole word gives the
// sign bit one fractional bit; below the bound the word grows by one instead.
void Clamp(const Bounds& b, bool isSigned, int64_t& w, int64_t& f)
{
    const bool top = w >= b.wordHigh;
    if (f <= b.fractionalLow)
        f = b.fractionalLow;
    else if (f >= b.fractionalHigh)
        f = b.fractionalHigh;
    if (w <= b.wordLow)
        w = b.wordLow;
    else if (top)
        w = b.wordHigh;
    if (w < f)
        w = f;
    if (isSigned && w == f) {
        if (!top)
            ++w;
        else
            --f;
    }
}

bool IsSigned(const CXMLQuantizeSignType& sign)
{
    return sign.GetCode() == CXMLQuantizeSignType::kFixed || sign.IsAny();
}

// A flagged mode whose current form is the initial one did not change, so
// it gets no sentence.
template <class Mode>
void ModeSentence(std::vector<std::string>& sentences, const std::string& prefix, const char* what,
                  bool flagged, const Mode& initial, const Mode& current)
{
    if (!flagged || initial == current)
        return;
    sentences.push_back(prefix + what + " mode was changed from \"" + initial.GetText() + "\" to \""
                        + current.GetText() + "\".");
}

}  // namespace

const char* CXMLMFQuantizerWriter::Ordinal(int index)
{
    if (index < 0 || index >= static_cast<int>(sizeof kOrdinals / sizeof kOrdinals[0]))
        return nullptr;
    return kOrdinals[index];
}

void CXMLMFQuantizerWriter::Fit(CXMLMFCallQuantizer& q, bool floatingPoint, int index,
                                std::vector<std::string>& report)
{
    if (floatingPoint || (!q.IsInput() && q.GetWord() == 0)) {
        q.SetWord(q.GetInitialWord());
        q.SetFractional(q.GetInitialFractional());
        q.SetSign(q.GetInitialSign());
        q.SetOverflow(q.GetInitialOverflow());
        q.SetRound(q.GetInitialRound());
        return;
    }

    const bool signedNow = IsSigned(q.GetSign());
    const bool signedBefore = IsSigned(q.GetInitialSign());
    Bounds bounds = DefaultedBounds(q);
    LimitBounds(bounds);

    const int64_t w0 = q.GetWord();
    const int64_t f0 = q.GetFractional();
    int64_t w = w0;
    int64_t f = f0;
    // A value that became signed needs a bit for its sign.
    if (signedNow && !signedBefore)
        ++w;
    Clamp(bounds, signedNow, w, f);
    // The integer bits are what a value cannot lose without overflowing:
    // when the fit took some, the fraction gives them back.
    const int64_t integerNow = w - f - (signedNow ? 1 : 0);
    const int64_t integerBefore = w0 - f0 - (signedBefore ? 1 : 0);
    if (integerBefore > integerNow) {
        f -= integerBefore - integerNow;
        Clamp(bounds, signedNow, w, f);
    }
    // Clamping leaves both within 0 to 53.
    q.SetWord(static_cast<int>(w));
    q.SetFractional(static_cast<int>(f));

    std::string prefix = "The ";
    if (const char* ordinal = Ordinal(index))
        prefix += std::string(ordinal) + " ";
    else
        prefix += "#" + std::to_string(static_cast<uint32_t>(index)) + " ";
    prefix += q.IsInput() ? "input's " : "output's ";

    // Built apart, so that a mode that throws leaves the report as it was.
    std::vector<std::string> sentences;
    if (q.GetWord() != q.GetInitialWord() && q.GetInitialWord() != 0 && q.GetInitialFractional() != 0)
        sentences.push_back(prefix + "word length was changed from "
                            + std::to_string(q.GetInitialWord()) + " to "
                            + std::to_string(q.GetWord()) + ".");
    if (q.GetFractional() != q.GetInitialFractional())
        sentences.push_back(prefix + "fractional length was changed from "
                            + std::to_string(q.GetInitialFractional()) + " to "
                            + std::to_string(q.GetFractional()) + ".");
    if (signedNow != signedBefore)
        sentences.push_back(prefix + "sign mode was changed from \"" + q.GetInitialSign().GetText()
                            + "\" to \"" + q.GetSign().GetText() + "\".");
    ModeSentence(sentences, prefix, "overflow", q.IsChanged(CXMLMFCallQuantizer::kChangedOverflow),
                 q.GetInitialOverflow(), q.GetOverflow());
    ModeSentence(sentences, prefix, "round", q.IsChanged(CXMLMFCallQuantizer::kChangedRound),
                 q.GetInitialRound(), q.GetRound());
    report.insert(report.end(), sentences.begin(), sentences.end());
}

void CXMLMFQuantizerWriter::FitArgument(CXMLMFCallArg& argument, bool floatingPoint, int index,
                                        std::vector<std::string>& sentences)
{
    // The order the call is written back in: the fields stand where the
    // shape would, before the format.
    if (argument.HasFieldsInsteadOfShape() && argument.GetFields() != nullptr)
        for (const auto& field : *argument.GetFields())
            FitArgument(*field.second, floatingPoint, -1, sentences);
    if (CXMLMFCallQuantizer* quantizer = argument.GetQuantizer())
        Fit(*quantizer, floatingPoint, index, sentences);
}
