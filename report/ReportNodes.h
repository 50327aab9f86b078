// The checks and refusal messages shared by the report operations.
#pragma once

#include <string>

/// False, after one message, for a value XML cannot hold: U+0000 (Tcl
/// writes it as C0 80), which a zero-terminated interface would silently
/// cut the text at.
bool IsStorableValue(const std::string& value);

/// Sends the message for a name the XML name rule refused.
void SendRefusedName(const std::string& name);

/// The texts of those two messages.
std::string RefusedNameText(const std::string& name);
std::string RefusedValueText(const std::string& value);
