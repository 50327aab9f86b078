// Streaming a file through the parser: the elements in order with the places
// the parser gives, and every refusal in the words and at the places of the
// DOM reader, CXMLBase, which reads the same files first here.
#include "xml/CXMLStreamReader.h"

#include "tests/support/TestFiles.h"
#include "tests/support/TestHost.h"
#include "util/Utf8.h"
#include "xml/CXMLBase.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/sax2/Attributes.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace xercesc;

namespace {

/// Records each start tag (its tag, attribute count and place) and each end.
class CRecordingStream : public CXMLStreamReader {
public:
    // Several tests hand in the temporary string that WriteFile returns, so the pointer given to
    // the base is good only until that declaration ends.
    explicit CRecordingStream(const std::string& fileName) : CXMLStreamReader(fileName.c_str()) {}

    // Two entries per element, one for its start and one for its end, in the order of the
    // callbacks.
    std::vector<std::string> events;
    // One entry per start tag and none for ends, so places[i] belongs to the i-th element started
    // and not to events[i].
    std::vector<CXMLSourceText::CMarkEnd> places;

protected:
    // Flattens the callback into one string, so a whole parse can be compared with a list of
    // literals: tag b with c='x' becomes "<b c=x>". Names and values go from the parser's UTF-16
    // to UTF-8 to match those literals.
    void StartElement(const XMLCh* tag, const Attributes& attributes,
                      const CXMLSourceText::CMarkEnd& place) override
    {
        std::string event = "<" + ToUtf8(tag);
        // Attributes that the DTD supplies by default are listed too: a bare <e/> with a declared
        // default for d is recorded as "<e d=dflt>".
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i)
            event += " " + ToUtf8(attributes.getQName(i)) + "=" + ToUtf8(attributes.getValue(i));
        events.push_back(event + ">");
        places.push_back(place);
    }
    // The end carries no name. The nesting still shows, because each "/" closes the latest start
    // that is still open.
    void EndElement() override { events.push_back("/"); }
};

/// The elements of a document in pre-order: the order the parser makes them.
void PreOrder(const DOMNode* node, std::vector<const DOMNode*>& elements)
{
    // The node passed in is not added itself, only its descendants, so a caller that wants the
    // root must put it in first. The recursion goes as deep as the elements nest, which suits the
    // small document it is used on.
    for (const DOMNode* child = node->getFirstChild(); child != nullptr;
         child = child->getNextSibling())
        if (child->getNodeType() == DOMNode::ELEMENT_NODE) {
            elements.push_back(child);
            PreOrder(child, elements);
        }
}

class CXMLStreamReaderTest : public testing::Test {
protected:
    void SetUp() override { testhost::CaptureHostMessages(); }

    std::string WriteFile(const std::string& content) { return m_files.Write(content); }

    // Wraps inner in depth levels of <d>: Nested(2, "x") gives "<d><d>x</d></d>", and a depth of 0
    // gives inner alone.
    static std::string Nested(int depth, const std::string& inner = "")
    {
        std::string xml;
        for (int i = 0; i < depth; ++i)
            xml += "<d>";
        xml += inner;
        for (int i = 0; i < depth; ++i)
            xml += "</d>";
        return xml;
    }

    // Turns each report into "line:column: message", such as "1:1: invalid document structure", so
    // that one comparison covers the place, the words and the order.
    static std::vector<std::string> Reports(const std::vector<CXMLErrorHandler::CReport>& reports)
    {
        std::vector<std::string> out;
        for (const CXMLErrorHandler::CReport& report : reports)
            out.push_back(std::to_string(report.position.line) + ":"
                          + std::to_string(report.position.column) + ": " + report.message);
        return out;
    }

    // Declared before m_files, so it is set up first and still stands while the files' helper is
    // destroyed.
    CAppMgrInterpScope m_scope{testhost::Interp()};
    testhost::CTestFiles m_files{"cxmlstream_", ".xml"};
};

TEST_F(CXMLStreamReaderTest, ElementsComeInOrderWithTheirPlaces)
{
    const std::string path = WriteFile(
        "<!DOCTYPE root [<!ENTITY two '<e k=\"1\"/><e/>'>\n"
        "<!ATTLIST e d CDATA 'dflt'>]>\r\n"
        "<root a='1'>\r\n"
        "  <!-- <not/> --><![CDATA[<nor/>]]>\r\n"
        "\t\xC3\xA4\xF0\x9F\x98\x80<b\r\n"
        "     c='&#228;'/>&two;<e/></root>");
    CRecordingStream stream(path);
    stream.Parse();
    ASSERT_EQ(CXMLBase::TLoadOutcome::Loaded, stream.GetLoadOutcome());
    // The character reference &#228; arrives resolved, and both elements of &two; come between the
    // end of b and the last e, just as if they stood in the file.
    const std::vector<std::string> events = {"<root a=1>", "<b c=\xC3\xA4>", "/",
                                             "<e k=1 d=dflt>", "/", "<e d=dflt>", "/",
                                             "<e d=dflt>", "/", "/"};
    EXPECT_EQ(events, stream.events);
    // Just past each start tag, or past the reference for what the entity
    // brings; the parser counts a character outside the BMP as two.
    using M = CXMLSourceText::TMark;
    // Line, column, and 1 for a reference or 0 for a start tag. The root tag is 12 characters
    // long, so its end is column 13. Both elements from &two; share 6:23, just past the reference
    // that begins at column 18.
    const std::vector<std::vector<std::uint64_t>> places = {
        {3, 13, 0}, {6, 18, 0}, {6, 23, 1}, {6, 23, 1}, {6, 27, 0}};
    // A fatal check, since the loop below indexes stream.places by the length of the expected
    // list.
    ASSERT_EQ(places.size(), stream.places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(places[i][0], stream.places[i].line);
        EXPECT_EQ(places[i][1], stream.places[i].column);
        EXPECT_EQ(places[i][2] ? M::Reference : M::StartTag, stream.places[i].mark);
    }
    // Their marks, as the DOM reader places the same elements.
    CXMLBase dom(path.c_str());
    // The root goes in by hand because PreOrder adds descendants only. It is passed on as a copied
    // pointer, so the vector may grow during the walk.
    std::vector<const DOMNode*> elements{dom.GetDocument()->getDocumentElement()};
    PreOrder(elements[0], elements);
    // These columns count characters: before "<b" stand a tab, one letter and one emoji, which
    // gives column 4 where UTF-16 units would give 5. Elements brought by the entity are placed at
    // the "&" of its reference.
    const std::vector<CXMLTextPosition> expected = {{3, 1}, {5, 4}, {6, 18}, {6, 18}, {6, 23}};
    EXPECT_EQ(expected, dom.LocateElements(elements));
    EXPECT_EQ(expected, stream.LocateMarks(stream.places));
}

// Each refusal in the words, and at the place, of the DOM reader.
TEST_F(CXMLStreamReaderTest, RefusalsAreTheDomReadersOwn)
{
    const int limit = CXMLBase::kMaxDepth;
    // Each level uses the one below ten times, so l9 stands for a thousand million copies of "ha",
    // from a file of well under a kilobyte per level.
    std::string laughs = "<!DOCTYPE root [\n<!ENTITY l0 'ha'>\n";
    for (int level = 1; level <= 9; ++level) {
        laughs += "<!ENTITY l" + std::to_string(level) + " '";
        for (int i = 0; i < 10; ++i)
            laughs += "&l" + std::to_string(level - 1) + ";";
        laughs += "'>\n";
    }
    laughs += "]>\n<root>&l9;</root>";
    // An entity of 60,000 characters used 9,000 times in text: 540 MB once
    // expanded, refused by the memory the file may take.
    const std::string expansion = "<!DOCTYPE root [<!ENTITY e \"" + std::string(60000, 'x')
                                  + "\">]>\n<root name='r'>" + [] {
                                        std::string uses;
                                        for (int i = 0; i < 9000; ++i)
                                            uses += "&e;";
                                        return uses;
                                    }() + "</root>";
    // In the case that nests through an entity, neither part passes the limit alone: 5000 levels
    // in the file and 5010 in the entity make 10010 against a limit of 10000. It is refused only
    // if depth is counted across the reference.
    const struct {
        const char* name;
        std::string path;
        std::vector<std::string> reports;  // empty: the words are the DOM reader's only
    } cases[] = {
        {"empty", WriteFile(""), {"1:1: invalid document structure"}},
        {"not well-formed", WriteFile("<root>\n  <a></b>\n</root>"), {}},
        {"a repeated attribute", WriteFile("<root a='1' a='2'/>"), {}},
        {"an undeclared entity", WriteFile("<root>&nope;</root>"), {}},
        {"a warning", WriteFile("<?xml version='1.0' encoding='UTF-16'?>\n<root/>"), {}},
        {"missing", testing::TempDir() + "cxmlstream_nosuch.xml", {}},
        {"a directory", testing::TempDir(), {}},
        {"a device", "/dev/null", {"0:0: unable to read file '/dev/null': it is not a regular file"}},
        {"one past the depth limit", WriteFile(Nested(limit + 1)),
         {"0:0: element nesting exceeds the limit of 10000 levels"}},
        {"200,000 deep", WriteFile(Nested(200000)), {}},
        {"deep through an entity",
         WriteFile("<!DOCTYPE d [<!ENTITY deep '" + Nested(limit / 2 + 10) + "'>]>"
                   + Nested(limit / 2, "&deep;")),
         {}},
        {"a billion laughs", WriteFile(laughs), {}},
        {"an expansion past the memory a file may take", WriteFile(expansion), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Capture is started anew before each reader, so that the messages of one can be held
        // against those of the other.
        testhost::CaptureHostMessages();
        // The DOM reader has its outcome as soon as it is constructed, whereas the stream has to
        // be told to parse.
        CXMLBase dom(c.path.c_str());
        const std::vector<std::string> domSent = testhost::SentMessages();
        testhost::CaptureHostMessages();
        CRecordingStream stream(c.path);
        stream.Parse();
        EXPECT_EQ(CXMLBase::TLoadOutcome::Refused, dom.GetLoadOutcome());
        EXPECT_EQ(CXMLBase::TLoadOutcome::Refused, stream.GetLoadOutcome());
        // A refusal leaves its words in the parser reports and none in the load messages; a failed
        // load, tested further down, is the one that fills the latter.
        EXPECT_TRUE(stream.GetLoadMessages().empty());
        EXPECT_EQ(Reports(dom.GetParserReports()), Reports(stream.GetParserReports()));
        EXPECT_EQ(domSent, testhost::SentMessages());
        // Comparing the two readers would also pass if both changed alike, so a few cases pin the
        // exact words as well.
        if (!c.reports.empty()) {
            EXPECT_EQ(c.reports, Reports(stream.GetParserReports()));
        }
    }
}

// What the DOM reader's document refuses, the load fails with, as there.
TEST_F(CXMLStreamReaderTest, WhatTheDocumentRefusesFailsTheLoad)
{
    // In the DOM standard code 9 is NOT_SUPPORTED_ERR, here for the XML version, and 14 is
    // NAMESPACE_ERR, for the document type's name. The last case has both faults and must report
    // the version.
    const struct {
        std::string prolog;
        const char* exception;  // "" when the file loads
    } cases[] = {
        {"<?xml version='1.0'?>", ""},
        {"<?xml version='1.1'?>", ""},
        {"<?xml version='1.5'?>", "DOMException code is:  9"},
        {"<?xml version='1.999'?>", "DOMException code is:  9"},
        {"<!DOCTYPE root>", ""},
        {"<!DOCTYPE p:root>", ""},
        // A document type's name must be a qualified name.
        {"<!DOCTYPE :root>", "DOMException code is:  14"},
        {"<!DOCTYPE root:>", "DOMException code is:  14"},
        {"<!DOCTYPE a:b:c [<!ENTITY e 'x'>]>", "DOMException code is:  14"},
        {"<?xml version='1.5'?><!DOCTYPE :root>", "DOMException code is:  9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prolog);
        const std::string path = WriteFile(c.prolog + "\n<root><a/></root>");
        CXMLBase dom(path.c_str());
        CRecordingStream stream(path);
        stream.Parse();
        const bool fails = *c.exception != 0;
        const auto outcome = fails ? CXMLBase::TLoadOutcome::Failed : CXMLBase::TLoadOutcome::Loaded;
        EXPECT_EQ(outcome, dom.GetLoadOutcome());
        EXPECT_EQ(outcome, stream.GetLoadOutcome());
        // Joined puts a newline and two tabs before each message, so this equality also covers how
        // many messages there are and their order.
        EXPECT_EQ(dom.GetErrorText(), stream.GetLoadMessages().Joined());
        if (fails) {
            EXPECT_NE(std::string::npos, stream.GetLoadMessages().Joined().find(c.exception));
        }
        // Whether the file loads or fails, nothing goes to the host; the words of a failure stay
        // with the reader.
        EXPECT_TRUE(testhost::SentMessages().empty());
    }
}

TEST_F(CXMLStreamReaderTest, WhatTheLimitsLetThroughIsRead)
{
    const int limit = CXMLBase::kMaxDepth;
    std::string wide = "<root>";
    // 30000 siblings, all on the second level: three times the depth limit in number, which shows
    // that the limit is on nesting and not on the count of elements.
    for (int i = 0; i < 3 * limit; ++i)
        wide += "<w/>";
    wide += "</root>";
    // 1000 characters used 2000 times make two million once expanded, far below the expansion that
    // the refusal test uses.
    const std::string modest = "<!DOCTYPE root [<!ENTITY e \"" + std::string(1000, 'y')
                               + "\">]>\n<root>" + [] {
                                     std::string uses;
                                     for (int i = 0; i < 2000; ++i)
                                         uses += "&e;";
                                     return uses;
                                 }() + "</root>";
    const struct {
        const char* name;
        std::string xml;
        // The root counts too, hence the 3 * limit + 1 for the wide file.
        std::size_t elements;
    } cases[] = {
        {"at the depth limit", Nested(limit), static_cast<std::size_t>(limit)},
        {"wide, not deep", wide, static_cast<std::size_t>(3 * limit + 1)},
        {"entities that expand to a few megabytes", modest, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingStream stream(WriteFile(c.xml));
        stream.Parse();
        EXPECT_EQ(CXMLBase::TLoadOutcome::Loaded, stream.GetLoadOutcome());
        EXPECT_EQ(c.elements, stream.places.size());
        EXPECT_EQ(2 * c.elements, stream.events.size());
        EXPECT_TRUE(testhost::SentMessages().empty());
    }
}

TEST_F(CXMLStreamReaderTest, NothingOutsideTheFileIsRead)
{
    // Bait for the cases below: if this DTD were read, its default would show as "from-dtd" in the
    // root's event and its entity would bring an element named leak.
    const std::string dtd = WriteFile("<!ATTLIST root a CDATA 'from-dtd'>\n<!ENTITY ext '<leak/>'>\n");
    const std::string secret = WriteFile("<leak/>");
    const std::string cases[] = {
        "<!DOCTYPE root SYSTEM '" + dtd + "'>\n<root>&ext;</root>",
        "<!DOCTYPE root [<!ENTITY s SYSTEM '" + secret + "'>]>\n<root>[&s;]</root>",
        "<!DOCTYPE root [<!ENTITY s SYSTEM 'file://" + secret + "'>]>\n<root>[&s;]</root>",
        "<!DOCTYPE root [<!ENTITY % p SYSTEM '" + dtd + "'> %p;]>\n<root>&ext;</root>",
        // Port 9 on this host: a fetch would show as a socket error.
        "<!DOCTYPE root SYSTEM 'http://127.0.0.1:9/ext.dtd'>\n<root/>",
    };
    // The load outcome is left unchecked, because only two things matter here: no outside content
    // among the events, and no sign of a network attempt in the messages.
    for (const std::string& xml : cases) {
        SCOPED_TRACE(xml);
        testhost::CaptureHostMessages();
        CRecordingStream stream(WriteFile(xml));
        stream.Parse();
        for (const std::string& event : stream.events) {
            EXPECT_EQ(std::string::npos, event.find("leak"));
            EXPECT_EQ(std::string::npos, event.find("from-dtd"));
        }
        for (const std::string& sent : testhost::SentMessages()) {
            EXPECT_EQ(std::string::npos, sent.find("socket")) << sent;
            EXPECT_EQ(std::string::npos, sent.find("connect")) << sent;
        }
    }
}

TEST_F(CXMLStreamReaderTest, ParsesOnce)
{
    CRecordingStream stream(WriteFile("<root><a/></root>"));
    stream.Parse();
    stream.Parse();
    // Two elements give four events; a second run through the file would have made it eight.
    EXPECT_EQ(4u, stream.events.size());
}

}  // namespace
