// The boolean typed value: six written forms in three pairs.
#pragma once

#include "values/CXMLBaseType.h"

#include <string>
#include <string_view>

/// A boolean read from one of "1"/"0", "true"/"false", "yes"/"no" (any letter
/// case). It remembers which form was written (code 1 to 6) and its pair
/// (style 1 to 3); an unrecognised text gives code 0, style 0, value false,
/// and callers test the code before trusting the value.
class CXMLBoolType final : public CXMLBaseType {
public:
    enum : int { kCodeNone = 0 };
    enum : int { kStyleNone = 0, kStyleDigit = 1, kStyleTrueFalse = 2, kStyleYesNo = 3 };

    /// Codes 1 to 6 take value and style from the form table; any other code
    /// is kept as given, with style 0 and value false.
    explicit CXMLBoolType(int code);
    /// The first form equal to the text ignoring letter case; nothing is trimmed.
    explicit CXMLBoolType(const std::string& text);
    /// The same as the text constructor on the UTF-8 form of a UTF-16 text,
    /// as the DOM holds it, read without converting it.
    explicit CXMLBoolType(std::u16string_view text);

    bool Equals(const CXMLBaseType& other) const override;
    const char* GetText() const override { return ""; }
    const CXMLBoolType* AsBool() const override { return this; }

    bool GetValue() const { return m_value; }
    int GetCode() const { return m_code; }
    int GetStyle() const { return m_style; }
    bool HasCode(int code) const { return m_code == code; }
    bool HasStyle(int style) const { return m_style == style; }

    /// Compare the values: "yes" equals "1" and "true".
    bool operator==(const CXMLBoolType& other) const { return m_value == other.m_value; }
    bool operator!=(const CXMLBoolType& other) const { return !(*this == other); }
    /// Compare the written forms: "yes" equals "YES" but not "true"; any two
    /// unrecognised texts are equal.
    bool operator==(const std::string& text) const;
    bool operator!=(const std::string& text) const { return !(*this == text); }

    /// The written form of codes 1 to 6; throws std::runtime_error
    /// "Invalid CXMLBoolType type" for any other code.
    static const char* WrittenForm(int code);
    /// True for the codes of "1", "true" and "yes".
    static bool IsTrueCode(int code);
    /// The accepted forms, for callers to append to their error messages.
    static const char* ValidForms() { return "yes/no, true/false, 1/0"; }

private:
    void SetCode(int code);

    bool m_value = false;
    int m_style = kStyleNone;
    int m_code = kCodeNone;
};
