// The script's list form of a call and the signature library's call records:
// reading an actual argument
//   {name type {rows cols} {sign round overflow {word fractional}} constant}
// into a CXMLMFCallArg, and writing the adapted call back.
#pragma once

#include "signature/CXMLMFCall.h"

#include <memory>
#include <string>
#include <vector>

class CTclDataObj;

/// How strictly a list is read.
enum class TCallReading {
    /// What the library has always done: a malformed argument is a null one,
    /// which no instance accepts; a part that does not have its form (a shape
    /// of three counts, a quantizer of three elements) is left out.
    Lenient,
    /// What LocateInstance does: anything that is not of its form is a
    /// problem, said with the argument's place and name.
    Strict,
};

/// Reads one argument, the skip names applied. Lenient: null when the value
/// is malformed (fewer than five elements, a name that is not one element, a
/// count, length or value that is no number); a malformed field is left out
/// of its struct, and so is one nested deeper than
/// CXMLMFArgType::kMaxFieldDepth. Strict: null with problem set to what is
/// wrong ("round mode \"flor\" is not one of ...").
std::unique_ptr<CXMLMFCallArg> ReadCallArgument(const CTclDataObj& value, bool isInput,
                                                const std::vector<std::string>& skipNames,
                                                TCallReading reading = TCallReading::Lenient,
                                                std::string* problem = nullptr);

/// Reads every element of inputs and of outputs. Lenient: a value that is
/// no list counts as one malformed argument. Strict: null with problem set
/// for the first argument that cannot be read, as "input 2 (h): ...".
std::unique_ptr<CXMLMFCall> ReadCall(const CTclDataObj& inputs,
                                     const std::vector<std::string>& inputSkips,
                                     const CTclDataObj& outputs,
                                     const std::vector<std::string>& outputSkips,
                                     TCallReading reading = TCallReading::Lenient,
                                     std::string* problem = nullptr);

/// The names a skip list may hold; problem names the first other one, which
/// also goes to *refused when refused is not null.
bool CheckSkipNames(const std::vector<std::string>& names, std::string& problem,
                    std::string* refused = nullptr);

/// Appends the list form of argument to target as one element of five: a
/// part the argument lacks is the empty text, a struct's fields stand in the
/// place of the shape. The quantizer is written with its current values. A
/// mode without a written form throws its runtime error, and then target is
/// unchanged.
void WriteCallArgument(const CXMLMFCallArg& argument, CTclDataObj& target);
/// One list of the arguments written in order; a null one is the empty text,
/// so that places stay.
CTclDataObj WriteCallArguments(const CXMLMFCall::Arguments& arguments);
/// The texts as one list.
CTclDataObj TextList(const std::vector<std::string>& texts);
