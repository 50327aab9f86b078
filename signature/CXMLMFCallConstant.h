// The constant values of an actual argument of a call.
#pragma once

#include <string>
#include <vector>

/// A constant has values, or a text (a text constant); with neither the
/// argument is not a constant.
class CXMLMFCallConstant {
public:
    CXMLMFCallConstant() = default;
    explicit CXMLMFCallConstant(const std::string& text) : m_text(text) {}
    explicit CXMLMFCallConstant(const std::vector<double>& values) : m_values(values) {}

    const std::vector<double>& GetValues() const { return m_values; }
    const std::string& GetText() const { return m_text; }

    bool IsConstant() const { return !m_values.empty() || !m_text.empty(); }
    bool IsTextConstant() const { return m_values.empty() && !m_text.empty(); }


private:
    std::vector<double> m_values;
    std::string m_text;
};
