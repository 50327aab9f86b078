// The fixed-point format of an actual argument of a call, with what matching
// did to it: the bounds the signature's operators narrowed, the properties
// found to differ, and the values it started with.
#pragma once

#include "signature/CXMLMFModeTypes.h"
#include "signature/CXMLQuantizerBounds.h"

#include <memory>
#include <string>

class CXMLMFCallQuantizer {
public:
    /// The changed flags, one bit each.
    enum : int {
        kChangedWord = 0,
        kChangedFractional = 1,
        kChangedSign = 2,
        kChangedRound = 3,
        kChangedOverflow = 4,
    };

    /// The mode texts are read as mode lists ("fixed", "wrap,saturate");
    /// the current values start equal to the initial ones.
    CXMLMFCallQuantizer(bool isInput, int word, int fractional, const std::string& sign,
                        const std::string& overflow, const std::string& round);
    CXMLMFCallQuantizer(const CXMLMFCallQuantizer&) = delete;
    CXMLMFCallQuantizer& operator=(const CXMLMFCallQuantizer&) = delete;

    bool IsInput() const { return m_isInput; }

    int GetWord() const { return m_word; }
    void SetWord(int word) { m_word = word; }
    int GetFractional() const { return m_fractional; }
    void SetFractional(int fractional) { m_fractional = fractional; }
    int GetInitialWord() const { return m_initialWord; }
    int GetInitialFractional() const { return m_initialFractional; }

    const CXMLQuantizeSignType& GetSign() const { return *m_sign; }
    void SetSign(const CXMLQuantizeSignType& sign) { *m_sign = sign; }
    const CXMLQuantizeOverflowType& GetOverflow() const { return *m_overflow; }
    void SetOverflow(const CXMLQuantizeOverflowType& overflow) { *m_overflow = overflow; }
    const CXMLQuantizeRoundType& GetRound() const { return *m_round; }
    void SetRound(const CXMLQuantizeRoundType& round) { *m_round = round; }
    const CXMLQuantizeSignType& GetInitialSign() const { return *m_initialSign; }
    const CXMLQuantizeOverflowType& GetInitialOverflow() const { return *m_initialOverflow; }
    const CXMLQuantizeRoundType& GetInitialRound() const { return *m_initialRound; }

    /// flag is one of the kChanged bits.
    bool IsChanged(int flag) const { return (m_changed & (1u << flag)) != 0; }
    void SetChanged(int flag) { m_changed |= 1u << flag; }

    /// -1 in a bound means not set.
    const CXMLQuantizerBounds& GetBounds() const { return m_bounds; }
    CXMLQuantizerBounds& GetBounds() { return m_bounds; }
    void SetWordLow(int low) { m_bounds.word.low = low; }
    void SetWordHigh(int high) { m_bounds.word.high = high; }
    void SetFractionalLow(int low) { m_bounds.fractional.low = low; }
    void SetFractionalHigh(int high) { m_bounds.fractional.high = high; }

private:
    bool m_isInput;
    CXMLQuantizerBounds m_bounds;
    int m_word;
    int m_fractional;
    int m_initialWord;
    int m_initialFractional;
    unsigned m_changed = 0;
    std::unique_ptr<CXMLQuantizeSignType> m_sign;
    std::unique_ptr<CXMLQuantizeOverflowType> m_overflow;
    std::unique_ptr<CXMLQuantizeRoundType> m_round;
    std::unique_ptr<CXMLQuantizeSignType> m_initialSign;
    std::unique_ptr<CXMLQuantizeOverflowType> m_initialOverflow;
    std::unique_ptr<CXMLQuantizeRoundType> m_initialRound;
};
