// The matching passes a test of a call runs under. Each test is given its
// pass: nothing of it is kept between tests.
#pragma once

#include <string>

struct CXMLMFPass {
    /// A strict test; collecting the differences (flagged in the call's
    /// quantizers); applying the signature to the call; or testing one
    /// property alone, unless a collecting pass flagged it.
    enum : int {
        kStrict = -2,
        kCollect = -1,
        kApply = 0,
        kSign = 1,
        kWord = 2,
        kFractional = 3,
        kOverflow = 4,
        kRound = 5,
    };
};

/// Why a call fails the strict test of an instance: the first property of
/// the first argument that does not fit, with what the call has and what
/// the instance asks. rank orders misfits: one found later ranks higher.
struct CXMLMFMisfit {
    int argument = 0;      ///< position from 1 among the inputs or outputs; 0 for a count
    bool input = true;     ///< the argument is an input
    std::string name;      ///< the argument's name; a struct field's as struct.field
    std::string property;  ///< inputs, outputs, malformed, type, fields, constant, shape, rows, cols, word, fractional, sign, overflow, round
    std::string value;     ///< what the call has
    std::string wants;     ///< what the instance asks for
    long rank = 0;
};
