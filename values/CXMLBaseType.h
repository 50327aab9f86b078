// Typed attribute values: the common base, and the base of the numeric range
// types with the range grammar they share.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CXMLBoolType;
class CXMLFloatType;
class CXMLIntegerType;
class CXMLRealType;

/// Base of every typed value. Callers learn what they hold from the views
/// (AsBool, AsFloat, AsInteger, AsReal), which answer null for the wrong kind.
///
/// There is deliberately no virtual destructor: typed values are locals and
/// members destroyed through their own class, so the destructor is protected
/// to keep anyone from deleting through the base.
class CXMLBaseType {
public:
    /// True when the other value holds the same values (rules per subclass).
    virtual bool Equals(const CXMLBaseType& other) const = 0;
    /// Zero-terminated text of the value; valid while the object is unchanged.
    virtual const char* GetText() const = 0;
    virtual const CXMLBoolType* AsBool() const { return nullptr; }
    virtual const CXMLFloatType* AsFloat() const { return nullptr; }
    virtual const CXMLIntegerType* AsInteger() const { return nullptr; }
    virtual const CXMLRealType* AsReal() const { return nullptr; }

protected:
    CXMLBaseType() = default;
    CXMLBaseType(const CXMLBaseType&) = default;
    CXMLBaseType& operator=(const CXMLBaseType&) = default;
    ~CXMLBaseType() = default;
};

/// Base of the numeric range types. A range text is an interval
/// "lower:upper" or "lower:step:upper", a list "v1,v2,...", or a single value.
class CXMLRealType : public CXMLBaseType {
public:
    /// Range kinds; kKindNone also means the last Parse failed.
    enum : int { kKindNone = 0, kKindList = 1, kKindInterval = 2 };
    /// Parse statuses.
    enum : int { kParseOk = 0, kParseNotANumber = 3 };

    const char* GetText() const override { return m_text.c_str(); }
    const CXMLRealType* AsReal() const override { return this; }

    /// Reads a range text and adds its values to those already held (call
    /// Clear between texts). Returns kParseOk or kParseNotANumber; whatever the
    /// status, kind kKindNone afterwards means the text is not a valid range.
    virtual int Parse(const std::string& text) = 0;
    /// Drops the values; kind and text stay as they are.
    virtual void Clear() = 0;

    int GetKind() const { return m_kind; }

protected:
    enum class RangeForm { Interval, List, Single };

    CXMLRealType() = default;
    CXMLRealType(const CXMLRealType&) = default;
    CXMLRealType& operator=(const CXMLRealType&) = default;
    ~CXMLRealType() = default;

    /// The grammar shared by both numeric types. convert(field, value) reads one
    /// field and returns false when it is not a number of the type; unitStep is
    /// the step of "lower:upper"; singleIsList says whether a lone value is a
    /// one-element list (integers) or only kept as text (doubles).
    template <class T, class Convert>
    int ParseRange(const std::string& text, std::vector<T>& values, T unitStep,
                   bool singleIsList, Convert convert);

    int m_kind = kKindNone;
    std::string m_text;
};

template <class T, class Convert>
int CXMLRealType::ParseRange(const std::string& text, std::vector<T>& values, T unitStep,
                             bool singleIsList, Convert convert)
{
    // The fields are read in place, as views into text: a range is parsed
    // for every numeric element, and copying each field cost more than
    // reading it.
    const std::string_view all(text);
    // A colon makes an interval even when commas are present, so "1,2:3"
    // is an interval whose first field "1,2" is not a number.
    RangeForm form = RangeForm::Single;
    char delimiter = 0;
    if (all.find(':') != std::string_view::npos) {
        form = RangeForm::Interval;
        delimiter = ':';
    } else if (all.find(',') != std::string_view::npos) {
        form = RangeForm::List;
        delimiter = ',';
    }
    if (form == RangeForm::Single && !singleIsList) {
        m_text = text;
        return kParseOk;
    }

    // A failure keeps the previous text: only a range that parsed is stored.
    auto fail = [this] {
        m_kind = kKindNone;
        return static_cast<int>(kParseNotANumber);
    };
    // Every delimiter ends a field, so k delimiters give k + 1 fields,
    // empty ones included.
    std::size_t start = 0;
    auto nextField = [&all, &start, delimiter]() {
        const std::size_t end = delimiter != 0 ? all.find(delimiter, start) : std::string_view::npos;
        const std::string_view field =
            all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? all.size() + 1 : end + 1;
        return field;
    };

    if (form == RangeForm::Interval) {
        m_kind = kKindInterval;
        const std::size_t fieldCount =
            static_cast<std::size_t>(std::count(all.begin(), all.end(), ':')) + 1;
        T lower{}, second{}, upper{};
        const std::string_view first = nextField();
        if (!convert(first, lower) || !convert(nextField(), second))
            return fail();
        T step = unitStep;
        if (fieldCount == 3) {
            step = second;
            if (!convert(nextField(), upper))
                return fail();
            // Membership divides by the step and listing the values needs it to
            // advance, so a step that is not positive makes no range at all.
            if (!(step > T{}))
                return fail();
        } else {
            // Fields past the second of "1:5:x:y" are not read: that is 1 to 5.
            upper = second;
        }
        if (lower > upper)
            std::swap(lower, upper);
        values.resize(3);
        values[0] = lower;
        values[1] = step;
        values[2] = upper;
        m_text = text;
        return kParseOk;
    }

    // A list, or a single value read as a list of one.
    m_kind = kKindList;
    while (start <= all.size()) {
        T value{};
        if (!convert(nextField(), value))
            return fail();  // values appended so far stay, as the kind says they mean nothing
        values.push_back(value);
    }
    // Sorting also covers values kept from an earlier Parse, so a list is
    // always ascending and Contains can search it.
    std::sort(values.begin(), values.end());
    m_text = text;
    return kParseOk;
}
