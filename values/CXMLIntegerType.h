// Integer ranges: intervals with a step, or lists of 32-bit values.
#pragma once

#include "values/CXMLBaseType.h"

#include <string>
#include <vector>

/// An integer range. Values: kind list, every value in ascending order
/// (repeats kept); kind interval, exactly lower bound, step (> 0), upper bound.
class CXMLIntegerType final : public CXMLRealType {
public:
    CXMLIntegerType() = default;
    /// Parses the text; a failure shows only as kind kKindNone.
    explicit CXMLIntegerType(const std::string& text);

    /// Same stored values, in order; kinds are not compared, so the list
    /// 1,2,3 equals the interval 1:2:3. Against a double range, as that one decides.
    bool Equals(const CXMLBaseType& other) const override;
    const CXMLIntegerType* AsInteger() const override { return this; }

    /// A field is a number when it has IsIntegerText's shape and fits 32 bits.
    int Parse(const std::string& text) override;
    void Clear() override { m_values.clear(); }

    const std::vector<int>& GetValues() const { return m_values; }

    /// True when the range allows the value; false for an invalid range.
    bool Contains(int value) const;

    /// True when the two ranges have a value in common. A value repeated in a
    /// list counts as common with itself when that list is the argument, or
    /// when the other range is an interval; an invalid range overlaps anything.
    bool Overlaps(const CXMLIntegerType& other) const;

private:
    std::vector<int> m_values;
};
