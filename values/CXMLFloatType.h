// Double ranges: intervals with a step, or lists of 64-bit IEEE values.
#pragma once

#include "values/CXMLBaseType.h"

#include <string>
#include <vector>

/// A double range. Values as for CXMLIntegerType: an ascending list, or
/// lower bound, step (> 0), upper bound. A single value is kept as text only
/// and leaves kind and values alone, so on a fresh object it reads as invalid.
class CXMLFloatType final : public CXMLRealType {
public:
    CXMLFloatType() = default;

    /// Same stored values, in order, compared as doubles; an integer range's
    /// values are converted to double first. Kinds are not compared.
    bool Equals(const CXMLBaseType& other) const override;
    const CXMLFloatType* AsFloat() const override { return this; }

    /// A field is a number when it has IsDecimalText's shape; read with atof.
    int Parse(const std::string& text) override;
    void Clear() override { m_values.clear(); }

    const std::vector<double>& GetValues() const { return m_values; }

private:
    std::vector<double> m_values;
};
