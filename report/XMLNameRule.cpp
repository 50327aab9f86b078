// The name character ranges of the XML library's 1.0 tables. They are the
// ranges of XML 1.0's fifth edition restricted to the Basic Multilingual
// Plane: the library checks one UTF-16 unit at a time, and a surrogate unit
// is in neither table.
#include "report/XMLNameRule.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

struct Range {
    char16_t first;
    char16_t last;
};

// Beyond ASCII; ASCII is the table below.
const Range kStartRanges[] = {
    {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x02FF}, {0x0370, 0x037D},
    {0x037F, 0x1FFF}, {0x200C, 0x200D}, {0x2070, 0x218F}, {0x2C00, 0x2FEF},
    {0x3001, 0xD7FF}, {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD},
};
// The start ranges plus U+00B7, U+0300-U+036F and U+203F-U+2040.
const Range kNameRanges[] = {
    {0x00B7, 0x00B7}, {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x037D},
    {0x037F, 0x1FFF}, {0x200C, 0x200D}, {0x203F, 0x2040}, {0x2070, 0x218F},
    {0x2C00, 0x2FEF}, {0x3001, 0xD7FF}, {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD},
};

// Per ASCII character: 1 may start a name, 2 may follow in one.
constexpr std::uint8_t kStart = 1;
constexpr std::uint8_t kName = 2;

struct AsciiTable {
    std::uint8_t classes[128] = {};
    constexpr AsciiTable()
    {
        for (int c = 'A'; c <= 'Z'; ++c)
            classes[c] = kStart | kName;
        for (int c = 'a'; c <= 'z'; ++c)
            classes[c] = kStart | kName;
        for (int c = '0'; c <= '9'; ++c)
            classes[c] = kName;
        classes[static_cast<int>('_')] = kStart | kName;
        classes[static_cast<int>(':')] = kStart | kName;
        classes[static_cast<int>('-')] = kName;
        classes[static_cast<int>('.')] = kName;
    }
};
constexpr AsciiTable kAscii;

template <std::size_t N> bool InRanges(const Range (&ranges)[N], char16_t unit)
{
    // The first range that does not end before unit.
    const Range* found = std::lower_bound(std::begin(ranges), std::end(ranges), unit,
                                          [](const Range& r, char16_t u) { return r.last < u; });
    return found != std::end(ranges) && found->first <= unit;
}

bool IsStart(char16_t unit)
{
    return unit < 0x80 ? (kAscii.classes[unit] & kStart) != 0 : InRanges(kStartRanges, unit);
}

bool IsNameUnit(char16_t unit)
{
    return unit < 0x80 ? (kAscii.classes[unit] & kName) != 0 : InRanges(kNameRanges, unit);
}

}  // namespace

bool IsXMLName(std::u16string_view name)
{
    if (name.empty() || !IsStart(name[0]))
        return false;
    for (std::size_t i = 1; i < name.size(); ++i)
        if (!IsNameUnit(name[i]))
            return false;
    return true;
}

bool IsUnprefixedXMLName(std::u16string_view name)
{
    return IsXMLName(name) && name.find(u':') == std::u16string_view::npos;
}
