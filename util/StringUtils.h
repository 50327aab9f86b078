// Whole-string comparison, splitting, number-shape tests and lower-casing of
// narrow texts, byte by byte in the default locale's character classes.
#pragma once

#include <string>
#include <vector>

/// 0 when the texts are equal. Exact mode orders bytes as unsigned values
/// and gives -1 or 1; the case-insensitive mode only reports equality
/// reliably: -1 when left is a proper prefix of right, 1 for any other
/// difference. Every form stops at the first zero byte; a null text counts
/// as empty.
int CompareStrings(const char* left, const char* right, bool ignoreCase = false);
int CompareStrings(const std::string& left, const char* right, bool ignoreCase = false);
int CompareStrings(const char* left, const std::string& right, bool ignoreCase = false);
int CompareStrings(const std::string& left, const std::string& right, bool ignoreCase = false);

/// Splits at every byte of delimiters: k delimiter bytes give k + 1 fields,
/// empty ones included; nothing is trimmed.
std::vector<std::string> SplitString(const std::string& text, const char* delimiters);

/// An optional leading "-" and decimal digits; a lone "-" passes.
bool IsIntegerText(const std::string& text);
/// A leading digit, "-" or ".", then digits and points (any number of them).
bool IsDecimalText(const std::string& text);
/// True when no character is an upper-case letter.
bool HasNoUpperCase(const std::string& text);

std::string ToLowerCopy(const std::string& text);
void ToLowerInPlace(std::string& text);
