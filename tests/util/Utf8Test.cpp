// UTF-8 to UTF-16 and back, including the forms only Tcl writes.
#include "util/Utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>

namespace {

// Room for the widest item each of the two below writes.
constexpr std::size_t kUnitHexSize = sizeof "FFFF ";
constexpr std::size_t kByteHexSize = sizeof "FF ";

// Readable failure output: the UTF-16 units as hex.
std::string Units(const std::u16string& text)
{
    std::string out;
    char buf[kUnitHexSize];
    for (char16_t unit : text) {
        snprintf(buf, sizeof buf, "%04X ", static_cast<unsigned>(unit));
        out += buf;
    }
    return out;
}

std::string Bytes(const std::string& text)
{
    std::string out;
    char buf[kByteHexSize];
    for (unsigned char byte : text) {
        snprintf(buf, sizeof buf, "%02X ", byte);
        out += buf;
    }
    return out;
}

}  // namespace

TEST(Utf8Test, ToUtf16WellFormed)
{
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // a plain NUL byte is no terminator
        {"\x7F", u"\x7F"},                                      // last one-byte character
        {"\xC2\x80", u"\x0080"},                                // first two-byte character
        {"\xC3\xBC", u"\x00FC"},
        {"\xDF\xBF", u"\x07FF"},
        {"\xE0\xA0\x80", u"\x0800"},  // first three-byte character
        {"\xE2\x82\xAC", u"\x20AC"},
        {"\xEF\xBF\xBF", u"\xFFFF"},
        {"\xF0\x90\x80\x80", u"\xD800\xDC00"},  // first four-byte character
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},  // last code point
        {"x\xE6\x97\xA5y", u"x\x65E5y"},        // multi-byte between ASCII
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Bytes(c.utf8));
        EXPECT_EQ(Units(c.utf16), Units(ToUtf16(c.utf8)));
    }
}

TEST(Utf8Test, ToUtf16TclForms)
{
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"\xC0\x80", std::u16string(1, u'\0')},  // Tcl's NUL
        {"a\xC0\x80z", std::u16string(u"a\0z", 3)},
        // U+1F600 as Tcl writes it: each surrogate half on its own.
        {"\xED\xA0\xBD\xED\xB8\x80", u"\xD83D\xDE00"},
        {"\xED\xA0\x80", u"\xD800"},  // lone high half passes through
        {"\xED\xBF\xBF", u"\xDFFF"},  // lone low half passes through
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Bytes(c.utf8));
        EXPECT_EQ(Units(c.utf16), Units(ToUtf16(c.utf8)));
    }
}

TEST(Utf8Test, ToUtf16InvalidBytesStandForThemselves)
{
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"\x80", u"\x0080"},                     // continuation byte with no lead
        {"\xBF", u"\x00BF"},
        {"\xFF", u"\x00FF"},                     // never valid in UTF-8
        {"\xFE", u"\x00FE"},
        {"\xC3", u"\x00C3"},                     // lead byte at the end of the text
        {"\xC3" "A", u"\x00C3" u"A"},            // lead byte before ASCII: the A survives
        {"\xE2\x82", u"\x00E2\x0082"},           // three-byte sequence cut short
        {"\xE2\x82" "A", u"\x00E2\x0082" u"A"},  // cut short before ASCII
        {"\xF0\x9F\x98", u"\x00F0\x009F\x0098"}, // four-byte sequence cut short
        {"\xC1\xBF", u"\x00C1\x00BF"},           // overlong two-byte form of U+007F
        {"\xC0\x81", u"\x00C0\x0081"},           // overlong, and not Tcl's C0 80
        {"\xE0\x80\xAF", u"\x00E0\x0080\x00AF"}, // overlong three-byte form of '/'
        {"\xF0\x8F\xBF\xBF", u"\x00F0\x008F\x00BF\x00BF"},  // overlong four-byte U+FFFF
        {"\xF4\x90\x80\x80", u"\x00F4\x0090\x0080\x0080"},  // above U+10FFFF
        {"\xF5\x80\x80\x80", u"\x00F5\x0080\x0080\x0080"},  // lead byte past F4
        {"\xC3\xBC\x80", u"\x00FC\x0080"},       // a stray continuation after a valid pair
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Bytes(c.utf8));
        EXPECT_EQ(Units(c.utf16), Units(ToUtf16(c.utf8)));
    }
}

TEST(Utf8Test, AppendUtf16KeepsWhatIsThere)
{
    std::u16string out = u"x";
    AppendUtf16("\xC3\xBC", out);
    AppendUtf16("y", out);
    EXPECT_EQ(Units(u"x\x00FCy"), Units(out));
}

TEST(Utf8Test, ToUtf8)
{
    const struct {
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        {u"", ""},
        {u"abc", "abc"},
        {u"\x0080", "\xC2\x80"},
        {u"\x00FC", "\xC3\xBC"},
        {u"\x07FF", "\xDF\xBF"},
        {u"\x0800", "\xE0\xA0\x80"},
        {u"\xFFFF", "\xEF\xBF\xBF"},
        {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},  // a pair becomes one four-byte sequence
        {u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
        {u"\xD800", "\xED\xA0\x80"},             // lone high half, encoded on its own
        {u"\xDC00", "\xED\xB0\x80"},             // lone low half
        {u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},  // halves in the wrong order are no pair
        {u"\xD800" u"A", "\xED\xA0\x80" "A"},    // high half before ASCII: the A survives
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Units(c.utf16));
        EXPECT_EQ(Bytes(c.utf8), Bytes(ToUtf8(c.utf16.c_str())));
    }
}

TEST(Utf8Test, ToUtf8Null)
{
    EXPECT_EQ("", ToUtf8(nullptr));
}

TEST(Utf8Test, AppendUtf8StopsAtCount)
{
    // The count ends between the halves: the pair must not be read across it.
    const char16_t text[] = u"\xD83D\xDE00";
    std::string out = "x";
    AppendUtf8(text, 1, out);
    EXPECT_EQ(Bytes("x\xED\xA0\xBD"), Bytes(out));

    // A NUL inside the count is a character, not the end.
    const char16_t withNul[] = {u'a', 0, u'b'};
    std::string plain;
    AppendUtf8(withNul, 3, plain);
    EXPECT_EQ(3u, plain.size());
    EXPECT_EQ('b', plain[2]);
}

TEST(Utf8Test, RoundTrip)
{
    const struct {
        std::string utf8;
        std::size_t units;
    } cases[] = {
        {"M\xC3\xBCller", 6},                    // Müller
        {"\xC2\xB5s", 2},                        // µs
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 3},  // 日本語
        {"\xF0\x9F\x98\x80", 2},                 // one emoji, two units
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\x89z", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Bytes(c.utf8));
        const std::u16string utf16 = ToUtf16(c.utf8);
        EXPECT_EQ(c.units, utf16.size());
        EXPECT_EQ(Bytes(c.utf8), Bytes(ToUtf8(utf16.c_str())));
    }
}

TEST(Utf8Test, TclFormsComeBackStandard)
{
    // A pair Tcl wrote as two halves comes back as the standard four bytes,
    // and a lone half survives the trip unchanged.
    EXPECT_EQ(Bytes("\xF0\x9F\x98\x80"),
              Bytes(ToUtf8(ToUtf16("\xED\xA0\xBD\xED\xB8\x80").c_str())));
    EXPECT_EQ(Units(u"\xD800"), Units(ToUtf16(ToUtf8(u"\xD800"))));
}

TEST(Utf8Test, BufferHoldsOneText)
{
    CUtf16Buffer buffer;
    EXPECT_EQ(Units(u"M\x00FCller"), Units(buffer.From("M\xC3\xBCller")));
    // The second text replaces the first, terminated at its own length.
    EXPECT_EQ(Units(u"ab"), Units(buffer.From("ab")));
    EXPECT_EQ(Units(u""), Units(buffer.From("")));
}
