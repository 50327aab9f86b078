// Positions in a file's bytes: from where the parser stands after a start tag
// or an entity reference back to its "<" or "&", and from the parser's
// UTF-16 columns to characters, in every encoding the reader reads.
#include "xml/CXMLSourceText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using TMark = CXMLSourceText::TMark;

std::string Utf16(const std::u16string& text, bool bigEndian)
{
    std::string bytes;
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

TEST(CXMLSourceTextTest, StartTagFromItsEnd)
{
    // Every end is where Xerces stands after the tag (checked against the
    // parser by CXMLBaseTest.ElementsAreLocatedAtTheirStartTags).
    const struct {
        const char* name;
        std::string bytes;
        CXMLTextPosition end;  // line, column in UTF-16 units, just past ">"
        CXMLTextPosition start;
    } cases[] = {
        {"first tag", "<a/>", {1, 5}, {1, 1}},
        {"a tab is one column", "<r>\n\t<x b=\"2\"/>", {2, 12}, {2, 2}},
        {"multi-line tag, \">\" in a value", "<r>\n<y\n  c=\"3\"\n  d=\">\">", {4, 9}, {2, 1}},
        {"CR LF is one line end", "<r>\r\n<z e=\"4\"/>", {2, 11}, {2, 1}},
        {"a lone CR ends a line", "<r>\r<z/>", {2, 5}, {2, 1}},
        {"CR LF inside the tag", "<r>\r\n<y\r\n a='1'>", {3, 8}, {2, 1}},
        {"two-byte characters count one", "<w f=\"\xC3\xA4\xC3\xA4\">\xC3\xA4\xC3\xA4<v/>",
         {1, 17}, {1, 13}},
        {"three-byte character", "<w>\xE2\x82\xAC<v/>", {1, 9}, {1, 5}},
        // The parser counts the two UTF-16 units of a character past the BMP.
        {"four-byte character", "<w>\xF0\x9F\x98\x80<v/>", {1, 10}, {1, 5}},
        {"byte-order mark is no column", "\xEF\xBB\xBF<r>\n<a/>", {2, 5}, {2, 1}},
        {"comment and CDATA before", "<r><!-- <x> --><![CDATA[<y>]]><a/>", {1, 35}, {1, 31}},
        {"UTF-16LE with BOM",
         Utf16(u"\uFEFF<r>\n\u00E4\U0001F600<a x=\"1\"/></r>", false), {2, 14}, {2, 3}},
        {"UTF-16BE, declared, no BOM",
         Utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<r>\n\u00E4<a/></r>", true),
         {3, 6}, {3, 2}},
        {"ISO-8859-1: a byte a character",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r>\xE4\xE4<a x=\"\xE4\"/>", {2, 14},
         {2, 6}},
        {"XML 1.0: NEL is a character", "<?xml version=\"1.0\"?>\n<r>\xC2\x85<a/>", {2, 9}, {2, 5}},
        {"XML 1.1: NEL ends a line", "<?xml version=\"1.1\"?>\n<r>\xC2\x85<a/>", {3, 5}, {3, 1}},
        {"XML 1.1: LINE SEPARATOR ends a line", "<?xml version='1.1'?>\n<r>\xE2\x80\xA8<a/>",
         {3, 5}, {3, 1}},
        {"XML 1.1: CR NEL is one line end", "<?xml version=\"1.1\"?>\n<r>\r\xC2\x85<a/>", {3, 5},
         {3, 1}},
        {"XML 1.1 in ISO-8859-1: byte 0x85 is NEL",
         "<?xml version=\"1.1\" encoding=\"ISO-8859-1\"?>\n<r>\x85<a/>", {3, 5}, {3, 1}},
        {"XML 1.1 in windows-1252: byte 0x85 is text",
         "<?xml version=\"1.1\" encoding=\"windows-1252\"?>\n<r>\x85<a/>", {2, 9}, {2, 5}},
        // A declaration that contradicts the first bytes is ignored, as the parser does.
        {"UTF-16 declared in an ASCII file",
         "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<r>\xC3\xA4<a/>", {2, 9}, {2, 5}},
        // Nothing is known of its characters: the parser's place stands.
        {"an encoding not read", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<r><a/>",
         {2, 8}, {2, 8}},
        {"UCS-4 is not read", std::string("\0\0\0<\0\0\0a\0\0\0/\0\0\0>", 16), {1, 5}, {1, 5}},
        // Not the end of a tag: its own place, in characters.
        {"no \"<\" before", "ab\xC3\xA4" "cd", {1, 5}, {1, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.start, TagStartOf(c.bytes, c.end.line, c.end.column));
    }
}

TEST(CXMLSourceTextTest, EntityReferenceFromItsEnd)
{
    const std::string bytes = "<!DOCTYPE r [<!ENTITY e '<p/>'>]>\n<r>  &e;\n\t\xC3\xA4&e;<t/></r>";
    const CXMLSourceText text(bytes);
    const std::vector<CXMLTextPosition> starts = text.MarkStarts({
        {2, 9, TMark::Reference},
        {3, 6, TMark::Reference},
        {3, 10, TMark::StartTag},
    });
    EXPECT_EQ((std::vector<CXMLTextPosition>{{2, 6}, {3, 3}, {3, 6}}), starts);
}

TEST(CXMLSourceTextTest, ManyEndsInAnyOrder)
{
    // Lines of "<a/>" after a growing run of "x": the k-th tag is on line
    // k + 1 at column k + 1.
    std::string bytes = "<r>\n";
    std::vector<CXMLSourceText::CMarkEnd> ends;
    std::vector<CXMLTextPosition> expected;
    for (std::uint64_t k = 0; k < 50; ++k) {
        bytes += std::string(k, 'x') + "<a/>\r\n";
        ends.push_back({k + 2, k + 5, TMark::StartTag});
        expected.push_back({k + 2, k + 1});
    }
    // Backwards, and one end twice.
    std::vector<CXMLSourceText::CMarkEnd> reversed(ends.rbegin(), ends.rend());
    reversed.push_back(ends[7]);
    std::vector<CXMLTextPosition> answers(expected.rbegin(), expected.rend());
    answers.push_back(expected[7]);
    EXPECT_EQ(answers, CXMLSourceText(bytes).MarkStarts(reversed));
    EXPECT_TRUE(CXMLSourceText(bytes).MarkStarts({}).empty());
}

TEST(CXMLSourceTextTest, ParserColumnsInCharacters)
{
    const std::string bytes = "<r>\n\t\xC3\xA4\xF0\x9F\x98\x80 <a b='1' b='2'/></r>";
    const CXMLSourceText text(bytes);
    const struct {
        CXMLTextPosition parser;
        CXMLTextPosition characters;
    } cases[] = {
        {{1, 1}, {1, 1}},
        {{2, 3}, {2, 3}},    // the emoji
        {{2, 5}, {2, 4}},    // after it: one character, two units
        {{2, 17}, {2, 16}},  // where the parser finds the second b
        {{0, 0}, {0, 0}},    // no place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.parser.line) + ":" + std::to_string(c.parser.column));
        EXPECT_EQ(c.characters, text.FromParser(c.parser.line, c.parser.column));
    }
    EXPECT_TRUE(text.IsReadable());
    EXPECT_FALSE(CXMLSourceText("<?xml version='1.0' encoding='EBCDIC-CP-US'?><r/>").IsReadable());
}

TEST(CXMLSourceTextTest, ReadsAnOpenFileWhereverItsOffsetIs)
{
    char path[] = "/tmp/cxmlsourcetext_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string bytes = "<r>\n  <a x='>'\n     y='2'/></r>";
    ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(fd, bytes.data(), bytes.size()));
    ASSERT_EQ(5, lseek(fd, 5, SEEK_SET));

    EXPECT_EQ((CXMLTextPosition{2, 3}), TagStartOf(fd, 3, 13));
    EXPECT_EQ(5, lseek(fd, 0, SEEK_CUR));  // a parse reading it is not disturbed
    std::string read;
    EXPECT_TRUE(CXMLSourceText::ReadDescriptor(fd, read));
    EXPECT_EQ(bytes, read);

    close(fd);
    std::remove(path);
    EXPECT_FALSE(TagStartOf(fd, 3, 13).IsKnown());  // closed
    EXPECT_FALSE(CXMLSourceText::ReadDescriptor(-1, read));
    EXPECT_TRUE(read.empty());
}

TEST(CXMLSourceTextTest, SourceFileReadsItsTextOnce)
{
    char path[] = "/tmp/cxmlsourcefile_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(4, write(fd, "<a/>", 4));
    CXMLSourceFile source("name.xml");
    EXPECT_EQ("name.xml", source.GetName());
    EXPECT_EQ(nullptr, source.GetText());  // no descriptor yet
    source.Adopt(fd);
    const CXMLSourceText* text = source.GetText();
    ASSERT_NE(nullptr, text);
    // The text is what was read first, even after the file changed.
    ASSERT_EQ(0, ftruncate(fd, 0));
    EXPECT_EQ(text, source.GetText());
    EXPECT_EQ((CXMLTextPosition{1, 1}), text->MarkStarts({{1, 5, TMark::StartTag}})[0]);
    source.Close();
    EXPECT_EQ(-1, source.GetDescriptor());
    EXPECT_EQ(-1, fcntl(fd, F_GETFD));  // closed with it
    std::remove(path);
}

}  // namespace
