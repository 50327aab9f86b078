// UTF-8 and UTF-16 conversion by hand: the fast path copies ASCII, the rest
// follows the encoding rules directly.
#include "util/Utf8.h"

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Precondition: cp is at most 0x10FFFF, which the caller checks. A larger value would push the
// first unit out of the high surrogate range.
void AppendCodePoint(char32_t cp, std::u16string& out)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    // The 20 bits left are split ten and ten: U+1F600 leaves 0xF600, giving D83D and DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

}  // namespace

void AppendUtf16(std::string_view utf8, std::u16string& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    // One reservation is enough, because no branch appends more units than the bytes it consumes;
    // four bytes give at most two units.
    out.reserve(out.size() + utf8.size());
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            out.push_back(c);
            ++p;
            continue;
        }
        // Each branch tests this count before it reads p[1] to p[3], so a sequence cut off by the
        // end of the view is never read past it.
        const std::size_t left = static_cast<std::size_t>(end - p);
        // Tcl's modified form of U+0000.
        if (c == 0xC0 && left >= 2 && p[1] == 0x80) {
            out.push_back(0);
            p += 2;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF && left >= 2 && IsContinuation(p[1])) {
            out.push_back(static_cast<char16_t>(((c & 0x1F) << 6) | (p[1] & 0x3F)));
            p += 2;
            continue;
        }
        if (c >= 0xE0 && c <= 0xEF && left >= 3 && IsContinuation(p[1]) && IsContinuation(p[2])) {
            const char32_t cp = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            // Refuses overlong forms: E0 80 80 would decode to 0, so it falls through to the
            // single-byte case.
            if (cp >= 0x800) {  // surrogate halves included, as Tcl encodes them
                out.push_back(static_cast<char16_t>(cp));
                p += 3;
                continue;
            }
        }
        if (c >= 0xF0 && c <= 0xF4 && left >= 4 && IsContinuation(p[1]) && IsContinuation(p[2])
            && IsContinuation(p[3])) {
            const char32_t cp = ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6)
                                | (p[3] & 0x3F);
            // The lead byte alone does not bound the value: F0 80 80 80 gives 0 and F4 90 80 80
            // gives 0x110000, and both are refused here.
            if (cp >= 0x10000 && cp <= 0x10FFFF) {
                AppendCodePoint(cp, out);
                p += 4;
                continue;
            }
        }
        // Only one byte is consumed, so the next may still start a sequence: E2 41 gives U+00E2,
        // then "A".
        out.push_back(c);  // not a valid sequence: the byte is its own character
        ++p;
    }
}

std::u16string ToUtf16(std::string_view utf8)
{
    std::u16string out;
    AppendUtf16(utf8, out);
    return out;
}

void AppendUtf8(const char16_t* text, std::size_t count, std::string& out)
{
    out.reserve(out.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        char32_t cp = text[i];
        // U+0000 takes this branch too and leaves as one plain zero byte, not as C0 80.
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        // A half without its partner, including a high one in last place, skips this step and is
        // written below as three bytes.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
}

std::string ToUtf8(const char16_t* text)
{
    std::string out;
    if (text == nullptr)
        return out;
    std::size_t n = 0;
    while (text[n] != 0)
        ++n;
    AppendUtf8(text, n, out);
    return out;
}

bool HoldsNul(std::string_view text)
{
    // One pass: most texts are a few bytes, read for every value of a row.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Kept as char so that it compares with the char literals '\xC0' and '\x80' alike whether
        // char is signed or not.
        const char c = text[i];
        if (c == '\0' || (c == '\xC0' && i + 1 < text.size() && text[i + 1] == '\x80'))
            return true;
    }
    return false;
}
