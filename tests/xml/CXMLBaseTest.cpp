// Loading files safely, the element walk, the message list, and the error
// handler's way to the host. Parser messages are captured from the host's
// AppMgr::Message; platform initialisations are counted by link-time
// wrappers around XMLPlatformUtils::Initialize and Terminate.
#include "xml/CXMLBase.h"

#include "host/AppMgr.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHost.h"
#include "xml/CXMLErrorHandler.h"
#include "xml/XMLOwner.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLExceptMsgs.hpp>

#include <cstdio>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace xercesc;

namespace {

// The two counters only ever grow and no test resets them, so a test notes their values first and
// checks the difference. A start that is made to fail is counted as well, because the wrapper adds
// to the count before it looks at the flag.
int gInitializeCalls = 0;
int gTerminateCalls = 0;
// While this is true, each start of the platform through the wrapper throws. It is shared by the
// whole test program, so whoever sets it must clear it again before any other reader is built.
bool gFailInitialize = false;

}  // namespace

extern "C" {

// The names follow the GNU linker's --wrap option: calls to the mangled symbol land in the __wrap_
// function, and the __real_ name reaches the library's own. Both wrapped methods are static, so
// plain C functions with the same parameters fit. The mangled name contains the library's
// versioned namespace xercesc_3_2, so a library with another namespace needs other names here and
// in the link options.
void __real__ZN11xercesc_3_216XMLPlatformUtils10InitializeEPKcS2_PNS_12PanicHandlerEPNS_13MemoryManagerE(
    const char*, const char*, PanicHandler*, MemoryManager*);
void __real__ZN11xercesc_3_216XMLPlatformUtils9TerminateEv();

void __wrap__ZN11xercesc_3_216XMLPlatformUtils10InitializeEPKcS2_PNS_12PanicHandlerEPNS_13MemoryManagerE(
    const char* locale, const char* nlsHome, PanicHandler* panicHandler, MemoryManager* memoryManager)
{
    ++gInitializeCalls;
    // The throw comes before the real call, so a failed start leaves the library's own count of
    // starts as it was. A Terminate made in answer to it would therefore take away a start that
    // belongs to another holder.
    if (gFailInitialize)
        ThrowXML(XMLPlatformUtilsException, XMLExcepts::CPtr_PointerIsZero);
    __real__ZN11xercesc_3_216XMLPlatformUtils10InitializeEPKcS2_PNS_12PanicHandlerEPNS_13MemoryManagerE(
        locale, nlsHome, panicHandler, memoryManager);
}

void __wrap__ZN11xercesc_3_216XMLPlatformUtils9TerminateEv()
{
    ++gTerminateCalls;
    __real__ZN11xercesc_3_216XMLPlatformUtils9TerminateEv();
}

}  // extern "C"

namespace {

/// Records the tag of every element the walk hands to ProcessNode, and
/// answers 2 for the tag named skip.
class CRecordingReader : public CXMLBase {
public:
    explicit CRecordingReader(const std::string& fileName, const std::string& skip = "")
        : CXMLBase(fileName.c_str()), m_skip(skip)
    {
    }

    // The tag is recorded before the answer is chosen, so an element answered with 2 is itself
    // still in the list. What the 2 causes depends on the caller: ProcessDocument leaves out the
    // subtree below the element, while IterateNodes stops altogether.
    int ProcessNode(DOMNode* node) override
    {
        visited.push_back(Transcode(node->getNodeName()));
        nodes.push_back(node);
        return visited.back() == m_skip ? 2 : 1;
    }

    // Runs the flat iteration instead of the tree walk, over the document element and what lies
    // below it. It needs a loaded document, since GetDocument() is used without a check. The null
    // argument means no filter beyond whatToShow, and the last one asks for entity references to
    // be expanded.
    int Iterate(unsigned long whatToShow)
    {
        CXMLOwner<DOMNodeIterator> iterator(GetDocument()->createNodeIterator(
            GetDocument()->getDocumentElement(), whatToShow, nullptr, true));
        return IterateNodes(iterator.get(), &CXMLBase::ProcessNode);
    }

    void AddForTest(const std::string& message) { m_messages.push_back(message); }
    void Reload() { Load(); }

    // Both lists grow together, so visited[i] is the tag of nodes[i]. They are not cleared between
    // walks: a second ProcessDocument on the same reader would append. The node pointers belong to
    // the reader's document and must not be used after Reload() or once the reader is gone.
    std::vector<std::string> visited;
    std::vector<const DOMNode*> nodes;

private:
    std::string m_skip;
};

class CXMLBaseTest : public testing::Test {
protected:
    void SetUp() override { testhost::CaptureHostMessages(); }

    /// Writes content to a new file in the test's temporary folder; the
    /// name, if given, is the file's own name there.
    std::string WriteFile(const std::string& content, const std::string& name = "")
    {
        return m_files.Write(content, name);
    }

    /// depth elements, each inside the one before, around inner.
    static std::string Nested(int depth, const std::string& inner = "")
    {
        // The depth of inner comes on top of depth: Nested(2, "<x/>") gives <d><d><x/></d></d>,
        // which is three levels. The text is built by loops, not recursion, so very large depths
        // cost only memory.
        std::string xml;
        for (int i = 0; i < depth; ++i)
            xml += "<d>";
        xml += inner;
        for (int i = 0; i < depth; ++i)
            xml += "</d>";
        return xml;
    }

    static std::string RootText(const CXMLBase& reader)
    {
        // A refused file may leave no document, or one without a root. Both give an empty text, so
        // callers can search the result without checking for null first.
        DOMDocument* doc = reader.GetDocument();
        if (doc == nullptr || doc->getDocumentElement() == nullptr)
            return std::string();
        return CXMLBase::Transcode(doc->getDocumentElement()->getTextContent());
    }

    // Members are built in this order and destroyed in reverse, so the interpreter scope is there
    // before the first file is written and outlasts the removal of the files. Readers are locals
    // of the test bodies and so live entirely inside it.
    CAppMgrInterpScope m_scope{testhost::Interp()};
    testhost::CTestFiles m_files{"cxmlbase_", ".xml"};
};

TEST_F(CXMLBaseTest, WalkVisitsElementsInDocumentOrder)
{
    const std::string file = WriteFile(
        "<?xml version='1.0'?>\n<!-- before -->\n"
        "<root>text<?pi data?><a><a1/><!-- c --><a2><a21/></a2></a>"
        "<b><![CDATA[x]]><b1/></b><c/></root>\n");
    // Text, comments, the processing instruction and the CDATA section in the file must not show
    // up in any list. Skipping a loses a1, a2 and a21 but goes on with b, and skipping root leaves
    // root alone. Skipping c changes nothing, as it has no children and is the last element.
    const struct {
        const char* skip;
        std::vector<std::string> visited;
    } cases[] = {
        {"", {"root", "a", "a1", "a2", "a21", "b", "b1", "c"}},
        {"a", {"root", "a", "b", "b1", "c"}},  // its subtree only, not its siblings
        {"a2", {"root", "a", "a1", "a2", "b", "b1", "c"}},
        {"root", {"root"}},
        {"c", {"root", "a", "a1", "a2", "a21", "b", "b1", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("skip ") + c.skip);
        CRecordingReader reader(file, c.skip);
        EXPECT_FALSE(reader.SawParseErrors());
        EXPECT_FALSE(reader.HasErrors());
        reader.ProcessDocument();
        EXPECT_EQ(c.visited, reader.visited);
    }
    EXPECT_TRUE(testhost::SentMessages().empty());
}

TEST_F(CXMLBaseTest, IterateNodesStopsAtTwo)
{
    const std::string file = WriteFile("<root><a><a1/></a><b/><c/></root>");
    // The result is the last answer of the callback: 2 when it ended the iteration, 1 when the
    // nodes ran out or there were none. With b as the tag to stop at, b is still recorded but its
    // sibling c is never reached, whereas the tree walk would go on to c.
    const struct {
        const char* skip;
        unsigned long whatToShow;
        int result;
        std::vector<std::string> visited;
    } cases[] = {
        {"", DOMNodeFilter::SHOW_ELEMENT, 1, {"root", "a", "a1", "b", "c"}},
        {"b", DOMNodeFilter::SHOW_ELEMENT, 2, {"root", "a", "a1", "b"}},
        {"", DOMNodeFilter::SHOW_COMMENT, 1, {}},  // nothing to yield
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("skip ") + c.skip);
        CRecordingReader reader(file, c.skip);
        EXPECT_EQ(c.result, reader.Iterate(c.whatToShow));
        EXPECT_EQ(c.visited, reader.visited);
    }
}

TEST_F(CXMLBaseTest, InternalDoctypeStillWorks)
{
    // Refusing what lies outside the file must not switch off the internal subset. The three
    // declarations cover its separate effects: an entity inside an attribute value, an entity that
    // brings in an element, and a default for an attribute the root does not write.
    CRecordingReader reader(WriteFile("<!DOCTYPE root [\n"
                                      "  <!ENTITY who 'world'>\n"
                                      "  <!ENTITY part '<x/>'>\n"
                                      "  <!ATTLIST root kind CDATA 'plain'>\n"
                                      "]>\n"
                                      "<root greet='&who;'>&part;</root>"));
    ASSERT_FALSE(reader.SawParseErrors());
    DOMElement* root = reader.GetDocument()->getDocumentElement();
    EXPECT_EQ("world", CXMLBase::Transcode(root->getAttribute(u"greet")));
    EXPECT_EQ("plain", CXMLBase::Transcode(root->getAttribute(u"kind")));
    reader.ProcessDocument();
    EXPECT_EQ((std::vector<std::string>{"root", "x"}), reader.visited);
}

TEST_F(CXMLBaseTest, ParserErrorsGoToTheHost)
{
    const struct {
        const char* name;
        std::string file;
        const char* message;  // part of the one message the host receives
    } cases[] = {
        {"not well-formed", WriteFile("<root>\n  <a>\n</root>\n"), "expected end of tag 'a'"},
        {"missing file", testing::TempDir() + "no_such_file.xml",
         "unable to open primary document entity"},
        // A name is always a local file, never fetched as a URL.
        {"URL as name", "http://127.0.0.1:9/doc.xml", "unable to open primary document entity"},
        {"empty file", WriteFile(""), "invalid document structure"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testhost::CaptureHostMessages();
        CRecordingReader reader(c.file);
        // Parser errors and the message list are separate channels. What the parser objects to
        // goes to the host and sets SawParseErrors(), while HasErrors() covers only the list,
        // which ExceptionDuringParseBecomesTheMessage fills. A caller that asks only one of them
        // misses the other kind.
        EXPECT_TRUE(reader.SawParseErrors());
        EXPECT_FALSE(reader.HasErrors());  // the handler writes no list message
        reader.ProcessDocument();          // even on a partial document
        EXPECT_TRUE(reader.visited.empty());
        const std::vector<std::string> sent = testhost::SentMessages();
        // One bad file gives exactly one host message, since the handler tells the parser to stop
        // at the first error. The ASSERT also guards the sent[0] below, which would be out of
        // range if nothing had been sent.
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ(0u, sent[0].find("2 ")) << sent[0];
        EXPECT_NE(std::string::npos, sent[0].find(c.message)) << sent[0];
    }
}

TEST_F(CXMLBaseTest, ParserReportsNameTheirPlace)
{
    const std::string missing = testing::TempDir() + "no_such_file.xml";
    // Places count lines and columns from 1. In the first case 3:3 is the spot just after the "</"
    // of the wrong end tag, and 1:40 is just after the 39 characters of the declaration. In the
    // emoji case CR LF is one line end, and the tab, the umlaut and the emoji take one column
    // each, so the opening quote of the second b value is column 16. A position of {} stands for
    // no known place.
    const struct {
        const char* name;
        std::string file;
        std::string sent;  // after "FILE:" when there is a place
        CXMLTextPosition position;
        std::string message;
    } cases[] = {
        {"not well-formed", WriteFile("<root>\n  <a>\n</root>\n"), "3:3: expected end of tag 'a'",
         {3, 3}, "expected end of tag 'a'"},
        {"empty file", WriteFile(""), "1:1: invalid document structure", {1, 1},
         "invalid document structure"},
        // The parser says column 17, counting the emoji's two UTF-16 units.
        {"columns in characters",
         WriteFile("<root>\r\n\t\xC3\xA4\xF0\x9F\x98\x80 <a b=\"1\" b=\"2\"/></root>"),
         "2:16: attribute 'b' is already specified for element 'a'", {2, 16},
         "attribute 'b' is already specified for element 'a'"},
        {"a warning has a place too",
         WriteFile("<?xml version='1.0' encoding='UTF-16'?>\n<root/>"),
         "1:40: encoding 'UTF-16' from XML declaration or manually set contradicts the "
         "auto-sensed encoding; ignoring",
         {1, 40},
         "encoding 'UTF-16' from XML declaration or manually set contradicts the auto-sensed "
         "encoding; ignoring"},
        // Nothing was read yet: no place, the text alone.
        {"missing file", missing, "", {},
         "unable to open primary document entity '" + missing + "'"},
        // The module's own refusals name no place.
        {"too deep", WriteFile(Nested(CXMLBase::kMaxDepth + 1)), "", {},
         "element nesting exceeds the limit of 10000 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testhost::CaptureHostMessages();
        CRecordingReader reader(c.file);
        // With a known place the host text is the file name, a colon and the sent field, for
        // example "FILE:3:3: expected end of tag 'a'". Without one it is the bare message. The
        // stored report keeps message and position apart in both cases, which the checks below
        // compare separately.
        const std::string text = c.position.IsKnown() ? c.file + ":" + c.sent : c.message;
        EXPECT_EQ(std::vector<std::string>{"2 {" + text + "}"}, testhost::SentMessages());
        ASSERT_EQ(1u, reader.GetParserReports().size());
        EXPECT_EQ(c.message, reader.GetParserReports()[0].message);
        EXPECT_EQ(c.position, reader.GetParserReports()[0].position);
    }
}

/// A document written piece by piece that notes, for each element in
/// document order, where its "<" falls (or the "&" of the reference that
/// brings it in), counting lines and characters as a user does.
class CPlacedDocument {
public:
    explicit CPlacedDocument(std::u32string lineEnd) : m_lineEnd(std::move(lineEnd)) {}

    void Text(const std::u32string& text)
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char32_t c = text[i];
            // CR LF has to count as one line end, so the LF is stepped over here and appended
            // after the CR further down. The look-ahead sees only this one string: a CR and an LF
            // passed in two calls would count as two lines. Line() avoids that by passing the
            // whole line end at once.
            const bool crlf = c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n';
            if (c == U'\n' || c == U'\r' || c == 0x85 || c == 0x2028) {
                if (crlf)
                    ++i;
                ++m_here.line;
                m_here.column = 1;
            } else {
                // Each code point is one column, whether it is a tab, an umlaut or an emoji, and
                // however many bytes or UTF-16 units it takes once encoded.
                ++m_here.column;
            }
            m_text += c;
            if (crlf)
                m_text += U'\n';
        }
    }
    void Line() { Text(m_lineEnd); }
    void Element(const std::u32string& startTag)
    {
        // The place is noted before the text is added, so it is that of the "<" itself. A tag may
        // be passed in parts: only its beginning goes through Element(), the rest through Text()
        // and Line(), or it would be counted as another element.
        m_places.push_back(m_here);
        Text(startTag);
    }
    /// A reference to an entity that holds count elements.
    void Reference(const std::u32string& reference, int count)
    {
        // Elements out of an entity have no "<" of their own at this point of the file, so all of
        // them share the place of the "&". The count must match the number of elements in the
        // entity, or every later place would be compared with the wrong node.
        m_places.insert(m_places.end(), count, m_here);
        Text(reference);
    }

    const std::u32string& GetText() const { return m_text; }
    const std::vector<CXMLTextPosition>& GetPlaces() const { return m_places; }

private:
    std::u32string m_lineEnd;
    std::u32string m_text;
    // The byte order mark is added by Encode() and never passes through Text(), so the first
    // character is 1:1 in every encoding.
    CXMLTextPosition m_here{1, 1};
    std::vector<CXMLTextPosition> m_places;
};

enum class TBytes { Utf8, Utf8Bom, Utf16LE, Utf16BE, Latin1 };

std::string Encode(const std::u32string& text, TBytes form)
{
    std::string bytes;
    // Writes one 16-bit unit in the byte order of the form. The mark 0xFEFF becomes FE FF for
    // Utf16BE and FF FE for Utf16LE, which is how a reader tells the two apart.
    const auto unit16 = [&](char32_t unit) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += form == TBytes::Utf16BE ? high : low;
        bytes += form == TBytes::Utf16BE ? low : high;
    };
    if (form == TBytes::Utf8Bom)
        bytes = "\xEF\xBB\xBF";
    if (form == TBytes::Utf16LE || form == TBytes::Utf16BE)
        unit16(0xFEFF);
    for (char32_t c : text) {
        if (form == TBytes::Latin1) {
            // The cast keeps only the low eight bits, so the text must stay at or below U+00FF.
            // The test that uses this form chooses its characters accordingly.
            bytes += static_cast<char>(c);
        } else if (form == TBytes::Utf16LE || form == TBytes::Utf16BE) {
            if (c > 0xFFFF) {
                // Code points above 0xFFFF become a surrogate pair. For U+1F600 the rest after
                // subtracting 0x10000 is 0xF600: its upper bits, 0x3D, give 0xD83D, and its low
                // ten bits, 0x200, give 0xDE00.
                unit16(0xD800 + ((c - 0x10000) >> 10));
                unit16(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                unit16(c);
            }
        } else if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            // Shifts bind tighter than & and |, so the top bits are moved down before the marker
            // is added. U+00E4 gives 0xC0 | 3 and 0x80 | 0x24, that is C3 A4.
            bytes += static_cast<char>(0xC0 | c >> 6);
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            bytes += static_cast<char>(0xE0 | c >> 12);
            bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Four bytes carry 3, 6, 6 and 6 bits: U+1F600 becomes F0 9F 98 80.
            bytes += static_cast<char>(0xF0 | c >> 18);
            bytes += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

TEST_F(CXMLBaseTest, ElementsAreLocatedAtTheirStartTags)
{
    // The same elements in every encoding and line end the reader reads:
    // what the parser reports of them, turned back into the places of
    // their "<", must be where they were written.
    const struct {
        const char* name;
        TBytes form;
        std::u32string declaration;
        std::u32string lineEnd;
        // Says whether the encoding can hold the euro sign and the emoji. Only the ISO-8859-1 case
        // cannot, and it gets umlauts in their place.
        bool beyondLatin1;
    } cases[] = {
        {"UTF-8, LF", TBytes::Utf8, U"", U"\n", true},
        {"UTF-8, CR LF", TBytes::Utf8, U"<?xml version='1.0'?>", U"\r\n", true},
        {"UTF-8 with BOM, CR", TBytes::Utf8Bom, U"", U"\r", true},
        {"UTF-16LE", TBytes::Utf16LE, U"", U"\n", true},
        {"UTF-16BE, CR LF", TBytes::Utf16BE, U"<?xml version='1.0' encoding='UTF-16'?>", U"\r\n",
         true},
        {"ISO-8859-1", TBytes::Latin1, U"<?xml version='1.0' encoding='ISO-8859-1'?>", U"\n",
         false},
        {"XML 1.1, NEL", TBytes::Utf8, U"<?xml version='1.1'?>", U"\u0085", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPlacedDocument doc(c.lineEnd);
        if (!c.declaration.empty()) {
            doc.Text(c.declaration);
            doc.Line();
        }
        // The tags in the entity's value are written with Text(), because declaring them creates
        // no element. They count only where &e; is used, as three elements: two p and the s inside
        // the second one.
        doc.Text(U"<!DOCTYPE r [<!ENTITY e \"<p q='x'/>\t<p q='y'><s/></p>\">]>");
        doc.Line();
        doc.Element(U"<r a='1'>");
        doc.Line();
        doc.Text(U"\t");
        doc.Element(U"<x b=\"2\"/>");
        doc.Text(U"\t");
        // A start tag over three lines, a ">" in a value.
        doc.Element(U"<y");
        doc.Line();
        doc.Text(U"  c=\"3\"");
        doc.Line();
        doc.Text(U"  d=\">\">");
        doc.Line();
        doc.Element(U"<z e='4'/>");
        doc.Text(U"</y>");
        doc.Line();
        // None of these is an element, though each looks like a tag in the text. Code that found
        // places by searching for "<" would count them and shift every place after this line.
        doc.Text(U"<!-- <no/> --><![CDATA[<no/>]]><?pi <no/>?>");
        doc.Element(U"<w f='\u00E4\u00E4'>");
        // The v that follows on the same line shows whether columns are counted in characters: the
        // emoji is one column here but two UTF-16 units and four UTF-8 bytes.
        doc.Text(c.beyondLatin1 ? U"\u00E4\u20AC\U0001F600" : U"\u00E4\u00E4");
        doc.Element(U"<v/>");
        doc.Text(U"</w>");
        doc.Line();
        doc.Text(U"  ");
        doc.Reference(U"&e;", 3);  // p, p and s come from the entity
        doc.Text(U" ");
        doc.Element(U"<t/>");
        doc.Reference(U"&e;", 3);
        doc.Line();
        // Three elements with the same tag, nested on one line, differ only in their column, so a
        // match by name or by line would not tell them apart.
        doc.Element(U"<deep>");
        doc.Element(U"<deep>");
        doc.Element(U"<deep/>");
        doc.Text(U"</deep></deep></r>");
        doc.Line();

        CRecordingReader reader(WriteFile(Encode(doc.GetText(), c.form)));
        ASSERT_EQ(CXMLBase::TLoadOutcome::Loaded, reader.GetLoadOutcome());
        reader.ProcessDocument();
        // The two lists are compared by index, so their lengths must agree first. A difference
        // here means the walk saw other elements than the document wrote, not that a place is
        // wrong.
        ASSERT_EQ(doc.GetPlaces().size(), reader.nodes.size());
        EXPECT_EQ(doc.GetPlaces(), reader.LocateElements(reader.nodes));

        // Asked in another order, with one twice and one that is no
        // element of this document: each answer in its place.
        std::vector<const DOMNode*> asked(reader.nodes.rbegin(), reader.nodes.rend());
        // nodes[2] is the y element, after r and x, and it is already in the reversed list, so it
        // is asked for twice. The null pointer and the document node itself are no elements, and
        // each must get an unknown place without moving the other answers.
        asked.push_back(reader.nodes[2]);
        asked.push_back(nullptr);
        asked.push_back(reader.GetDocument());
        std::vector<CXMLTextPosition> expected(doc.GetPlaces().rbegin(), doc.GetPlaces().rend());
        expected.push_back(doc.GetPlaces()[2]);
        expected.push_back({});
        expected.push_back({});
        EXPECT_EQ(expected, reader.LocateElements(asked));
    }
}

TEST_F(CXMLBaseTest, NoPlacesWithoutADocument)
{
    CRecordingReader refused(WriteFile("<root><a></root>"));
    // The answer has as many entries as were asked for, even when the file was refused: one null
    // pointer gives one unknown position. Asking for nothing gives an empty list.
    EXPECT_EQ(std::vector<CXMLTextPosition>(1), refused.LocateElements({nullptr}));
    CRecordingReader sound(WriteFile("<root/>"));
    EXPECT_TRUE(sound.LocateElements({}).empty());
}

// A fixed DOMError, to drive the handler by severity.
class CFakeError : public DOMError {
public:
    explicit CFakeError(ErrorSeverity severity) : m_severity(severity) {}
    ErrorSeverity getSeverity() const override { return m_severity; }
    // The message holds a character outside ASCII, so the expected C3 A9 in the host's text shows
    // that it is sent as UTF-8. As getLocation() returns null, the handler must also cope without
    // a place and send the text alone.
    const XMLCh* getMessage() const override { return u"caf\u00e9 broken"; }
    DOMLocator* getLocation() const override { return nullptr; }
    void* getRelatedException() const override { return nullptr; }
    const XMLCh* getType() const override { return u"test"; }
    void* getRelatedData() const override { return nullptr; }

private:
    ErrorSeverity m_severity;
};

TEST_F(CXMLBaseTest, ErrorHandlerBySeverity)
{
    const struct {
        const char* name;
        DOMError::ErrorSeverity severity;
        bool goOn;
        bool sent;
    } cases[] = {
        {"warning", DOMError::DOM_SEVERITY_WARNING, true, true},  // it fails the file too
        {"error", DOMError::DOM_SEVERITY_ERROR, false, true},
        {"fatal", DOMError::DOM_SEVERITY_FATAL_ERROR, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testhost::CaptureHostMessages();
        CXMLErrorHandler handler;
        EXPECT_FALSE(handler.SawErrors());
        // The returned value tells the parser whether to continue. Only a warning lets it go on,
        // yet the warning still marks the file as failed, which is why SawErrors() is checked
        // separately from the answer.
        EXPECT_EQ(c.goOn, handler.handleError(CFakeError(c.severity)));
        EXPECT_TRUE(handler.SawErrors());  // a warning counts too
        const std::vector<std::string> expected =
            c.sent ? std::vector<std::string>{"2 {caf\xC3\xA9 broken}"} : std::vector<std::string>{};
        EXPECT_EQ(expected, testhost::SentMessages());
    }
}

TEST_F(CXMLBaseTest, NothingOutsideTheFileIsRead)
{
    WriteFile("TOPSECRET", "secret.txt");
    WriteFile("<!ATTLIST root a CDATA 'from-dtd'>\n<!ENTITY ext 'EXPANDED'>\n", "ext.dtd");
    // The system identifiers below must name the two files just written, so this has to stay in
    // step with the names m_files gives. The checks only look for things that are absent, so with
    // a wrong name they would pass without testing anything.
    const std::string prefix = "cxmlbase_" + std::to_string(getpid()) + "_";
    const struct {
        const char* name;
        std::string xml;
    } cases[] = {
        {"external DTD", "<!DOCTYPE root SYSTEM '" + prefix + "ext.dtd'>\n<root>&ext;</root>"},
        {"external entity (XXE)",
         "<!DOCTYPE root [<!ENTITY s SYSTEM '" + prefix + "secret.txt'>]>\n<root>[&s;]</root>"},
        {"absolute file URL", "<!DOCTYPE root [<!ENTITY s SYSTEM 'file://" + testing::TempDir()
                                  + prefix + "secret.txt'>]>\n<root>[&s;]</root>"},
        {"parameter entity",
         "<!DOCTYPE root [<!ENTITY % p SYSTEM '" + prefix + "ext.dtd'> %p;]>\n<root>&ext;</root>"},
        // Port 9 on this host: a fetch would show as a socket error.
        {"network DTD", "<!DOCTYPE root SYSTEM 'http://127.0.0.1:9/ext.dtd'>\n<root/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testhost::CaptureHostMessages();
        CRecordingReader reader(WriteFile(c.xml));
        const std::string text = RootText(reader);
        EXPECT_EQ(std::string::npos, text.find("TOPSECRET"));
        EXPECT_EQ(std::string::npos, text.find("EXPANDED"));
        DOMDocument* doc = reader.GetDocument();
        // Whether such a file is refused or loaded without the outside part is left open, so there
        // may be no document to look at. If there is one, the attribute a on the root would show
        // that the DTD had been read, because only its ATTLIST supplies it.
        if (doc != nullptr && doc->getDocumentElement() != nullptr) {
            EXPECT_FALSE(doc->getDocumentElement()->hasAttribute(u"a"));
        }
        for (const std::string& sent : testhost::SentMessages()) {
            EXPECT_EQ(std::string::npos, sent.find("socket")) << sent;
            EXPECT_EQ(std::string::npos, sent.find("connect")) << sent;
        }
    }
}

TEST_F(CXMLBaseTest, EntityExpansionIsBounded)
{
    std::string xml = "<!DOCTYPE root [\n<!ENTITY l0 'ha'>\n";
    // Each level refers ten times to the one below: l1 stands for 10 copies of l0, l2 for 100, and
    // l9 for 10^9. The file itself stays tiny, as only the references are written.
    for (int level = 1; level <= 9; ++level) {
        xml += "<!ENTITY l" + std::to_string(level) + " '";
        for (int i = 0; i < 10; ++i)
            xml += "&l" + std::to_string(level - 1) + ";";
        xml += "'>\n";
    }
    xml += "]>\n<root>&l9;</root>";
    const std::string file = WriteFile(xml);

    // Without a bound this parse expands 10^9 entities and runs for hours:
    // the suite's time limit catches that.
    CRecordingReader reader(file);
    EXPECT_TRUE(reader.SawParseErrors());
    const std::vector<std::string> sent = testhost::SentMessages();
    ASSERT_EQ(1u, sent.size());
    EXPECT_NE(std::string::npos, sent[0].find("10000")) << sent[0];
}

TEST_F(CXMLBaseTest, DepthIsLimited)
{
    // For the entity case, half the limit is written out and half plus 10 comes from the entity.
    // With a limit of 10000 that is 5000 + 5010 = 10010 levels, while neither part alone goes past
    // it, so only a count of the combined depth refuses the file.
    const int limit = CXMLBase::kMaxDepth;
    std::string wide = "<root>";
    // Three times the limit in siblings gives 30001 elements with the root, but only two levels.
    // It must be accepted, which shows that the limit is on depth and not on the number of
    // elements.
    for (int i = 0; i < 3 * limit; ++i)
        wide += "<w/>";
    wide += "</root>";
    // Elements that an entity brings in count like the others.
    const std::string viaEntity = "<!DOCTYPE d [<!ENTITY deep '" + Nested(limit / 2 + 10) + "'>]>"
                                  + Nested(limit / 2, "&deep;");
    const struct {
        const char* name;
        std::string xml;
        bool refused;
        std::size_t visited;  // elements walked when accepted
    } cases[] = {
        {"at the limit", Nested(limit), false, static_cast<std::size_t>(limit)},
        {"one past the limit", Nested(limit + 1), true, 0},
        {"200,000 deep", Nested(200000), true, 0},
        {"wide, not deep", wide, false, static_cast<std::size_t>(3 * limit + 1)},
        {"deep through an entity", viaEntity, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testhost::CaptureHostMessages();
        const std::string file = WriteFile(c.xml);
        CRecordingReader reader(file);
        reader.ProcessDocument();
        EXPECT_EQ(c.refused, reader.SawParseErrors());
        EXPECT_FALSE(reader.HasErrors());
        // A refused file must give no visited elements at all, not just those down to the limit.
        EXPECT_EQ(c.visited, reader.visited.size());
        const std::vector<std::string> expected =
            c.refused ? std::vector<std::string>{"2 {element nesting exceeds the limit of 10000 levels}"}
                      : std::vector<std::string>{};
        EXPECT_EQ(expected, testhost::SentMessages());
    }
}

TEST_F(CXMLBaseTest, Attributes)
{
    CRecordingReader reader(WriteFile("<?xml version='1.0' encoding='UTF-8'?>\n"
                                      "<root name='caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80' "
                                      "\xC3\xBC='x'/>"));
    ASSERT_FALSE(reader.SawParseErrors());
    DOMNamedNodeMap* attributes = reader.GetDocument()->getDocumentElement()->getAttributes();

    DOMNode* name = CXMLBase::FindAttribute(attributes, "name");
    ASSERT_NE(nullptr, name);
    EXPECT_EQ("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", CXMLBase::Transcode(name->getNodeValue()));
    // Attribute names are passed as UTF-8 like the values, so a name outside ASCII must be found
    // too. The lookups below it give null for a name in the wrong case, for a null map and for a
    // null name.
    DOMNode* umlaut = CXMLBase::FindAttribute(attributes, "\xC3\xBC");
    ASSERT_NE(nullptr, umlaut);
    EXPECT_EQ("x", CXMLBase::Transcode(umlaut->getNodeValue()));

    EXPECT_EQ(nullptr, CXMLBase::FindAttribute(attributes, "missing"));
    EXPECT_EQ(nullptr, CXMLBase::FindAttribute(attributes, "Name"));
    EXPECT_EQ(nullptr, CXMLBase::FindAttribute(nullptr, "name"));
    EXPECT_EQ(nullptr, CXMLBase::FindAttribute(attributes, nullptr));
    EXPECT_EQ("", CXMLBase::Transcode(nullptr));
}

TEST_F(CXMLBaseTest, MessageList)
{
    CRecordingReader reader(WriteFile("<root/>"));
    EXPECT_EQ("", reader.GetErrorText());
    EXPECT_FALSE(reader.HasErrors());
    reader.AddForTest("a");
    reader.AddForTest("b");
    EXPECT_TRUE(reader.HasErrors());
    EXPECT_EQ("\n\t\ta\n\t\tb", reader.GetErrorText());

    std::list<std::string> messages;
    // The pieces of one call become a single entry with nothing put between them, so any blanks
    // must be in the pieces. The answer is false both times, although the message was added: it
    // does not report whether adding worked.
    EXPECT_FALSE(CXMLBase::AddMessage(messages, "Illegal ", "", "shape", " found in ", "s1"));
    EXPECT_FALSE(CXMLBase::AddMessage(messages, "only"));
    EXPECT_EQ((std::list<std::string>{"Illegal shape found in s1", "only"}), messages);
}

TEST_F(CXMLBaseTest, ExceptionDuringParseBecomesTheMessage)
{
    // A relative name needs the working folder, which is gone: the input
    // source throws before the parse starts.
    char folder[] = "/tmp/cxmlbase_cwd_XXXXXX";
    // mkdtemp writes the real name over the X characters, so folder has to be a writable array and
    // not a pointer to a literal.
    ASSERT_NE(nullptr, mkdtemp(folder));
    char previous[4096];
    ASSERT_NE(nullptr, getcwd(previous, sizeof previous));
    ASSERT_EQ(0, chdir(folder));
    // The folder is removed while the process stands in it, so a relative name can no longer be
    // resolved against it. The reader must be built between this line and the change back.
    rmdir(folder);
    CRecordingReader reader("relative.xml");
    // The working folder belongs to the whole process, so it is restored before any check on the
    // reader. A check that failed and left the test earlier would strand the later tests in a
    // folder that is gone.
    ASSERT_EQ(0, chdir(previous));

    EXPECT_TRUE(reader.HasErrors());
    EXPECT_FALSE(reader.SawParseErrors());
    EXPECT_EQ(nullptr, reader.GetDocument());
    EXPECT_EQ(0u, reader.GetErrorText().find("\n\t\t\nError during parsing: 'relative.xml'\n"
                                             "Exception message is:  \n"))
        << reader.GetErrorText();
    EXPECT_EQ('\n', reader.GetErrorText().back());
    EXPECT_TRUE(testhost::SentMessages().empty());
}

TEST_F(CXMLBaseTest, LoadOutcomeIsOneValue)
{
    const struct {
        const char* name;
        std::string xml;
        // Loaded and Refused are covered here, and a mere warning already means Refused. The third
        // value, Failed, goes with an entry in the message list and is checked in
        // PlatformThatCannotStart.
        CXMLBase::TLoadOutcome outcome;
    } cases[] = {
        {"sound", "<root><a/></root>", CXMLBase::TLoadOutcome::Loaded},
        {"not well-formed", "<root><a></root>", CXMLBase::TLoadOutcome::Refused},
        {"a warning only", "<?xml version='1.0' encoding='UTF-16'?><root/>",
         CXMLBase::TLoadOutcome::Refused},
        {"too deep", Nested(CXMLBase::kMaxDepth + 1), CXMLBase::TLoadOutcome::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingReader reader(WriteFile(c.xml));
        EXPECT_EQ(c.outcome, reader.GetLoadOutcome());
        // The outcome says what the two channels say.
        EXPECT_EQ(c.outcome == CXMLBase::TLoadOutcome::Refused, reader.SawParseErrors());
        EXPECT_FALSE(reader.HasErrors());
    }
}

TEST_F(CXMLBaseTest, PlatformThatCannotStart)
{
    // The exception text needs a started platform, so the test holds one.
    XMLPlatformUtils::Initialize();
    // Taken after the test's own start, so that the comparison at the end sees only what the
    // reader does.
    const int terminatesBefore = gTerminateCalls;
    {
        // The flag is up only while the reader is being built. The test's own start had to come
        // before it, since that call goes through the same wrapper.
        gFailInitialize = true;
        CRecordingReader reader(WriteFile("<root/>"));
        gFailInitialize = false;
        EXPECT_EQ(nullptr, reader.GetDocument());
        EXPECT_EQ(CXMLBase::TLoadOutcome::Failed, reader.GetLoadOutcome());
        EXPECT_TRUE(reader.HasErrors());
        EXPECT_FALSE(reader.SawParseErrors());
        EXPECT_EQ(0u, reader.GetErrorText().find("\n\t\t\nError initialising the XML parser for: '"))
            << reader.GetErrorText();
        reader.ProcessDocument();
        EXPECT_TRUE(reader.visited.empty());
    }
    // The failed start is not given back: that would end someone else's.
    EXPECT_EQ(terminatesBefore, gTerminateCalls);
    // Balances the start at the top of the test. The checks in between are all EXPECT: a failing
    // ASSERT would return early and leave the platform started for the rest of the run.
    XMLPlatformUtils::Terminate();
}

TEST_F(CXMLBaseTest, ReadersShareThePlatform)
{
    const std::string file = WriteFile("<root><a/></root>");
    for (bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "first destroyed first" : "second destroyed first");
        const int initializes = gInitializeCalls;
        const int terminates = gTerminateCalls;
        auto first = std::make_unique<CRecordingReader>(file);
        auto second = std::make_unique<CRecordingReader>(file);
        if (firstGoesFirst)
            first.reset();
        else
            second.reset();
        // One of the two pointers is already empty, and resetting it again does nothing. These two
        // lines thus destroy whichever reader is left, in either order.
        first.reset();
        second.reset();
        EXPECT_EQ(2, gInitializeCalls - initializes);
        EXPECT_EQ(2, gTerminateCalls - terminates);

        // Built after both others have given back their start, so it must be able to start the
        // platform anew and parse. Its own calls do not disturb the counts, as each round takes
        // fresh starting values.
        CRecordingReader third(file);
        third.ProcessDocument();
        EXPECT_EQ((std::vector<std::string>{"root", "a"}), third.visited);
    }
}

TEST_F(CXMLBaseTest, LoadingAgainGivesBackTheFirstLoad)
{
    const int initializes = gInitializeCalls;
    const int terminates = gTerminateCalls;
    {
        CRecordingReader reader(WriteFile("<root><a/></root>"));
        reader.Reload();
        // A second load starts the platform again and gives back the first start, so one start is
        // held while the reader lives. The destructor returns that one, which makes two of each
        // after the block.
        EXPECT_EQ(2, gInitializeCalls - initializes);
        EXPECT_EQ(1, gTerminateCalls - terminates);
        // The first document went with the first parser; this is the new one.
        ASSERT_NE(nullptr, reader.GetDocument());
        reader.ProcessDocument();
        EXPECT_EQ((std::vector<std::string>{"root", "a"}), reader.visited);
    }
    EXPECT_EQ(2, gTerminateCalls - terminates);
}

}  // namespace
