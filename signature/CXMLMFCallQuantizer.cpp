// The call quantizer's construction from the list form of a call.
#include "signature/CXMLMFCallQuantizer.h"

// Sets up a call quantizer whose current and initial values start out equal. Members are
// initialised in the order the class declares them, and the initial modes are copied from the
// current ones, so those must stay declared first. Each mode has its own object, so a setter that
// assigns through the pointer leaves the initial mode as it was.
CXMLMFCallQuantizer::CXMLMFCallQuantizer(bool isInput, int word, int fractional,
                                         const std::string& sign, const std::string& overflow,
                                         const std::string& round)
    : m_isInput(isInput),
      m_word(word),
      m_fractional(fractional),
      m_initialWord(word),
      m_initialFractional(fractional),
      m_sign(std::make_unique<CXMLQuantizeSignType>(CXMLQuantizeSignType::FromModeList(sign))),
      m_overflow(std::make_unique<CXMLQuantizeOverflowType>(
          CXMLQuantizeOverflowType::FromModeList(overflow))),
      m_round(std::make_unique<CXMLQuantizeRoundType>(CXMLQuantizeRoundType::FromModeList(round))),
      m_initialSign(std::make_unique<CXMLQuantizeSignType>(*m_sign)),
      m_initialOverflow(std::make_unique<CXMLQuantizeOverflowType>(*m_overflow)),
      m_initialRound(std::make_unique<CXMLQuantizeRoundType>(*m_round))
{
}
