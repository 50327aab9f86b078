// JSON strings from UTF-8 texts, for the tools and views that write JSON.
// Plain C++: no Tcl, no XML library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Length of the valid UTF-8 sequence at text[i] (i < text.size()), or 0
/// when the byte there starts none: an overlong form, a surrogate half and a
/// value past U+10FFFF are no UTF-8.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

/// Appends text as a JSON string, quotes included. A byte that is no UTF-8
/// (a file name need not be) stands as U+FFFD; valid UTF-8 passes as it is.
void AppendJsonString(std::string& out, std::string_view text);
