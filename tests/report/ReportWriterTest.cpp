// The report writer: the exact bytes of small reports (layout, escapes,
// encodings, texts of white space alone) and the characters it refuses,
// each built twice, by the report and by the DOM reference, and written by
// both: our writer must give the serializer's bytes and its failures.
#include "report/ReportWriter.h"

#include "report/CXMLReport.h"
#include "report/CXMLReportStore.h"
#include "tests/support/reference/DomReference.h"
#include "tests/report/ReportInspection.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace reporttest;
namespace fs = std::filesystem;

namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n";

/// What one write gave: its status, the messages sent, the file's bytes
/// ("(absent)" when there is none).
struct Outcome {
    TAppStatus status = AppStatusOk;
    std::vector<std::string> messages;
    std::string bytes;
    bool operator==(const Outcome& other) const
    {
        return status == other.status && messages == other.messages && bytes == other.bytes;
    }
};

std::ostream& operator<<(std::ostream& os, const Outcome& outcome)
{
    os << "status " << outcome.status << ", messages {";
    for (const std::string& message : outcome.messages)
        os << " [" << message << "]";
    return os << " }, file:\n" << outcome.bytes;
}

/// Builds a report with the operations both kinds share.
using Build = std::function<void(CXMLReport&, domreference::CDomReport&)>;

// A build written as one generic lambda, run on both kinds.
#define BOTH(body) [](CXMLReport& ours, domreference::CDomReport& dom) { \
        auto build = [](auto& r) { body; };                              \
        build(ours);                                                     \
        build(dom);                                                      \
    }

}  // namespace

class ReportWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_dir.empty());
        testhost::CaptureHostMessages();
        testhost::Eval("namespace eval ::XMLApp {}\n"
                       "proc ::XMLApp::GetCurrentTimeStamp {} {return $::stamp}\n"
                       "set ::stamp {2024-01-02 03:04:05}");
    }

    /// Builds the report named name both ways and writes each to the same
    /// path, which holds "old" before each write when keep is set.
    std::pair<Outcome, Outcome> WriteBoth(const Build& build, const char* name = "r",
                                          bool keep = false)
    {
        CXMLReportStore store;
        EXPECT_EQ(AppStatusOk, store.Create(name));
        CXMLReport* ours = store.Find(name);
        std::unique_ptr<domreference::CDomReport> dom = domreference::CDomReport::Create(name);
        if (ours == nullptr || dom == nullptr) {
            ADD_FAILURE() << "no report";
            return {};
        }
        build(*ours, *dom);
        Messages();
        const std::string path = m_dir + "/out.xml";
        Outcome outcomes[2];
        for (int side = 0; side < 2; ++side) {
            fs::remove(path);
            if (keep)
                WriteFile(path, "old");
            outcomes[side].status = side == 0 ? ours->Write(path) : dom->Write(path);
            outcomes[side].messages = Messages();
            outcomes[side].bytes = fs::exists(path) ? ReadFile(path) : "(absent)";
        }
        return {outcomes[0], outcomes[1]};
    }

    /// The messages sent since the last call.
    std::vector<std::string> Messages()
    {
        std::vector<std::string> sent = testhost::SentMessages();
        testhost::Eval("set ::sentMessages {}");
        return sent;
    }

    CAppMgrInterpScope m_scope{testhost::Interp()};
    testhost::CTestFolder m_folder{"report_writer_test"};
    const std::string m_dir = m_folder.Path();
};

TEST_F(ReportWriterTest, Layout)
{
    const struct {
        const char* what;
        Build build;
        const char* expected;  // after the declaration
    } cases[] = {
        {"the document element alone", BOTH((void)r), "<r/>\n"},
        {"attributes only", BOTH(r.AddRootAttribute("b", "1"); r.AddRootAttribute("a", "");
                                 r.AddRootAttribute("B", "2")),
         "<r B=\"2\" a=\"\" b=\"1\"/>\n"},
        {"every kind of element",
         BOTH(r.AddRootAttribute("tool", "x"); r.AddSection("S");
              r.AddDataItems("S", {"k1", "k2"}, {"v", ""}); r.AddTable("S", "T");
              r.AddRow("T", "row", {"a", "b"}, {"1", "2"}); r.AddTable("S", "E");
              r.AddTable("S", "Z"); r.AddRow("Z", "none", {}, {}); r.AddSection("Empty")),
         "<r tool=\"x\">\n"
         "\n"
         "  <S>\n"
         "    <k1>v</k1>\n"
         "    <k2></k2>\n"
         "    <T>\n"
         "      <row>\n"
         "        <a>1</a>\n"
         "        <b>2</b>\n"
         "      </row>\n"
         "    </T>\n"
         "    <E/>\n"
         "    <Z>\n"
         "      <none/>\n"
         "    </Z>\n"
         "  </S>\n"
         "\n"
         "  <Empty/>\n"
         "\n"
         "</r>\n"},
        // A text of white space with a line break stands for the next line
        // break, and its spaces after the last break for indentation levels.
        {"texts of white space alone",
         BOTH(r.AddSection("S");
              r.AddDataItems("S", {"a", "b", "c", "d", "f"}, {"\n", "x", "\n   ", "y", "  "});
              r.AddTable("S", "T"); r.AddRow("T", "row", {"p", "q"}, {"  \n\t", "\r"});
              r.AddSection("N"); r.AddDataItems("N", {"e"}, {"\n\n          "})),
         "<r>\n"
         "\n"
         "  <S>\n"
         "    <a>\n"
         "</a>    <b>x</b>\n"
         "    <c>\n"
         "   </c><d>y</d>\n"
         "    <f>  </f>\n"
         "    <T>\n"
         "      <row>\n"
         "        <p>  \n"
         "\t</p>      <q>&#xD;</q>      </row>\n"
         "    </T>\n"
         "  </S>\n"
         "\n"
         "  <N>\n"
         "    <e>\n"
         "\n"
         "          </e></N>\n"
         "\n"
         "</r>\n"},
        {"escapes",
         BOTH(r.AddRootAttribute("a", "x\"<>&'\t\n\r]]>"); r.AddSection("S");
              r.AddDataItems("S", {"t"}, {"a<b>&\"'\t\r\n]]>"})),
         "<r a=\"x&quot;&lt;>&amp;'&#x9;&#xA;&#xD;]]>\">\n"
         "\n"
         "  <S>\n"
         "    <t>a&lt;b&gt;&amp;\"'\t&#xD;\n"
         "]]&gt;</t>\n"
         "  </S>\n"
         "\n"
         "</r>\n"},
        {"encodings",
         BOTH(r.AddSection("\xC0");  // a lone byte names U+00C0
              r.AddDataItems("\xC0", {"u", "v", "w", "x"},
                             {"\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80",
                              "\xED\xA0\xBD\xED\xB8\x80",  // U+1F600 as Tcl's two halves
                              "\x80\xC3\xFF\xE0\x80\x80",  // no valid sequence
                              "\x7F\xC2\x85\xEF\xBF\xBD"})),
         "<r>\n"
         "\n"
         "  <\xC3\x80>\n"
         "    <u>\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80</u>\n"
         "    <v>\xF0\x9F\x98\x80</v>\n"
         "    <w>\xC2\x80\xC3\x83\xC3\xBF\xC3\xA0\xC2\x80\xC2\x80</w>\n"
         "    <x>\x7F\xC2\x85\xEF\xBF\xBD</x>\n"
         "  </\xC3\x80>\n"
         "\n"
         "</r>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [ours, dom] = WriteBoth(c.build);
        EXPECT_EQ(dom, ours);
        EXPECT_EQ((Outcome{AppStatusOk, {}, std::string(kDeclaration) + c.expected}), ours);
    }
}

TEST_F(ReportWriterTest, RefusedCharacters)
{
    // Each text goes into a data item, a root attribute and the time stamp in turn.
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"U+0001", "a\x01"},
        {"vertical tab", "\x0B"},
        {"U+001F", "\x1F" "b"},
        {"a lone high half", "a\xED\xA0\x80" "b"},
        {"a high half at the end", "a\xED\xA0\x80"},
        {"a lone low half", "\xED\xB0\x80"},
        {"halves the wrong way round", "\xED\xB0\x80\xED\xA0\x80"},
        {"a high half before a four-byte character", "\xED\xA0\x80\xF0\x90\x80\x80"},
        {"U+FFFE", "\xEF\xBF\xBE"},
        {"U+FFFF", "x\xEF\xBF\xBF"},
    };
    const std::string message =
        "unable to write report \"" + m_dir + "/out.xml\": invalid or illegal XML character";
    for (const auto& c : cases) {
        for (int where = 0; where < 3; ++where) {
            static const char* const kWhere[] = {" in a text", " in an attribute",
                                                 " in the time stamp"};
            SCOPED_TRACE(std::string(c.what) + kWhere[where]);
            const std::string text = c.text;
            Tcl_SetVar2Ex(testhost::Interp(), "::stamp", nullptr,
                          Tcl_NewStringObj(where == 2 ? text.c_str() : "t", -1), TCL_GLOBAL_ONLY);
            const auto [ours, dom] = WriteBoth(
                [&](CXMLReport& o, domreference::CDomReport& d) {
                    auto build = [&](auto& r) {
                        r.AddSection("S");
                        r.AddTable("S", "GeneralInfo");
                        r.AddTable("S", "T");
                        r.SetTallyTable("T");
                        r.Increment("e", "*", 1);
                        if (where == 0)
                            r.AddDataItems("S", {"k"}, {text});
                        if (where == 1)
                            r.AddRootAttribute("a", text);
                    };
                    build(o);
                    build(d);
                },
                "r", true);
            EXPECT_EQ(dom, ours);
            // The file is left as it was.
            EXPECT_EQ((Outcome{AppStatusFailed, {"2 {" + message + "}"}, "old"}), ours);
        }
    }
    Tcl_SetVar2Ex(testhost::Interp(), "::stamp", nullptr, Tcl_NewStringObj("t", -1),
                  TCL_GLOBAL_ONLY);
}
