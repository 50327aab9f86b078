// The range rules of the analyzer, where the numbers matter more than the
// file: which integer children of a choice are compared, and in what order.
#include "tests/support/reference/CXMLCmdSyntaxAnalyzer.h"

#include "tests/support/TestHost.h"
#include "xml/CElementNodeFilter.h"
#include "xml/XMLOwner.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include <cstdio>
#include <fstream>
#include <list>
#include <string>
#include <unistd.h>
#include <vector>

using namespace xercesc;

namespace {

class CXMLCmdSyntaxAnalyzerTest : public testing::Test {
protected:
    void SetUp() override { testhost::CaptureHostMessages(); }
    void TearDown() override { std::remove(m_path.c_str()); }

    /// The findings for a root holding one choice with the given children.
    std::list<std::string> ChoiceFindings(const std::string& children)
    {
        std::ofstream(m_path, std::ios::binary)
            << "<root name='r' description='d'>"
               "<choice key='-c' name='c' description='d'>"
            << children << "</choice></root>";
        CXMLCmdSyntaxAnalyzer analyzer(m_path.c_str());
        analyzer.ProcessDocument();
        EXPECT_FALSE(analyzer.SawParseErrors());
        EXPECT_TRUE(testhost::SentMessages().empty());
        return analyzer.GetMessages();
    }

    static std::string Integers(const std::vector<std::string>& ranges)
    {
        std::string xml;
        for (const std::string& range : ranges)
            xml += "<integer range='" + range + "'/>";
        return xml;
    }

    CAppMgrInterpScope m_scope{testhost::Interp()};
    std::string m_path = testing::TempDir() + "analyzer_" + std::to_string(getpid()) + ".xml";
};

/// For each finding, in order, the id attribute of the element it is about
/// ("-" for none): the runs of subjects spelled out.
std::vector<std::string> SubjectIds(const CXMLCmdSyntaxAnalyzer& analyzer)
{
    std::vector<std::string> ids;
    const auto& runs = analyzer.GetSubjects();
    std::size_t run = 0;
    std::string id = "-";
    for (std::size_t i = 0; i < analyzer.GetFindingCount(); ++i) {
        if (run < runs.size() && runs[run].first == i) {
            const DOMElement* element = dynamic_cast<const DOMElement*>(runs[run++].element);
            id = element != nullptr ? CXMLBase::Transcode(element->getAttribute(u"id")) : "-";
        }
        ids.push_back(id);
    }
    return ids;
}

std::string Overlap(const std::string& first, const std::string& second)
{
    return first + " is not mutually exclusive from " + second + ". Ranges must not overlap!";
}

std::string Invalid(const std::string& range)
{
    return range + " is an invalid range specification. Some examples of valid range "
                   "specifications are: 1:3:5, -238:58, or 1,3,5,6";
}

TEST_F(CXMLCmdSyntaxAnalyzerTest, RangeOverlap)
{
    const struct {
        const char* name;
        std::vector<std::string> ranges;
        std::list<std::string> findings;
    } cases[] = {
        {"touching intervals", {"1:5", "5:9"}, {Overlap("1:5", "5:9")}},
        {"apart", {"1:4", "6:9"}, {}},
        {"every pair, i before j", {"1:5", "3:7", "4"},
         {Overlap("1:5", "3:7"), Overlap("1:5", "4"), Overlap("3:7", "4")}},
        {"interleaved steps share nothing", {"1:2:9", "2:2:10"}, {}},
        {"steps that meet", {"1:3:10", "4:5:20"}, {Overlap("1:3:10", "4:5:20")}},
        {"list against interval", {"3,8", "1:2:9"}, {Overlap("3,8", "1:2:9")}},
        {"list between the steps", {"4,6", "1:2:9"}, {}},
        // A repeated value counts when its list is the one inserted.
        {"repeat in the second list", {"1,2", "3,3"}, {Overlap("1,2", "3,3")}},
        {"repeat in the first list", {"3,3", "1,2"}, {}},
        // A text that does not parse would overlap everything; it is only
        // reported as invalid by its own element.
        {"unparsable", {"x", "1:3"}, {Invalid("x")}},
        // A step of zero or below is no range: without this its interval
        // would divide by zero or never end.
        {"zero step", {"1:0:9", "1:9"}, {Invalid("1:0:9")}},
        {"negative step", {"9:-1:1", "5"}, {Invalid("9:-1:1")}},
        // Wide intervals are decided by arithmetic, not by listing values.
        {"full 32-bit span", {"-2147483648:2147483647", "2147483646:2:2147483647"},
         {Overlap("-2147483648:2147483647", "2147483646:2:2147483647")}},
        {"wide and disjoint", {"0:2:2147483646", "-2147483647:2:2147483647"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.findings, ChoiceFindings(Integers(c.ranges)));
    }
}

TEST_F(CXMLCmdSyntaxAnalyzerTest, OnlyRangedIntegersWithoutKeyAreCompared)
{
    const char* const key = "A child of a choice node cannot have a \"key\" attribute.";
    const struct {
        const char* name;
        const char* children;
        std::list<std::string> findings;
    } cases[] = {
        {"doubles", "<double range='1.0:5.0'/><double range='1.0:5.0'/>", {}},
        {"keyed integer", "<integer range='1:5' key='-a'/><integer range='1:5'/>", {key}},
        // A parameter inside an alternative needs its key, but is no alternative.
        {"grandchild",
         "<integer range='1:5'/>"
         "<string value='s'><integer range='1:5' name='n' description='d'/></string>",
         {"The integer element is missing a required attribute \"key\"."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.findings, ChoiceFindings(c.children));
    }
}

// The analyzer walks the tree itself; the base walk calling ProcessNode on
// each element must find the same, in the same order.
TEST_F(CXMLCmdSyntaxAnalyzerTest, OwnWalkFindsWhatTheBaseWalkFinds)
{
    std::ofstream(m_path, std::ios::binary)
        << "<root name='r'><integer key='a' name='n' range='1:5'/>"
           "<choice key='-C' description='d'>"
           "<integer range='1:5'/><integer range='3'/><integer range='x' key='-k'/>"
           "<bool value='yes'/><bool value='1'/><bool value='maybe'/>"
           "<string value='S'><integer key='-z' name='n' description='d' range='1'/>"
           "<integer key='-z' name='n' description='d' range='2'/></string>"
           "<string value='s' name='n'/><choice description='d'><string/></choice>"
           "<x/><!-- c --> text </choice>"
           "<double key='-d' name='n' description='d' range='1.5'/>"
           "<integer key='a' name='n' description='d' range='1:2:9'/><choice name='e'/></root>";
    CXMLCmdSyntaxAnalyzer walked(m_path.c_str());
    walked.ProcessDocument();
    CXMLCmdSyntaxAnalyzer visited(m_path.c_str());
    ASSERT_FALSE(visited.SawParseErrors());
    CElementNodeFilter elements;
    CXMLOwner<DOMTreeWalker> walker(visited.GetDocument()->createTreeWalker(
        visited.GetDocument()->getDocumentElement(), DOMNodeFilter::SHOW_ELEMENT, &elements,
        true));
    visited.WalkTree(walker.get(), &CXMLBase::ProcessNode);
    EXPECT_EQ(22u, walked.GetMessages().size());
    EXPECT_EQ(visited.GetMessages(), walked.GetMessages());
    EXPECT_EQ(SubjectIds(visited), SubjectIds(walked));
}

// Each finding is about one element: the one its checks ran on, or, for a
// rule on a choice's or a root's children, the child it names first.
TEST_F(CXMLCmdSyntaxAnalyzerTest, FindingsNameTheirElement)
{
    std::ofstream(m_path, std::ios::binary)
        << "<root id='root' name='r'>"
           "<integer id='i1' key='-a' name='a' description='d'/>"
           "<choice id='c' key='-c' name='c' description='d'>"
           "<integer id='a1' range='1:9' key='-k'/><integer id='a2' range='3:7'/>"
           "<integer id='a3' range='4'/>"
           "<bool id='b1' value='yes'/><bool id='b2' value='1'/><bool id='b3' value='On'/>"
           "<string id='s1' value='x'><string id='p1' key='-s' name='s' description='d'/>"
           "<string id='p2' key='-s' name='s' description='d'/></string>"
           "<string id='s2' value='X'/></choice>"
           "<choice id='e' key='E' name='e' description='d'/>"
           "<integer id='i2' key='-a' name='n' description='d' range='1'/></root>";
    CXMLCmdSyntaxAnalyzer analyzer(m_path.c_str());
    analyzer.ProcessDocument();
    const std::vector<std::string> expected = {
        "root",  // no description
        "i2",    // the repeated key -a: the root's rule, about the child that repeats it
        "i1",    // no range
        "a1",    // a key on an alternative
        "a2",    // 3:7 overlaps 4: about the one named first
        "b2",    // yes, then 1 again
        "s2",    // x, then X again
        "p2",    // -s twice in the alternative x
        "b3",    // On is no bool word: its own check
        "e", "e",  // its key E lacks "-", and it has no children
    };
    EXPECT_EQ(expected, SubjectIds(analyzer)) << ::testing::PrintToString(analyzer.GetMessages());
    EXPECT_EQ(analyzer.GetMessages().size(), analyzer.GetFindingCount());
    EXPECT_EQ(analyzer.GetMessages().front(), analyzer.GetFinding(0));
    // A run per change of subject, not per finding.
    EXPECT_EQ(10u, analyzer.GetSubjects().size());
}

TEST_F(CXMLCmdSyntaxAnalyzerTest, OverlapsOfOneAlternativeAreOneRun)
{
    // 40 alternatives that all overlap: 780 findings, a run per alternative
    // that overlaps a later one.
    std::vector<std::string> ranges(40, "1:5");
    const std::list<std::string> findings = ChoiceFindings(Integers(ranges));
    EXPECT_EQ(780u, findings.size());
    CXMLCmdSyntaxAnalyzer analyzer(m_path.c_str());
    analyzer.ProcessDocument();
    EXPECT_EQ(39u, analyzer.GetSubjects().size());
}

// A root with more children than fit the small set of seen keys: the
// repeats are still found, each where it stands.
TEST_F(CXMLCmdSyntaxAnalyzerTest, ManyKeysUnderOneRoot)
{
    std::string xml = "<root name='r' description='d'>";
    std::list<std::string> expected;
    for (int i = 0; i < 100; ++i) {
        const std::string key = "-k" + std::to_string(i % 40);
        xml += "<bool name='n' description='d' key='" + key + "'/>";
        if (i >= 40)
            expected.push_back("The choice " + key
                               + " is not mutually exclusive.  Children of a choice node must "
                                 "have unique ranges/values.");
    }
    std::ofstream(m_path, std::ios::binary) << xml << "</root>";
    CXMLCmdSyntaxAnalyzer analyzer(m_path.c_str());
    analyzer.ProcessDocument();
    EXPECT_EQ(expected, analyzer.GetMessages());
}

// The walk recurses per level: the deepest file the parser lets through
// must be walked to the bottom.
TEST_F(CXMLCmdSyntaxAnalyzerTest, DeepestFileIsWalked)
{
    const int depth = CXMLBase::kMaxDepth;
    std::string xml;
    for (int i = 1; i < depth; ++i)
        xml += "<x a='1'>";
    xml += "<string/>";
    for (int i = 1; i < depth; ++i)
        xml += "</x>";
    std::ofstream(m_path, std::ios::binary) << xml;
    CXMLCmdSyntaxAnalyzer analyzer(m_path.c_str());
    ASSERT_FALSE(analyzer.SawParseErrors());
    analyzer.ProcessDocument();
    EXPECT_EQ(std::list<std::string>{"The string declaration is malformed and has no attributes."},
              analyzer.GetMessages());
}

}  // namespace
