// Integer ranges: parsing, membership, overlap and bounds, all by arithmetic
// on the bounds so that wide intervals cost no more than narrow ones.
#include "values/CXMLIntegerType.h"

#include "util/StringUtils.h"
#include "values/CXMLFloatType.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// An interval's bounds and step widened to 64 bits, so differences and
// products of two 32-bit quantities never overflow.
struct Progression {
    int64_t lower;
    int64_t step;  // > 0, guaranteed by Parse
    int64_t upper;
};

// Clear leaves the kind, so an interval may be left without its three values;
// it is then taken as holding no value rather than read past the end.
bool GetProgression(const CXMLIntegerType& range, Progression& interval)
{
    const std::vector<int>& values = range.GetValues();
    if (range.GetKind() != CXMLRealType::kKindInterval || values.size() != 3)
        return false;
    interval = {values[0], values[1], values[2]};
    return true;
}

// atoi would wrap a field such as 4294967297 to 1 without a word, so the
// field is refused unless it fits. A lone "-" has IsIntegerText's shape and
// reads as 0.
bool ConvertInteger(std::string_view field, int& value)
{
    if (!IsIntegerText(field))
        return false;
    const bool negative = field[0] == '-';
    // Past this the value fits no 32 bits whatever follows.
    const int64_t limit = negative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    int64_t magnitude = 0;
    for (std::size_t i = negative ? 1 : 0; i < field.size(); ++i) {
        magnitude = magnitude * 10 + (field[i] - '0');
        if (magnitude > limit)
            return false;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

// Remainder in [0, m) for m > 0, whatever the sign of a.
int64_t Modulo(int64_t a, int64_t m)
{
    const int64_t r = a % m;
    return r < 0 ? r + m : r;
}

// Returns gcd(a, b) and sets x, y with a*x + b*y = gcd; |x| <= b, |y| <= a.
int64_t ExtendedGcd(int64_t a, int64_t b, int64_t& x, int64_t& y)
{
    int64_t x0 = 1, y0 = 0, x1 = 0, y1 = 1;
    while (b != 0) {
        const int64_t q = a / b;
        int64_t t = a - q * b;
        a = b;
        b = t;
        t = x0 - q * x1;
        x0 = x1;
        x1 = t;
        t = y0 - q * y1;
        y0 = y1;
        y1 = t;
    }
    x = x0;
    y = y0;
    return a;
}

bool ProgressionHas(const Progression& p, int64_t value)
{
    return p.lower <= value && value <= p.upper && (value - p.lower) % p.step == 0;
}

// Whether two stepped intervals share a value: the common values form one
// residue class modulo lcm(step a, step b) (Chinese remainder theorem), and we
// only need its first member at or above the higher lower bound.
//
// Magnitudes, with steps below 2^31 and bounds in 32 bits: the lcm and
// stepA * t stay below 2^62, so every intermediate fits in int64_t.
bool ProgressionsMeet(const Progression& a, const Progression& b)
{
    const int64_t low = std::max(a.lower, b.lower);
    const int64_t high = std::min(a.upper, b.upper);
    if (low > high)
        return false;

    int64_t inverse = 0, unused = 0;
    const int64_t g = ExtendedGcd(a.step, b.step, inverse, unused);
    const int64_t diff = b.lower - a.lower;
    if (diff % g != 0)
        return false;  // the two residue classes never meet

    // Solve a.lower + a.step * t == b.lower (mod b.step) for t in [0, m).
    const int64_t m = b.step / g;
    const int64_t t = Modulo(diff / g, m) * Modulo(inverse, m) % m;
    const int64_t common = a.lower + a.step * t;
    const int64_t lcm = a.step / g * b.step;
    const int64_t first = low + Modulo(common - low, lcm);
    return first <= high;
}

// Lists are ascending, so a repeat sits next to its twin.
bool HasRepeat(const std::vector<int>& sorted)
{
    return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

bool SortedListsMeet(const std::vector<int>& a, const std::vector<int>& b)
{
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (*i < *j)
            ++i;
        else if (*j < *i)
            ++j;
        else
            return true;
    }
    return false;
}

}  // namespace

CXMLIntegerType::CXMLIntegerType(const std::string& text)
{
    Parse(text);
}

bool CXMLIntegerType::Equals(const CXMLBaseType& other) const
{
    if (const CXMLIntegerType* integer = other.AsInteger())
        return m_values == integer->m_values;
    if (const CXMLFloatType* real = other.AsFloat())
        return real->Equals(*this);
    return false;
}

int CXMLIntegerType::Parse(const std::string& text)
{
    return ParseRange(text, m_values, 1, true, ConvertInteger);
}

bool CXMLIntegerType::Contains(int value) const
{
    Progression interval;
    if (GetProgression(*this, interval))
        return ProgressionHas(interval, value);
    if (m_kind == kKindList)
        return std::binary_search(m_values.begin(), m_values.end(), value);
    return false;
}

bool CXMLIntegerType::Overlaps(const CXMLIntegerType& other) const
{
    // An invalid range cannot be shown apart from anything.
    if (m_kind == kKindNone || other.m_kind == kKindNone)
        return true;

    Progression mine, theirs;
    const bool mineIsInterval = GetProgression(*this, mine);
    const bool theirsIsInterval = GetProgression(other, theirs);
    if (mineIsInterval && theirsIsInterval)
        return ProgressionsMeet(mine, theirs);

    // The overlap is decided as if the values went one at a time into a set
    // holding this range: a repeat in the inserted list meets its own twin.
    // An interval always goes into the set first, so then the list is the one
    // inserted, whichever side it is on.
    if (!mineIsInterval && !theirsIsInterval)
        return HasRepeat(other.m_values) || SortedListsMeet(m_values, other.m_values);

    const std::vector<int>& list = mineIsInterval ? other.m_values : m_values;
    const Progression& interval = mineIsInterval ? mine : theirs;
    if (HasRepeat(list))
        return true;
    return std::any_of(list.begin(), list.end(),
                       [&interval](int value) { return ProgressionHas(interval, value); });
}
