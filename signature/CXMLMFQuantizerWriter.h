// Writing a call quantizer back to its list form after matching: its
// lengths are fitted into the bounds the matched instance left, and every
// property that changed is reported in an English sentence.
#pragma once

#include <string>

class CTclDataObj;
class CXMLMFCallQuantizer;

class CXMLMFQuantizerWriter {
public:
    /// Appends {sign round overflow {word fractional}} to target as one
    /// element, and a sentence to report for each property that changed.
    /// The word and fractional length of quantizer become the fitted ones.
    /// index names the argument in the sentences (1 for the first, -1 for a
    /// struct field). Under the floating-point model, and for an output of
    /// word length 0, the initial values are written as they came, unfitted
    /// and unreported. A mode without a written form throws its class's
    /// error, before anything is appended.
    static void Write(CXMLMFCallQuantizer& quantizer, CTclDataObj& target, std::string& report,
                      int index);

    /// "first" for 1 up to "tenth" for 10, "zero" for 0; null for any other index.
    static const char* Ordinal(int index);
};
