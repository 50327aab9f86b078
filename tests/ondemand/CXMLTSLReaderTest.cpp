// Which elements of an application-library file become entries, and what
// each entry holds. Parser messages are captured from the host's AppMgr::Message.
#include "ondemand/CXMLTSLReader.h"

#include "host/AppMgr.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Writes small XML texts to files, reads each with a CXMLTSLReader and compares the entries found,
// flattened to strings, with expected rows. Entries carries the whole path from text to file,
// reader, Read and rows, so the tests differ only in the XML they feed it and the rows they
// expect. Message capture starts in SetUp, before each test body, which lets tests check that good
// input stays silent and that unreadable input is reported.
class CXMLTSLReaderTest : public testing::Test {
protected:
    void SetUp() override { testhost::CaptureHostMessages(); }

    std::string WriteFile(const std::string& content) { return m_files.Write(content); }

    /// Every entry of the file as "name|prettyName|dll|xmlfile|alias,alias".
    std::vector<std::string> Entries(const std::string& xml)
    {
        // The path is a temporary string that dies with this statement, while Read runs in the
        // next one, so the reader must not depend on the caller's pointer after construction.
        CXMLTSLReader reader(WriteFile(xml).c_str());
        reader.Read();
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < reader.GetEntryCount(); ++i) {
            const OnDemandFunctionEntry entry = reader.GetEntry(i);
            std::string row = entry.name + "|" + entry.prettyName + "|" + entry.dll + "|"
                              + entry.xmlfile + "|";
            // The comma is decided by the alias's address, not its text, so a repeated alias would
            // still get its separator; this needs the loop variable to be a reference. With
            // aliases fir and fir_filter the row ends in "fir,fir_filter"; with none it ends in
            // the bar.
            for (const std::string& alias : entry.aliases)
                row += (&alias == &entry.aliases.front() ? "" : ",") + alias;
            rows.push_back(row);
        }
        return rows;
    }

    // Built with the fixture, before SetUp runs, and kept until the test body has finished.
    CAppMgrInterpScope m_scope{testhost::Interp()};

private:
    testhost::CTestFiles m_files{"tslreader_", ".tsl"};
};

// Leaves the start tag open, so the user closes it with "/>" or with ">" and children. The name
// must be a string literal, because it is joined by literal concatenation. FN("B") "/>" is read
// back as "B|P|d|x|".
#define FN(name) "<" name " prettyName='P' dll='d' xmlfile='x'"

// An element needs all three attributes to become an entry, and the search goes no deeper where
// they are missing. An element named root is the exception at either depth tried: it is never an
// entry, but its children are looked at.
TEST_F(CXMLTSLReaderTest, WhichElementsAreFunctions)
{
    const struct {
        const char* what;
        const char* xml;
        std::vector<std::string> entries;
    } cases[] = {
        {"two functions, document order",
         "<root>" FN("B") "/>" FN("A") "/></root>",
         {"B|P|d|x|", "A|P|d|x|"}},
        {"each of the three attributes missing",
         "<root><N1 dll='d' xmlfile='x'/><N2 prettyName='P' xmlfile='x'/>"
         "<N3 prettyName='P' dll='d'/>" FN("Y") "/></root>",
         {"Y|P|d|x|"}},
        {"attribute names are exact",
         "<root><N prettyname='P' dll='d' xmlfile='x'/></root>", {}},
        {"an element without the attributes hides its subtree",
         "<root><group>" FN("Hidden") "/></group>" FN("Seen") "/></root>",
         {"Seen|P|d|x|"}},
        {"a nested function follows its parent and lends it its text",
         "<root>" FN("Outer") ">" FN("Inner") ">Inner_Alias</Inner></Outer>" FN("Next") "/></root>",
         {"Outer|P|d|x|inner_alias", "Inner|P|d|x|", "Next|P|d|x|"}},
        {"a nested root is passed through",
         "<root><root>" FN("Deep") "/></root></root>", {"Deep|P|d|x|"}},
        {"a root carrying the attributes is still no function",
         "<root prettyName='P' dll='d' xmlfile='x'>" FN("F") "/></root>", {"F|P|d|x|"}},
        {"another document element without the attributes",
         "<library>" FN("F") "/></library>", {}},
        {"another document element with the attributes is a function",
         FN("library") ">" FN("F") "/></library>", {"library|P|d|x|", "F|P|d|x|"}},
        {"values as written: blanks kept, empty accepted",
         "<root><F prettyName=' Fir  Filter ' dll='' xmlfile='a b.xml'/></root>",
         {"F| Fir  Filter ||a b.xml|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.entries, Entries(c.xml));
    }
    // Nothing clears the captured messages inside the loop, so one check covers every row:
    // elements that are passed over cause no message.
    EXPECT_TRUE(testhost::SentMessages().empty());
}

// The function's own name is compared before lower-casing. For FirFilter, the text "FirFilter" is
// dropped, while "FIRFILTER" differs, is kept and comes out as "firfilter".
TEST_F(CXMLTSLReaderTest, Aliases)
{
    const struct {
        const char* what;
        const char* children;
        const char* aliases;
    } cases[] = {
        {"lower-cased, document order, any tag", "<a>fir</a><b>FIR_Filter</b>", "fir,fir_filter"},
        {"the function's own name is left out", "<a>FirFilter</a><a>x</a>", "x"},
        {"the name compared in its own case", "<a>FIRFILTER</a>", "firfilter"},
        {"empty child gives nothing", "<a/><b></b><c>c</c>", "c"},
        {"child starting with an element gives nothing", "<a><b>inner</b></a>", ""},
        {"only the first child node counts", "<a>one<b/>two</a>", "one"},
        {"text and comments between children are passed over", "text<!-- note --><a>x</a> ", "x"},
        {"a comment first gives its text", "<a><!--Note--></a>", "note"},
        {"CDATA is text", "<a><![CDATA[A<B]]></a>", "a<b"},
        {"nothing trimmed", "<a> Fir </a>", " fir "},
        {"entity text arrives expanded", "<a>A&amp;B</a>", "a&b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string xml = std::string("<root>" FN("FirFilter") ">") + c.children
                                + "</FirFilter></root>";
        const std::vector<std::string> entries = Entries(xml);
        // Stops before front() is called on an empty vector.
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(std::string("FirFilter|P|d|x|") + c.aliases, entries.front());
    }
}

// Literals are split after some escapes because a hex escape takes in every hex digit that
// follows: "\x9F" directly followed by e would be read as one longer escape.
TEST_F(CXMLTSLReaderTest, Utf8Texts)
{
    // Names and values leave the reader as UTF-8; lower-casing leaves the
    // bytes of non-ASCII letters alone.
    EXPECT_EQ(std::vector<std::string>{"Gr\xC3\xB6\xC3\x9F" "e|M\xC3\xBCller|d|x|stra\xC3\x9F" "e"},
              Entries("<?xml version='1.0' encoding='UTF-8'?><root>"
                      "<Gr\xC3\xB6\xC3\x9F" "e prettyName='M\xC3\xBCller' dll='d' xmlfile='x'>"
                      "<a>STRA\xC3\x9F" "E</a></Gr\xC3\xB6\xC3\x9F" "e></root>"));
    // The same text in Latin-1, declared so, arrives as the same UTF-8.
    EXPECT_EQ(std::vector<std::string>{"F|M\xC3\xBCller|d|x|"},
              Entries("<?xml version='1.0' encoding='ISO-8859-1'?><root>"
                      "<F prettyName='M\xFCller' dll='d' xmlfile='x'/></root>"));
}

TEST_F(CXMLTSLReaderTest, UnreadableFileGivesNoEntries)
{
    // The last text holds a complete function before the second document element makes it
    // ill-formed, so entries must not survive from the part that parsed.
    const char* const files[] = {
        "<root>" FN("F") "/>",  // unclosed document element
        "",
        "<root>" FN("F") "/></root><second/>",
    };
    for (const char* xml : files) {
        SCOPED_TRACE(xml);
        // Empties the captured list for each file; otherwise the second file would find two
        // messages and fail the count of one.
        testhost::Eval("set ::sentMessages {}");
        EXPECT_TRUE(Entries(xml).empty());
        // The parser's own message, as an error.
        const std::vector<std::string> sent = testhost::SentMessages();
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ('2', sent[0][0]);
    }
}

}  // namespace
