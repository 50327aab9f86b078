// Positions in a file's bytes, counted as the parser counts them and
// answered as a user counts them.
#include "xml/CXMLSourceText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char32_t kLineFeed = 0x0A;
constexpr char32_t kCarriageReturn = 0x0D;
constexpr char32_t kNextLine = 0x85;
constexpr char32_t kLineSeparator = 0x2028;
// Stands for a byte of a windows-* code page between 0x80 and 0x9F: text
// there, never the control NEL.
constexpr char32_t kPrintable = 0xFFFD;
// The declaration is short; a longer prefix is no declaration.
constexpr std::size_t kMaxDeclaration = 512;

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps its count, so a text shorter than the prefix compares unequal instead of
    // throwing.
    return text.substr(0, prefix.size()) == prefix;
}

std::string Upper(std::string_view text)
{
    std::string upper(text);
    // toupper is undefined for negative values, which a plain char from 0x80 up can be, hence the
    // cast.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

/// The value of the declaration's pseudo-attribute name, or "".
std::string_view PseudoAttribute(std::string_view declaration, std::string_view name)
{
    std::size_t at = declaration.find(name);
    if (at == std::string_view::npos)
        return {};
    at += name.size();
    while (at < declaration.size() && std::isspace(static_cast<unsigned char>(declaration[at])))
        ++at;
    if (at >= declaration.size() || declaration[at] != '=')
        return {};
    ++at;
    while (at < declaration.size() && std::isspace(static_cast<unsigned char>(declaration[at])))
        ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return {};
    // Either quote may open the value, and the same one has to close it. A value left open reads
    // as "", as if the attribute were absent.
    const char quote = declaration[at++];
    const std::size_t end = declaration.find(quote, at);
    if (end == std::string_view::npos)
        return {};
    return declaration.substr(at, end - at);
}

}  // namespace

// Two columns advance side by side because the parser's positions are matched on unitColumn while
// the answer is given in column. After one U+1F600 at the start of a line they stand at 3 and 2.
// The offset has no default: a walk starts at m_start, past any byte-order mark.
struct CXMLSourceText::CCursor {
    std::size_t offset;
    std::uint64_t line = 1;
    std::uint64_t unitColumn = 1;  // as the parser counts
    std::uint64_t column = 1;      // in characters
};

CXMLSourceText::CXMLSourceText(std::string_view bytes) : m_bytes(bytes)
{
    Sense();
}

void CXMLSourceText::Sense()
{
    // Past the end this gives 0x100, which equals no byte, so the tests below need no length
    // checks on files under four bytes.
    const auto at = [this](std::size_t i) {
        return i < m_bytes.size() ? static_cast<unsigned char>(m_bytes[i]) : 0x100u;
    };
    const auto starts = [&](unsigned a, unsigned b, unsigned c, unsigned d) {
        return at(0) == a && at(1) == b && at(2) == c && at(3) == d;
    };
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        m_encoding = TEncoding::Utf8;
        m_start = 3;
    } else if (at(0) == 0xFE && at(1) == 0xFF && !(at(2) == 0 && at(3) == 0)) {
        // FE FF or FF FE followed by two zero bytes is not taken for UTF-16; it falls through to
        // the UCS-4 test below.
        m_encoding = TEncoding::Utf16BE;
        m_start = 2;
    } else if (at(0) == 0xFF && at(1) == 0xFE && !(at(2) == 0 && at(3) == 0)) {
        m_encoding = TEncoding::Utf16LE;
        m_start = 2;
    } else if (starts(0x00, 0x3C, 0x00, 0x3F)) {
        m_encoding = TEncoding::Utf16BE;
    } else if (starts(0x3C, 0x00, 0x3F, 0x00)) {
        m_encoding = TEncoding::Utf16LE;
    } else if ((at(0) == 0 && at(1) == 0) || (at(2) == 0 && at(3) == 0)
               || starts(0x4C, 0x6F, 0xA7, 0x94)) {
        // UCS-4 in some byte order, or EBCDIC.
        m_encoding = TEncoding::Unknown;
        // m_xml11 and m_start keep their defaults here; nothing walks the bytes of an Unknown
        // file, since FromParser and MarkStarts turn back first.
        return;
    }

    // The declaration, in ASCII whatever the encoding.
    std::string declaration;
    // The width follows from the encoding sensed so far, so that has to be settled before this
    // loop. A file without a mark is still at the default Utf8 and is read byte by byte.
    const std::size_t width = UnitWidth();
    for (std::size_t offset = m_start; offset + width <= m_bytes.size()
                                       && declaration.size() < kMaxDeclaration;
         offset += width) {
        const char32_t unit = UnitAt(offset);
        if (unit >= 0x80)
            break;
        declaration += static_cast<char>(unit);
        // A file without a declaration leaves after five units, keeping the encoding its first
        // bytes gave, or UTF-8.
        if (declaration.size() == 5 && !StartsWith(declaration, "<?xml"))
            return;
        if (declaration.size() >= 2 && declaration.compare(declaration.size() - 2, 2, "?>") == 0)
            break;
    }
    // The space after the name tells a declaration from another instruction such as
    // "<?xml-stylesheet". The size test comes first because declaration[5] is read next.
    if (!StartsWith(declaration, "<?xml") || declaration.size() < 6
        || !std::isspace(static_cast<unsigned char>(declaration[5])))
        return;
    // Set before the encoding is looked at, so that it holds for UTF-16 files and those with a
    // UTF-8 mark too. It makes Step take NEL and LINE SEPARATOR as line ends.
    m_xml11 = PseudoAttribute(declaration, "version") == "1.1";

    // A UTF-16 file says so by its first bytes; a declared encoding only
    // names the code page of a file that starts in ASCII. One that
    // contradicts the first bytes is ignored by the parser, with a warning.
    if (m_encoding != TEncoding::Utf8 || m_start != 0)
        return;
    const std::string name = Upper(PseudoAttribute(declaration, "encoding"));
    // No declared name means UTF-8. A UTF-16 or UCS-2 name also ends here: the file was just read
    // as single ASCII bytes, so it cannot be true.
    if (name.empty() || name == "UTF-8" || name == "UTF8" || StartsWith(name, "UTF-16")
        || StartsWith(name, "UCS-2"))
        m_encoding = TEncoding::Utf8;
    else if (StartsWith(name, "ISO-8859-") || StartsWith(name, "ISO8859") || StartsWith(name, "ISO_8859")
             || name == "US-ASCII" || name == "ASCII" || name == "LATIN1" || name == "ISO-LATIN-1")
        m_encoding = TEncoding::Latin;
    else if (StartsWith(name, "WINDOWS-") || StartsWith(name, "CP125"))
        m_encoding = TEncoding::SingleByte;
    else
        m_encoding = TEncoding::Unknown;
}

std::size_t CXMLSourceText::UnitWidth() const
{
    return m_encoding == TEncoding::Utf16LE || m_encoding == TEncoding::Utf16BE ? 2 : 1;
}

// The caller makes sure that a whole unit is left at offset; there is no check here. In UTF-16LE
// the bytes 3C 00 give 0x3C.
char32_t CXMLSourceText::UnitAt(std::size_t offset) const
{
    const auto byte = [this](std::size_t i) -> char32_t {
        return static_cast<unsigned char>(m_bytes[i]);
    };
    if (m_encoding == TEncoding::Utf16LE)
        return byte(offset) | byte(offset + 1) << 8;
    if (m_encoding == TEncoding::Utf16BE)
        return byte(offset) << 8 | byte(offset + 1);
    return byte(offset);
}

// Needs offset below the size. The length set is at least 1 and at most what is left, so a walk
// built on it moves forward and stops exactly at the end, whatever the bytes.
char32_t CXMLSourceText::Decode(std::size_t offset, std::size_t& length) const
{
    const std::size_t left = m_bytes.size() - offset;
    const char32_t lead = static_cast<unsigned char>(m_bytes[offset]);
    length = 1;
    switch (m_encoding) {
    case TEncoding::Utf16LE:
    case TEncoding::Utf16BE: {
        // An odd last byte in a UTF-16 file counts as one character.
        if (left < 2)
            return lead;
        length = 2;
        const char32_t unit = UnitAt(offset);
        if (unit >= 0xD800 && unit < 0xDC00 && left >= 4) {
            const char32_t low = UnitAt(offset + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                length = 4;
                // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate
                // without its partner is returned below as one character of two bytes.
                return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            }
        }
        return unit;
    }
    case TEncoding::SingleByte:
        return lead >= 0x80 && lead < 0xA0 ? kPrintable : lead;
    case TEncoding::Utf8: {
        // A malformed sequence never reaches here in a file the parser
        // took; should one, each byte counts as a character.
        std::size_t count = 0;
        if (lead < 0x80)
            count = 1;
        else if (lead >= 0xC2 && lead < 0xE0)
            count = 2;
        else if (lead >= 0xE0 && lead < 0xF0)
            count = 3;
        else if (lead >= 0xF0 && lead < 0xF5)
            count = 4;
        if (count <= 1 || count > left)
            return lead;
        // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. E2 80 A8 thus starts at 2, becomes 0x80 and ends as 0x2028, a line end in
        // XML 1.1.
        char32_t cp = lead & (0xFF >> (count + 1));
        for (std::size_t i = 1; i < count; ++i) {
            const unsigned char next = static_cast<unsigned char>(m_bytes[offset + i]);
            if ((next & 0xC0) != 0x80)
                return lead;
            cp = cp << 6 | (next & 0x3F);
        }
        length = count;
        return cp;
    }
    default:
        // For Latin the byte stands for the code point. In other parts than ISO-8859-1 that may be
        // a different letter, but Step only asks whether it ends a line or lies above 0xFFFF.
        return lead;
    }
}

// Needs a cursor before the end of the bytes. Both walks of MarkStarts and the one of FromParser
// go through here, so this is the one place where the parser's way of counting is kept.
void CXMLSourceText::Step(CCursor& cursor) const
{
    std::size_t length;
    const char32_t cp = Decode(cursor.offset, length);
    cursor.offset += length;
    bool lineEnd = cp == kLineFeed || (m_xml11 && (cp == kNextLine || cp == kLineSeparator));
    if (cp == kCarriageReturn) {
        lineEnd = true;
        // CR LF, and in XML 1.1 CR NEL, end one line.
        if (cursor.offset < m_bytes.size()) {
            // Taking the second half of the pair here keeps it from counting as a line of its own
            // at the next step. A CR at the very end of the file has nothing to look at.
            const char32_t next = Decode(cursor.offset, length);
            if (next == kLineFeed || (m_xml11 && next == kNextLine))
                cursor.offset += length;
        }
    }
    if (lineEnd) {
        ++cursor.line;
        cursor.unitColumn = 1;
        cursor.column = 1;
        return;
    }
    cursor.unitColumn += cp > 0xFFFF ? 2 : 1;
    ++cursor.column;
}

CXMLTextPosition CXMLSourceText::FromParser(std::uint64_t line, std::uint64_t column) const
{
    if (line == 0)
        return {};
    if (!IsReadable())
        return {line, column};
    CCursor cursor{m_start};
    while (cursor.offset < m_bytes.size()
           && (cursor.line < line || (cursor.line == line && cursor.unitColumn < column)))
        Step(cursor);
    return {cursor.line, cursor.column};
}

// Works in three stages: a walk forward turns the ends into offsets, a search backward moves each
// offset to its mark, and a second walk turns the offsets into lines and columns. Lines and
// columns can only be counted forward, which is why the search cannot give them itself.
std::vector<CXMLTextPosition> CXMLSourceText::MarkStarts(const std::vector<CMarkEnd>& ends) const
{
    std::vector<CXMLTextPosition> starts(ends.size());
    if (!IsReadable()) {
        for (std::size_t i = 0; i < ends.size(); ++i)
            starts[i] = {ends[i].line, ends[i].column};
        return starts;
    }

    // Where each end is in the bytes: one walk, the ends in file order.
    std::vector<std::size_t> order(ends.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // The cursor does not go back, so the ends have to be visited in ascending order. Sorting
    // indices leaves ends as it is and lets each result go to its own slot.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return ends[a].line != ends[b].line ? ends[a].line < ends[b].line
                                            : ends[a].column < ends[b].column;
    });
    std::vector<std::size_t> offsets(ends.size());
    CCursor cursor{m_start};
    for (std::size_t i : order) {
        while (cursor.offset < m_bytes.size()
               && (cursor.line < ends[i].line
                   || (cursor.line == ends[i].line && cursor.unitColumn < ends[i].column)))
            Step(cursor);
        offsets[i] = cursor.offset;
    }

    // Back to the mark. "<" is in no attribute value and no tag name, so the
    // first one before a start tag's end is its own; an entity's name holds
    // no "&". In every encoding read here the unit is the character.
    const std::size_t width = UnitWidth();
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const char32_t wanted = ends[i].mark == TMark::StartTag ? U'<' : U'&';
        // The bound keeps at from wrapping below zero and the search from entering the byte-order
        // mark. For <a b="1"> at the start of a file the end is offset 9, and the search stops at
        // 0. Without a hit offsets[i] stays at the end itself.
        for (std::size_t at = offsets[i]; at >= m_start + width;) {
            at -= width;
            if (UnitAt(at) == wanted) {
                offsets[i] = at;
                break;
            }
        }
    }

    // And the marks' lines and columns: a second walk.
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return offsets[a] < offsets[b]; });
    cursor = CCursor{m_start};
    for (std::size_t i : order) {
        while (cursor.offset < offsets[i])
            Step(cursor);
        starts[i] = {cursor.line, cursor.column};
    }
    return starts;
}

bool CXMLSourceText::ReadDescriptor(int fd, std::string& bytes)
{
    bytes.clear();
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0)
        return false;
    // The size is only a hint for the reservation. The loop reads until pread returns 0, so a file
    // that reports size 0 or has grown since is still read to its end.
    if (st.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (off_t offset = 0;;) {
        const ssize_t count = pread(fd, buffer, sizeof buffer, offset);
        if (count == 0)
            return true;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            // What was read so far is dropped, so that part of a file is not taken for the whole.
            bytes.clear();
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
        offset += count;
    }
}

CXMLTextPosition TagStartOf(std::string_view bytes, std::uint64_t line, std::uint64_t columnAfterTag)
{
    // MarkStarts answers each end with one place, so element 0 exists.
    return CXMLSourceText(bytes).MarkStarts({{line, columnAfterTag, CXMLSourceText::TMark::StartTag}})[0];
}

CXMLTextPosition TagStartOf(int fd, std::uint64_t line, std::uint64_t columnAfterTag)
{
    std::string bytes;
    if (!CXMLSourceText::ReadDescriptor(fd, bytes))
        return {};
    return TagStartOf(bytes, line, columnAfterTag);
}

// Takes ownership of fd. Close runs first and closes the descriptor held until now, so fd must be
// a different one.
void CXMLSourceFile::Adopt(int fd)
{
    Close();
    m_fd = fd;
}

void CXMLSourceFile::Adopt(int fd, std::string bytes)
{
    // Has to come before the two assignments: it runs Close, which empties m_bytes and clears
    // m_adopted.
    Adopt(fd);
    m_bytes = std::move(bytes);
    // A flag of its own, since an empty file is adopted with empty bytes too.
    m_adopted = true;
}

void CXMLSourceFile::Close()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    m_read = false;
    m_adopted = false;
    // The text is a view into m_bytes and goes before them. Pointers handed out by GetText end
    // here.
    m_text.reset();
    m_bytes = std::string();
}

const CXMLSourceText* CXMLSourceFile::GetText() const
{
    if (!m_read) {
        // Set before the attempt, so a file that cannot be read is tried once and stays null until
        // the next Close or Adopt.
        m_read = true;
        if (m_adopted || CXMLSourceText::ReadDescriptor(m_fd, m_bytes))
            m_text = std::make_unique<CXMLSourceText>(m_bytes);
    }
    return m_text.get();
}
