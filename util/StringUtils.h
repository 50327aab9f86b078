// Whole-string comparison, splitting, number-shape tests and lower-casing of
// narrow texts, byte by byte in the C locale's character classes; the
// comparisons and tests the checker runs on the DOM's UTF-16 texts where they
// lie are overloads of the same functions, unit by unit by the same classes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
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
/// The same results for UTF-16 texts, units ordered as unsigned values and
/// only ASCII letters given a case. A view is compared whole, a zero unit
/// included; a pointer stops at the first zero unit, and null counts as empty.
int CompareStrings(std::u16string_view left, std::u16string_view right, bool ignoreCase = false);
int CompareStrings(const char16_t* left, const char16_t* right, bool ignoreCase = false);

/// A hash of a UTF-16 text that ignores ASCII letter case: texts that
/// CompareStrings(..., true) finds equal hash alike, for hashed sets that
/// tell texts apart that way.
std::size_t HashIgnoringCase(std::u16string_view text);

/// Splits at every byte of delimiters: k delimiter bytes give k + 1 fields,
/// empty ones included; nothing is trimmed.
std::vector<std::string> SplitString(const std::string& text, const char* delimiters);

/// An optional leading "-" and decimal digits; a lone "-" passes.
bool IsIntegerText(std::string_view text);
/// A leading digit, "-" or ".", then digits and points (any number of them).
bool IsDecimalText(std::string_view text);
/// True when no character is an upper-case letter.
bool HasNoUpperCase(std::string_view text);
/// True when no unit is an ASCII upper-case letter.
bool HasNoUpperCase(std::u16string_view text);

std::string ToLowerCopy(const std::string& text);
void ToLowerInPlace(std::string& text);
