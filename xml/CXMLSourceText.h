// The bytes of a file the parser read, for turning the parser's positions
// into the ones a user looks for: the "<" of a start tag rather than its end,
// and columns counted in characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// A place in a file: line and column from 1, the column in characters.
/// Line 0 means no place is known.
struct CXMLTextPosition {
    std::uint64_t line = 0;
    std::uint64_t column = 0;

    bool IsKnown() const { return line != 0; }
    friend bool operator==(const CXMLTextPosition& a, const CXMLTextPosition& b)
    {
        return a.line == b.line && a.column == b.column;
    }
    friend bool operator!=(const CXMLTextPosition& a, const CXMLTextPosition& b) { return !(a == b); }
};

/// A view of a file's bytes that knows how the parser counts in them. Xerces
/// counts lines as XML ends them (CR LF, CR and LF; NEL and LINE SEPARATOR
/// too in an XML 1.1 file) and columns in UTF-16 units, so a character
/// outside the BMP takes two. The encoding is sensed as the parser senses
/// it: a byte-order mark, the first bytes, the declaration. UTF-8, UTF-16
/// and the one-byte encodings (US-ASCII, ISO-8859-*, windows-*) are read;
/// in any other every position is answered as the parser gave it.
class CXMLSourceText {
public:
    /// What a position of the parser stands just past.
    enum class TMark {
        StartTag,   ///< the ">" of a start tag (or "/>"): its "<" is sought
        Reference,  ///< the ";" of an entity reference: its "&" is sought
    };
    /// A position as the parser reports it: column in UTF-16 units.
    struct CMarkEnd {
        std::uint64_t line = 0;
        std::uint64_t column = 0;
        TMark mark = TMark::StartTag;
    };

    /// bytes must outlive this object.
    explicit CXMLSourceText(std::string_view bytes);

    /// Reads the whole file from its start, leaving the descriptor's offset
    /// where it was. False, with bytes empty, when it cannot be read.
    static bool ReadDescriptor(int fd, std::string& bytes);

    /// False for an encoding not read here (see above).
    bool IsReadable() const { return m_encoding != TEncoding::Unknown; }

    /// The parser's position with its column in characters.
    CXMLTextPosition FromParser(std::uint64_t line, std::uint64_t column) const;

    /// For each end, where its mark begins: the "<" of the start tag, the
    /// "&" of the reference. One pass over the file serves them all, in any
    /// order; the answers come in the order of ends. An end with no such
    /// mark before it (it is not the end of one) is answered with its own
    /// place.
    std::vector<CXMLTextPosition> MarkStarts(const std::vector<CMarkEnd>& ends) const;

private:
    enum class TEncoding {
        Utf8,
        Utf16LE,
        Utf16BE,
        Latin,       ///< US-ASCII, ISO-8859-*: 0x80 to 0x9F are the C1 controls, NEL among them
        SingleByte,  ///< windows-*: 0x80 to 0x9F are text
        Unknown,
    };

    struct CCursor;

    void Sense();
    /// The code point at offset and how many bytes it takes; at least one.
    char32_t Decode(std::size_t offset, std::size_t& length) const;
    /// The code unit at offset (a byte, or two in UTF-16).
    char32_t UnitAt(std::size_t offset) const;
    std::size_t UnitWidth() const;
    /// Moves the cursor over one character, or one line end.
    void Step(CCursor& cursor) const;

    std::string_view m_bytes;
    TEncoding m_encoding = TEncoding::Utf8;
    std::size_t m_start = 0;  // after a byte-order mark
    bool m_xml11 = false;
};

/// Where the start tag that ends just before the parser's position (line,
/// column just past its ">", in UTF-16 units) begins: its "<", the column in
/// characters. What a checker that reads positions from a SAX locator needs.
CXMLTextPosition TagStartOf(std::string_view bytes, std::uint64_t line, std::uint64_t columnAfterTag);
/// The same for an open file, read from its start; unknown when it cannot be read.
CXMLTextPosition TagStartOf(int fd, std::uint64_t line, std::uint64_t columnAfterTag);

/// The file a reader parses: its name as messages give it, and its text,
/// read back from the descriptor the parse read, once, when a position in it
/// is first wanted. Only a failed file is read twice.
class CXMLSourceFile {
public:
    explicit CXMLSourceFile(std::string name) : m_name(std::move(name)) {}
    ~CXMLSourceFile() { Close(); }
    CXMLSourceFile(const CXMLSourceFile&) = delete;
    CXMLSourceFile& operator=(const CXMLSourceFile&) = delete;

    const std::string& GetName() const { return m_name; }

    /// Takes over fd, an open descriptor of the file (the one before goes).
    void Adopt(int fd);
    /// The same with the whole of the file, read already: the parse reads
    /// these bytes and not the descriptor, which stays for nothing but to
    /// hold the file as it was.
    void Adopt(int fd, std::string bytes);
    /// The whole file, when Adopt was given it; else null.
    const std::string* GetAdoptedBytes() const { return m_adopted ? &m_bytes : nullptr; }
    int GetDescriptor() const { return m_fd; }
    /// Closes the descriptor and forgets the text.
    void Close();

    /// The file's text; null without a descriptor or when it cannot be read.
    const CXMLSourceText* GetText() const;

private:
    std::string m_name;
    int m_fd = -1;
    mutable bool m_read = false;
    bool m_adopted = false;  // m_bytes holds the whole file from the start
    mutable std::string m_bytes;
    mutable std::unique_ptr<CXMLSourceText> m_text;
};
