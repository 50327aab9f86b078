// Conversion between the UTF-8 texts of Tcl and the UTF-16 texts of the DOM,
// independent of the process locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Appends the UTF-16 form of a UTF-8 text to out. Tcl's own forms are read
/// as Tcl writes them: C0 80 is U+0000, and a surrogate half encoded on its
/// own passes through, so a pair encoded that way becomes the pair again. A
/// byte that starts no valid sequence stands for the character of its own
/// value, as Tcl reads such bytes.
void AppendUtf16(std::string_view utf8, std::u16string& out);
std::u16string ToUtf16(std::string_view utf8);

/// Appends the UTF-8 form of count UTF-16 units. A surrogate pair becomes one
/// four-byte sequence; a lone surrogate half is encoded on its own.
void AppendUtf8(const char16_t* text, std::size_t count, std::string& out);
/// The UTF-8 form of a zero-terminated UTF-16 text; null gives "".
std::string ToUtf8(const char16_t* text);

/// U+0000 in a UTF-8 text, plain or as Tcl writes it (C0 80). A zero-
/// terminated interface (a DOM call, a file name) would see only the text
/// before it.
bool HoldsNul(std::string_view text);

/// A reusable buffer that holds the zero-terminated UTF-16 form of one text
/// at a time, so converting many short texts allocates nothing.
class CUtf16Buffer {
public:
    /// Valid until the next call on this buffer.
    const char16_t* From(std::string_view utf8)
    {
        m_text.clear();
        AppendUtf16(utf8, m_text);
        return m_text.c_str();
    }

private:
    std::u16string m_text;
};
