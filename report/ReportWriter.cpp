#include "report/ReportWriter.h"

#include "report/CXMLFileTarget.h"
#include "report/ReportTree.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>";
// The serializer's own words for a character XML 1.0 cannot hold.
const char kIllegalCharacter[] = "invalid or illegal XML character";

constexpr std::size_t kBufferSize = std::size_t{1} << 20;

// Per byte of a text: copied as it is, or looked at.
enum : std::uint8_t { kCopy = 0, kLook = 1 };

struct ByteTable {
    std::uint8_t kind[256] = {};
    constexpr explicit ByteTable(bool attribute)
    {
        for (int c = 0; c < 0x20; ++c)
            kind[c] = kLook;
        for (int c = 0x80; c < 0x100; ++c)
            kind[c] = kLook;
        kind[static_cast<int>('&')] = kLook;
        kind[static_cast<int>('<')] = kLook;
        if (attribute) {
            kind[static_cast<int>('"')] = kLook;
        } else {
            kind[static_cast<int>('>')] = kLook;
            kind[static_cast<int>('\t')] = kCopy;
            kind[static_cast<int>('\n')] = kCopy;
        }
    }
};
constexpr ByteTable kTextBytes(false);
constexpr ByteTable kAttributeBytes(true);

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// XML's white space, the only characters the serializer counts as such.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class CWriter {
public:
    CWriter(const CReportTree& tree, CXMLFileTarget& target)
        : m_tree(tree), m_target(target), m_buffer(new char[kBufferSize])
    {
    }

    const std::string& GetReason() const { return m_reason; }

    bool Run()
    {
        Put(kDeclaration, sizeof kDeclaration - 1);
        Put('\n');
        const CReportTree::NodeId root = CReportTree::kRoot;
        Put('<');
        PutNodeName(root);
        for (const CReportTree::Attribute& attribute : m_tree.GetRootAttributes()) {
            Put(' ');
            Put(attribute.name.data(), attribute.name.size());
            Put("=\"", 2);
            if (!PutEscaped(attribute.value, kAttributeBytes))
                return false;
            Put('"');
        }
        CReportTree::NodeId child = m_tree.GetFirstChild(root);
        if (child == CReportTree::kNoNode) {
            Put("/>", 2);
        } else {
            Put('>');
            // The document element's children stand between blank lines. Only
            // sections stand here, so no text's pending break meets these.
            for (; child != CReportTree::kNoNode; child = m_tree.GetNextSibling(child)) {
                Put('\n');
                BreakAndIndent(1);
                if (!Element(child, 1))
                    return false;
            }
            Put('\n');
            BreakAndIndent(0);
            Put("</", 2);
            PutNodeName(root);
            Put('>');
        }
        Put('\n');
        Drain();
        return true;
    }

private:
    // The element at node, its start tag at the current position.
    bool Element(CReportTree::NodeId node, unsigned level)
    {
        if (m_tree.HoldsText(node))
            return TextElement(m_tree.GetName(node), m_tree.GetText(node));
        if (m_tree.IsRow(node))
            return Row(node, level);
        Put('<');
        PutNodeName(node);
        CReportTree::NodeId child = m_tree.GetFirstChild(node);
        if (child == CReportTree::kNoNode) {
            Put("/>", 2);
            return true;
        }
        Put('>');
        for (; child != CReportTree::kNoNode; child = m_tree.GetNextSibling(child)) {
            BreakAndIndent(level + 1);
            if (!Element(child, level + 1))
                return false;
        }
        BreakAndIndent(level);
        Put("</", 2);
        PutNodeName(node);
        Put('>');
        return true;
    }

    // An element holding text, its start tag at the current position.
    bool TextElement(CReportTree::NameId name, std::string_view text)
    {
        const CTags& tags = TagsOf(name);
        Put(tags.open.data(), tags.open.size());
        if (!PutEscaped(text, kTextBytes))
            return false;
        Put(tags.close.data(), tags.close.size());
        NoteSpaceOnly(text);
        return true;
    }

    // A name's start and end tags, made once: a report repeats a few names
    // in every row.
    struct CTags {
        std::string open, close;
    };
    const CTags& TagsOf(CReportTree::NameId name)
    {
        if (name >= m_tags.size())
            m_tags.resize(name + 1);
        CTags& tags = m_tags[name];
        if (tags.open.empty()) {  // no name is empty
            const std::string_view text = m_tree.GetNameText(name);
            tags.open.append("<").append(text).append(">");
            tags.close.append("</").append(text).append(">");
        }
        return tags;
    }

    // A row, written as the element it stands for: its items are its
    // children, each an element holding its text.
    bool Row(CReportTree::NodeId row, unsigned level)
    {
        const CReportTree::NameId name = m_tree.GetName(row);
        Put('<');
        PutName(name);
        if (m_tree.GetKeySetSize(m_tree.GetRowKeys(row)) == 0) {
            Put("/>", 2);
            return true;
        }
        Put('>');
        bool written = true;
        m_tree.ForEachRowItem(row, [&](CReportTree::NameId key, std::string_view text) {
            if (!written)
                return;
            BreakAndIndent(level + 1);
            written = TextElement(key, text);
        });
        if (!written)
            return false;
        BreakAndIndent(level);
        Put("</", 2);
        PutName(name);
        Put('>');
        return true;
    }

    // A text of nothing but white space that holds a line break stands for
    // the serializer's next line break, and its characters after the last
    // line feed (after the last carriage return when it holds no line feed)
    // for levels of the next indentation: each started pair takes one off.
    void NoteSpaceOnly(std::string_view text)
    {
        if (text.empty() || !IsSpace(text[0]))
            return;  // the common case
        std::size_t lastFeed = std::string_view::npos;
        std::size_t lastReturn = std::string_view::npos;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\n')
                lastFeed = i;
            else if (c == '\r')
                lastReturn = i;
            else if (!IsSpace(c))
                return;
        }
        const std::size_t lastBreak = lastFeed != std::string_view::npos ? lastFeed : lastReturn;
        if (lastBreak == std::string_view::npos)
            return;
        m_breakPending = true;
        m_levelsTaken = (text.size() - lastBreak) / 2;
    }

    void BreakAndIndent(unsigned level)
    {
        if (!m_breakPending && m_levelsTaken == 0) {
            // The common case: a line break and the level's indentation.
            if (level >= m_indents.size())
                for (std::size_t l = m_indents.size(); l <= level; ++l)
                    m_indents.push_back("\n" + std::string(2 * l, ' '));
            Put(m_indents[level].data(), m_indents[level].size());
            return;
        }
        if (m_breakPending)
            m_breakPending = false;
        else
            Put('\n');
        if (m_levelsTaken != 0) {
            level = m_levelsTaken < level ? level - static_cast<unsigned>(m_levelsTaken) : 0;
            m_levelsTaken = 0;
        }
        static const char kSpaces[] = "                                ";
        std::size_t spaces = 2 * static_cast<std::size_t>(level);
        while (spaces > 0) {
            const std::size_t n = spaces < sizeof kSpaces - 1 ? spaces : sizeof kSpaces - 1;
            Put(kSpaces, n);
            spaces -= n;
        }
    }

    void PutNodeName(CReportTree::NodeId node) { PutName(m_tree.GetName(node)); }
    void PutName(CReportTree::NameId name)
    {
        const std::string_view text = m_tree.GetNameText(name);
        Put(text.data(), text.size());
    }

    // The text with the serializer's escapes, in UTF-8 as the library would
    // have read it from Tcl's form: each valid sequence as it is, a pair of
    // surrogate halves as one four-byte sequence, and any other byte as the
    // character of its value.
    bool PutEscaped(std::string_view text, const ByteTable& table)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        const auto* end = p + text.size();
        while (p < end) {
            const unsigned char* run = p;
            while (p < end && table.kind[*p] == kCopy)
                ++p;
            Put(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
            if (p == end)
                break;
            const unsigned char c = *p;
            if (c < 0x80) {
                switch (c) {
                case '&': Put("&amp;", 5); break;
                case '<': Put("&lt;", 4); break;
                case '>': Put("&gt;", 4); break;
                case '"': Put("&quot;", 6); break;
                case '\r': Put("&#xD;", 5); break;
                case '\n': Put("&#xA;", 5); break;
                case '\t': Put("&#x9;", 5); break;
                default: return Illegal();  // the other control characters
                }
                ++p;
                continue;
            }
            const std::size_t taken = PutSequence(p, static_cast<std::size_t>(end - p));
            if (taken == 0)
                return Illegal();
            p += taken;
        }
        return true;
    }

    // Puts the character starting at p; the bytes it took, 0 for a character
    // XML cannot hold.
    std::size_t PutSequence(const unsigned char* p, std::size_t left)
    {
        const unsigned char c = p[0];
        if (c == 0xC0 && left >= 2 && p[1] == 0x80)
            return 0;  // Tcl's U+0000
        if (c >= 0xC2 && c <= 0xDF && left >= 2 && IsContinuation(p[1])) {
            Put(reinterpret_cast<const char*>(p), 2);
            return 2;
        }
        if (c >= 0xE0 && c <= 0xEF && left >= 3 && IsContinuation(p[1]) && IsContinuation(p[2])) {
            const char32_t cp = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            if (cp >= 0x800) {
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    // Valid only with a low half right after, in Tcl's form as well.
                    if (left >= 6 && p[3] == 0xED && p[4] >= 0xB0 && p[4] <= 0xBF
                        && IsContinuation(p[5])) {
                        const char32_t low = 0xD000 | ((p[4] & 0x3F) << 6) | (p[5] & 0x3F);
                        PutCodePoint(0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00));
                        return 6;
                    }
                    return 0;
                }
                if ((cp >= 0xDC00 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)
                    return 0;
                Put(reinterpret_cast<const char*>(p), 3);
                return 3;
            }
        }
        if (c >= 0xF0 && c <= 0xF4 && left >= 4 && IsContinuation(p[1]) && IsContinuation(p[2])
            && IsContinuation(p[3])) {
            const char32_t cp = ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6)
                                | (p[3] & 0x3F);
            if (cp >= 0x10000 && cp <= 0x10FFFF) {
                Put(reinterpret_cast<const char*>(p), 4);
                return 4;
            }
        }
        PutCodePoint(c);  // no valid sequence: the byte stands for itself
        return 1;
    }

    void PutCodePoint(char32_t cp)
    {
        char out[4];
        std::size_t n;
        if (cp < 0x800) {
            out[0] = static_cast<char>(0xC0 | (cp >> 6));
            out[1] = static_cast<char>(0x80 | (cp & 0x3F));
            n = 2;
        } else {
            out[0] = static_cast<char>(0xF0 | (cp >> 18));
            out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out[3] = static_cast<char>(0x80 | (cp & 0x3F));
            n = 4;
        }
        Put(out, n);
    }

    bool Illegal()
    {
        m_reason = kIllegalCharacter;
        return false;
    }

    void Put(char c)
    {
        if (m_used == kBufferSize)
            Drain();
        m_buffer[m_used++] = c;
    }

    void Put(const char* data, std::size_t size)
    {
        if (size > kBufferSize - m_used) {
            Drain();
            if (size > kBufferSize) {
                m_target.Write(data, size);
                return;
            }
        }
        std::memcpy(m_buffer.get() + m_used, data, size);
        m_used += size;
    }

    void Drain()
    {
        m_target.Write(m_buffer.get(), m_used);
        m_used = 0;
    }

    const CReportTree& m_tree;
    CXMLFileTarget& m_target;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
    bool m_breakPending = false;
    std::size_t m_levelsTaken = 0;
    std::string m_reason;
    std::vector<CTags> m_tags;          // by name
    std::vector<std::string> m_indents;  // by level: a line break and the spaces
};

}  // namespace

bool WriteReportTree(const CReportTree& tree, CXMLFileTarget& target, std::string& reason)
{
    CWriter writer(tree, target);
    if (writer.Run())
        return true;
    reason = writer.GetReason();
    return false;
}
