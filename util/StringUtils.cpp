// String helpers shared by the XML readers and checkers.
#include "util/StringUtils.h"

#include <algorithm>

namespace {

// The character classes of the C locale, whatever locale the host set:
// texts are UTF-8, and a locale such as Latin-1 would give bytes of
// multi-byte characters a case and tear them apart. A unit is a byte of
// UTF-8 or a unit of UTF-16, taken as an unsigned number, so a UTF-16 text
// has exactly the ASCII letters' case that its UTF-8 form has.
unsigned Code(char c) { return static_cast<unsigned char>(c); }
unsigned Code(char16_t c) { return c; }
bool IsUpper(unsigned c) { return c >= 'A' && c <= 'Z'; }
bool IsAlpha(unsigned c) { return IsUpper(c) || (c >= 'a' && c <= 'z'); }
unsigned Lower(unsigned c) { return IsUpper(c) ? c - 'A' + 'a' : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// FNV-1a, 64 bits.
constexpr std::size_t kFnvOffsetBasis = 14695981039346656037ull;
constexpr std::size_t kFnvPrime = 1099511628211ull;

// A text read unit by unit up to its end: the first zero of a terminated
// text, or the end of a view.
template <class Unit>
struct Terminated {
    const Unit* at;
    bool AtEnd() const { return *at == 0; }
};

template <class Unit>
struct Viewed {
    const Unit* at;
    const Unit* end;
    bool AtEnd() const { return at == end; }
};

// Every form of CompareStrings, both widths and both modes, is this one
// loop, so "equal" means the same for a Tcl text and a DOM text. Exact mode
// orders by unit value and a proper prefix first; the case-insensitive mode
// gives -1 for a proper prefix and 1 for every other difference. The mode is
// a template argument so that the exact loop, which the checker runs on
// every attribute name, carries no test of it.
template <bool kIgnoreCase, class Text>
int CompareUnits(Text left, Text right)
{
    for (; !left.AtEnd() && !right.AtEnd(); ++left.at, ++right.at) {
        unsigned l = Code(*left.at);
        unsigned r = Code(*right.at);
        if (kIgnoreCase) {
            l = Lower(l);
            r = Lower(r);
        }
        if (l != r)
            return (kIgnoreCase || l > r) ? 1 : -1;
    }
    if (left.AtEnd())
        return right.AtEnd() ? 0 : -1;
    return 1;
}

template <class Text>
int CompareUnits(Text left, Text right, bool ignoreCase)
{
    return ignoreCase ? CompareUnits<true>(left, right) : CompareUnits<false>(left, right);
}

template <class Unit>
bool HasNoUpperUnit(std::basic_string_view<Unit> text)
{
    return std::none_of(text.begin(), text.end(), [](Unit c) { return IsUpper(Code(c)); });
}

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }
const char16_t* OrEmpty(const char16_t* text) { return text != nullptr ? text : u""; }

}  // namespace

int CompareStrings(const char* left, const char* right, bool ignoreCase)
{
    return CompareUnits(Terminated<char>{OrEmpty(left)}, Terminated<char>{OrEmpty(right)},
                        ignoreCase);
}

int CompareStrings(const std::string& left, const char* right, bool ignoreCase)
{
    return CompareStrings(left.c_str(), right, ignoreCase);
}

int CompareStrings(const char* left, const std::string& right, bool ignoreCase)
{
    return CompareStrings(left, right.c_str(), ignoreCase);
}

int CompareStrings(const std::string& left, const std::string& right, bool ignoreCase)
{
    return CompareStrings(left.c_str(), right.c_str(), ignoreCase);
}

int CompareStrings(std::u16string_view left, std::u16string_view right, bool ignoreCase)
{
    return CompareUnits(Viewed<char16_t>{left.data(), left.data() + left.size()},
                        Viewed<char16_t>{right.data(), right.data() + right.size()}, ignoreCase);
}

int CompareStrings(const char16_t* left, const char16_t* right, bool ignoreCase)
{
    // Read in place: the DOM's names are compared by the hundred thousand,
    // and measuring them first would read each twice.
    return CompareUnits(Terminated<char16_t>{OrEmpty(left)}, Terminated<char16_t>{OrEmpty(right)},
                        ignoreCase);
}

std::size_t HashIgnoringCase(std::u16string_view text)
{
    std::size_t hash = kFnvOffsetBasis;
    for (char16_t c : text)
        hash = (hash ^ Lower(Code(c))) * kFnvPrime;
    return hash;
}

std::vector<std::string> SplitString(const std::string& text, const char* delimiters)
{
    std::vector<std::string> fields;
    const char* set = OrEmpty(delimiters);
    std::string::size_type start = 0;
    std::string::size_type found = text.find_first_of(set, start);
    while (found != std::string::npos) {
        fields.push_back(text.substr(start, found - start));
        start = found + 1;
        found = text.find_first_of(set, start);
    }
    fields.push_back(text.substr(start));
    return fields;
}

bool IsIntegerText(std::string_view text)
{
    if (text.empty())
        return false;
    if (text[0] != '-' && !IsDigit(text[0]))
        return false;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!IsDigit(text[i]))
            return false;
    return true;
}

bool IsDecimalText(std::string_view text)
{
    if (text.empty())
        return false;
    if (text[0] != '-' && text[0] != '.' && !IsDigit(text[0]))
        return false;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] != '.' && !IsDigit(text[i]))
            return false;
    return true;
}

bool HasNoUpperCase(std::string_view text)
{
    return HasNoUpperUnit(text);
}

bool HasNoUpperCase(std::u16string_view text)
{
    return HasNoUpperUnit(text);
}

std::string ToLowerCopy(const std::string& text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (IsAlpha(Code(c)))
            c = static_cast<char>(Lower(Code(c)));
    }
    return lower;
}

void ToLowerInPlace(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(Lower(Code(c)));
}
