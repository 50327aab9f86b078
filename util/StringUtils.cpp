// String helpers shared by the XML readers and checkers.
#include "util/StringUtils.h"

#include <cstring>

namespace {

// The character classes of the C locale, whatever locale the host set:
// texts are UTF-8, and a locale such as Latin-1 would give bytes of
// multi-byte characters a case and tear them apart.
bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsAlpha(unsigned char c) { return IsUpper(c) || (c >= 'a' && c <= 'z'); }
int Lower(unsigned char c) { return IsUpper(c) ? c - 'A' + 'a' : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int CompareExact(const char* left, const char* right)
{
    const int r = std::strcmp(left, right);  // compares as unsigned char
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CompareIgnoringCase(const char* left, const char* right)
{
    const auto* l = reinterpret_cast<const unsigned char*>(left);
    const auto* r = reinterpret_cast<const unsigned char*>(right);
    if (*l == 0)
        return *r == 0 ? 0 : -1;
    while (*r != 0) {
        if (Lower(*l) != Lower(*r))
            break;
        ++l;
        ++r;
        if (*l == 0)
            break;
    }
    if (*l == 0)
        return *r == 0 ? 0 : -1;
    return 1;
}

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

int CompareStrings(const char* left, const char* right, bool ignoreCase)
{
    left = OrEmpty(left);
    right = OrEmpty(right);
    return ignoreCase ? CompareIgnoringCase(left, right) : CompareExact(left, right);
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

bool IsIntegerText(const std::string& text)
{
    if (text.empty())
        return false;
    if (text[0] != '-' && !IsDigit(text[0]))
        return false;
    for (std::string::size_type i = 1; i < text.size(); ++i)
        if (!IsDigit(text[i]))
            return false;
    return true;
}

bool IsDecimalText(const std::string& text)
{
    if (text.empty())
        return false;
    if (text[0] != '-' && text[0] != '.' && !IsDigit(text[0]))
        return false;
    for (std::string::size_type i = 1; i < text.size(); ++i)
        if (text[i] != '.' && !IsDigit(text[i]))
            return false;
    return true;
}

bool HasNoUpperCase(const std::string& text)
{
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (IsUpper(u))
            return false;
    }
    return true;
}

std::string ToLowerCopy(const std::string& text)
{
    std::string lower(text);
    for (char& c : lower) {
        const auto u = static_cast<unsigned char>(c);
        if (IsAlpha(u))
            c = static_cast<char>(Lower(u));
    }
    return lower;
}

void ToLowerInPlace(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(Lower(static_cast<unsigned char>(c)));
}
