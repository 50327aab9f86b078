// Fitting a call's fixed-point format into the bounds the matched instance
// left, keeping its integer bits where it can, with an English sentence for
// every property that changed.
#pragma once

#include <string>
#include <vector>

class CXMLMFCallArg;
class CXMLMFCallQuantizer;

class CXMLMFQuantizerWriter {
public:
    /// Fits quantizer's word and fractional length and appends a sentence
    /// to sentences for each property that changed, naming the argument by
    /// index (1 for the first, -1 for a struct field). Afterwards the
    /// quantizer's current values are what the call is written back with.
    /// Under the floating-point model, and for an output of word length 0,
    /// nothing is fitted or reported: the current values become the initial
    /// ones. A sentence about a mode without a written form throws its
    /// class's error, and then no sentence is appended.
    static void Fit(CXMLMFCallQuantizer& quantizer, bool floatingPoint, int index,
                    std::vector<std::string>& sentences);
    /// Fits an argument as it is written back: a struct's (or an "is-any"
    /// argument's) fields first, in name order and as index -1, then its
    /// own quantizer.
    static void FitArgument(CXMLMFCallArg& argument, bool floatingPoint, int index,
                            std::vector<std::string>& sentences);

    /// "first" for 1 up to "tenth" for 10, "zero" for 0; null for any other index.
    static const char* Ordinal(int index);
};
