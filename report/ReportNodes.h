// The checks and refusal messages shared by the report operations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// False, after one message, for a value XML cannot hold: U+0000 (Tcl
/// writes it as C0 80), which a zero-terminated interface would silently
/// cut the text at.
bool IsStorableValue(std::string_view value);

/// Sends the message for a name the XML name rule refused.
void SendRefusedName(std::string_view name);

/// The texts of those two messages.
std::string RefusedNameText(std::string_view name);
std::string RefusedValueText(std::string_view value);

/// Views of texts, for the operations that read the script's strings in place.
std::vector<std::string_view> TextViews(const std::vector<std::string>& texts);
