// The streaming checker's own ways: the findings of a root or a choice come
// before those inside it although most are known only at its end, the
// children of an alternative without attributes still count for its choice,
// and a file the parser refuses keeps no finding.
#include "verify/CXMLCmdStreamChecker.h"

#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <list>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class CXMLCmdStreamCheckerTest : public testing::Test {
protected:
    void SetUp() override { testhost::CaptureHostMessages(); }
    void TearDown() override { std::remove(m_path.c_str()); }

    /// "LINE:COLUMN <tag> message" for each finding of the file, in order.
    std::vector<std::string> Findings(const std::string& xml)
    {
        std::ofstream(m_path, std::ios::binary) << xml;
        CXMLCmdStreamChecker checker(m_path.c_str());
        checker.Check();
        EXPECT_EQ(CXMLBase::TLoadOutcome::Loaded, checker.GetLoadOutcome());
        const std::vector<CXMLTextPosition> places = checker.LocateSubjects();
        std::vector<std::string> out;
        checker.ForEachFinding([&](std::string_view text, std::size_t subject) {
            out.push_back(std::to_string(places[subject].line) + ":"
                          + std::to_string(places[subject].column) + " <"
                          + checker.GetSubjects()[subject].tag + "> " + std::string(text));
        });
        return out;
    }

    CAppMgrInterpScope m_scope{testhost::Interp()};
    std::string m_path = testing::TempDir() + "stream_" + std::to_string(getpid()) + ".xml";
};

std::string RepeatedKey(const std::string& key)
{
    return "The choice " + key
           + " is not mutually exclusive.  Children of a choice node must have unique ranges/values.";
}

TEST_F(CXMLCmdStreamCheckerTest, FindingsOfAnOpenElementTakeTheirPlaceBeforeItsInside)
{
    const std::vector<std::string> findings = Findings(
        "<root name='r'>\n"
        " <integer key='-a' name='a' description='d'/>\n"
        " <choice key='-c' name='c' description='d'>\n"
        "  <integer range='1:5'/><integer range='x'/><integer range='3:7'/>\n"
        "  <string value='s'><bool key='-s' name='s' description='d'/>"
        "<bool key='-s' name='s' description='d'/></string>\n"
        "  <choice><integer/></choice>\n"
        " </choice>\n"
        " <integer key='-a' name='n' description='d' range='1'/>\n"
        "</root>");
    const std::vector<std::string> expected = {
        // The root's own findings, then those on its children, known at its end.
        "1:1 <root> The root element is missing a required attribute \"description\".",
        "8:2 <integer> " + RepeatedKey("-a"),
        // Then its inside in document order: the first integer's own ...
        "2:2 <integer> The integer element is missing a required attribute \"range\".",
        // ... the choice's, known at its end, before its alternatives' own.
        "4:3 <integer> 1:5 is not mutually exclusive from 3:7. Ranges must not overlap!",
        "5:62 <bool> " + RepeatedKey("-s"),
        "4:25 <integer> x is an invalid range specification. Some examples of valid range "
        "specifications are: 1:3:5, -238:58, or 1,3,5,6",
        "6:3 <choice> The choice declaration is malformed and has no attributes.",
    };
    EXPECT_EQ(expected, findings);
}

TEST_F(CXMLCmdStreamCheckerTest, NestedChoicesEachFillTheirOwnPlace)
{
    const std::vector<std::string> findings = Findings(
        "<choice key='-o' name='o' description='d'>"
        "<choice description='d'><string value='a'/><string value='A'/></choice>"
        "<string value='x'/><string value='X'/></choice>");
    const std::string same = ".  Currently there is another node that already used this value.  For "
                             "example, \"my_string\" is equivalent to \"My_StRiNg\"";
    const std::vector<std::string> expected = {
        // The outer choice's, then the inner one's own, then those on its children.
        "1:133 <string> There can only be one string with the value of x" + same,
        "1:43 <choice> The choice element is missing a required attribute \"name\".",
        "1:86 <string> There can only be one string with the value of a" + same,
    };
    EXPECT_EQ(expected, findings);
}

TEST_F(CXMLCmdStreamCheckerTest, AnAlternativeWithoutAttributesStillHoldsKeys)
{
    // Nothing inside it is checked, but its choice compares the keys in it.
    const std::vector<std::string> findings = Findings(
        "<choice key='-c' name='c' description='d'>\n"
        "<string><bool key='-k'/><bool key='-k'/><x><bool key='-k'/></x></string>\n"
        "</choice>");
    const std::vector<std::string> expected = {
        "2:25 <bool> " + RepeatedKey("-k"),
        "2:1 <string> The string declaration is malformed and has no attributes.",
    };
    EXPECT_EQ(expected, findings);
}

TEST_F(CXMLCmdStreamCheckerTest, ARefusedFileKeepsNoFinding)
{
    const struct {
        const char* name;
        std::string xml;
    } cases[] = {
        {"an error after findings", "<root><string/><string/>\n<a></b></root>"},
        {"a warning before them", "<?xml version='1.0' encoding='UTF-16'?>\n<root><string/></root>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testhost::CaptureHostMessages();
        std::ofstream(m_path, std::ios::binary) << c.xml;
        CXMLCmdStreamChecker checker(m_path.c_str());
        checker.Check();
        EXPECT_EQ(CXMLBase::TLoadOutcome::Refused, checker.GetLoadOutcome());
        EXPECT_FALSE(checker.HasErrors());
        EXPECT_EQ(0u, checker.GetFindingCount());
        EXPECT_TRUE(checker.GetSubjects().empty());
        EXPECT_EQ("", checker.GetErrorText());
        EXPECT_EQ(1u, checker.GetParserReports().size());
        EXPECT_EQ(1u, testhost::SentMessages().size());
    }
}

TEST_F(CXMLCmdStreamCheckerTest, ASoundFileKeepsNothing)
{
    EXPECT_TRUE(Findings("<root name='r' description='d'><choice key='-c' name='c' description='d'>"
                         "<integer range='1:4'/><integer range='5:9'/></choice></root>")
                    .empty());
    CXMLCmdStreamChecker checker(m_path.c_str());
    checker.Check();
    std::string scratch;
    EXPECT_EQ("", checker.GetErrorText(scratch));
    EXPECT_TRUE(checker.GetMessages().empty());
}

// 1,000 alternatives with one range: 499,500 findings in one block, each
// about the earlier range; its text needs no copy to be reported.
TEST_F(CXMLCmdStreamCheckerTest, MillionsOfOverlapsStopAtTheCap)
{
    std::string xml = "<root name='r' description='d'><choice key='-c' name='c' description='d'>";
    for (int i = 0; i < 1000; ++i)
        xml += "<integer range='1:5'/>";
    std::ofstream(m_path, std::ios::binary) << xml << "</choice></root>";
    CXMLCmdStreamChecker checker(m_path.c_str());
    checker.Check();
    // 499,500 overlaps: the first 10,000 (999 + 998 + ... + 990 of the
    // first ten alternatives, 55 of the eleventh's), then the count of the rest.
    ASSERT_EQ(10001u, checker.GetFindingCount());
    EXPECT_EQ(11u, checker.GetSubjects().size());
    std::string scratch;
    const std::string& text = checker.GetErrorText(scratch);
    EXPECT_TRUE(scratch.empty());
    const std::string overlap = "\n\t\t1:5 is not mutually exclusive from 1:5. Ranges must not overlap!";
    const std::string last = "\n\t\t489500 more findings are not listed: 489500 overlapping ranges.";
    EXPECT_EQ(10000u * overlap.size() + last.size(), text.size());
    EXPECT_EQ(last, text.substr(text.size() - last.size()));
    std::vector<std::size_t> subjects;
    checker.ForEachFinding([&](std::string_view, std::size_t subject) { subjects.push_back(subject); });
    EXPECT_EQ(10u, subjects[9999]);   // the eleventh alternative's 55th
    EXPECT_EQ(10u, subjects[10000]);  // whose 56th overlap is the first left out
}

}  // namespace

// A parser kept from file to file gives each file what a parser of its own
// gives: findings, refusals (which drop the kept parser) and the memory cap,
// in any order; and every finding keeps its kind.
TEST_F(CXMLCmdStreamCheckerTest, AKeptParserChecksEachFileAsAFreshOne)
{
    const std::string laughs = "<!DOCTYPE r [<!ENTITY a '" + std::string(100000, 'x') + "'>"
                               "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>"
                               "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'>]>"
                               "<root name='r' description='&c;&c;&c;&c;&c;&c;&c;&c;'/>";
    const char* const files[] = {
        "<root name='r' description='d'><integer key='-N' name='n' description='d' range='1:4'/></root>",
        "<root name='r' description='d'><integer key='-n'</root>",  // refused: the parser goes
        "<root name='r' description='d'><bool key='-b' name='b' description='d'/></root>",
        "<?xml version='1.1'?><root name='r'/>",
        "<!DOCTYPE root><root><integer/></root>",
        laughs.c_str(),  // past the memory cap
        "<root name='r' description='d'><choice key='-c' name='c' description='d'>"
        "<integer range='1:5'/><integer range='5:9'/></choice></root>",
    };
    const auto outcome = [&](CXMLStreamParser* parser) {
        std::string text;
        for (const char* xml : files) {
            std::ofstream(m_path, std::ios::binary | std::ios::trunc) << xml;
            CXMLCmdStreamChecker checker(m_path.c_str());
            checker.UseParser(parser);
            checker.Check();
            text += std::to_string(static_cast<int>(checker.GetLoadOutcome())) + "|";
            for (const CXMLErrorHandler::CReport& report : checker.GetParserReports())
                text += report.message + "|";
            checker.ForEachKindedFinding(
                [&](std::string_view finding, std::size_t, const TFindingKind* kind) {
                    text += std::string(finding) + " #"
                            + (kind != nullptr ? std::to_string(static_cast<int>(*kind)) : "-")
                            + "|";
                });
            text += "\n";
        }
        return text;
    };
    const std::string fresh = outcome(nullptr);
    CXMLStreamParser parser;
    const std::string kept = outcome(&parser);
    EXPECT_EQ(fresh, kept);
    EXPECT_EQ(fresh, outcome(&parser));  // and again, from a parser used before
    EXPECT_NE(std::string::npos, fresh.find("-N must be all lower case. #3|")) << fresh;
    EXPECT_NE(std::string::npos, fresh.find("\n1|the document expands to more than")) << fresh;
    EXPECT_NE(std::string::npos, fresh.find("Ranges must not overlap! #12|")) << fresh;
}
