// The streaming checker of verify_xml against the DOM walk over the same
// rules: random parameter files made from the rules' vocabulary, and every
// file the project ships, must get the same verdict, the same findings in
// the same order with the same texts, about the same elements at the same
// places. XMLAPP_CORPUS_SEED=N repeats a run; a failure names its seed.
#include "verify/CXMLCmdStreamChecker.h"
#include "tests/support/reference/CXMLCmdSyntaxAnalyzer.h"
#include "tests/support/reference/VerifyOutcome.h"

#include "tests/support/TestHost.h"
#include "util/Utf8.h"
#include "xml/CXMLPlatformGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace xercesc;
using verifyoutcome::PlacedFindings;
using verifyoutcome::Reports;

namespace {

/// What a checker said about one file, in a form both give.
struct COutcome {
    CXMLBase::TLoadOutcome load = CXMLBase::TLoadOutcome::Loaded;
    /// Parser reports: "LINE:COLUMN: message"; findings:
    /// "LINE:COLUMN <tag> message", the place of the element's "<".
    std::vector<std::string> reports;
    // Compared as a whole vector, so a different order counts as a difference just as a different
    // text does.
    std::vector<std::string> findings;
};

COutcome ByDomWalk(const std::string& path)
{
    COutcome out;
    CXMLCmdSyntaxAnalyzer analyzer(path.c_str());
    out.load = analyzer.GetLoadOutcome();
    out.reports = Reports(analyzer.GetParserReports());
    if (out.load == CXMLBase::TLoadOutcome::Loaded)
        analyzer.ProcessDocument();
    out.findings = PlacedFindings(analyzer);
    return out;
}

COutcome ByStream(const std::string& path)
{
    COutcome out;
    CXMLCmdStreamChecker checker(path.c_str());
    checker.Check();
    out.load = checker.GetLoadOutcome();
    out.reports = Reports(checker.GetParserReports());
    out.findings = PlacedFindings(checker);
    // The error text is the findings joined, in the same order.
    std::string joined;
    for (const std::string& finding : checker.GetMessages())
        joined += "\n\t\t" + finding;
    std::string scratch;
    EXPECT_EQ(joined, checker.GetErrorText(scratch));
    return out;
}

/// Random parameter files from the rules' vocabulary: the typed tags and
/// their look-alikes, the attributes the rules read with texts that pass
/// and fail them, and everything else a file may hold around them.
class CParameterFileMaker {
public:
    // One generator feeds every choice, so an added, dropped or moved draw changes all that
    // follows it for a given seed. The standard leaves the results of its distributions and of
    // shuffle to the library, so a seed repeats a run only with the same one.
    explicit CParameterFileMaker(std::uint32_t seed) : m_random(seed) {}

    std::string File()
    {
        // Drawn anew for each file. About one file in five declares entities and about three in a
        // hundred may be broken; the methods below read these flags to decide what they may write.
        m_entities = Chance(20);
        m_broken = Chance(3);
        m_lineEnd = Pick({"\n", "\n", "\n", "\r\n", "\r"});
        std::string text;
        // A version the DOM's document does not know fails the load there.
        if (Chance(30))
            text += "<?xml version=\"" + Pick({"1.0", "1.0", "1.0", "1.1", "1.5"})
                    + "\" encoding=\"UTF-8\"?>" + m_lineEnd;
        if (m_entities) {
            // A name that is no qualified name fails the load of the DOM reader.
            text += "<!DOCTYPE " + Pick({"root", "root", "root", "p:root", ":root"}) + " ["
                    + m_lineEnd
                    + "  <!ENTITY param '<string key=\"-e\" name=\"e\"/>'>" + m_lineEnd
                    + "  <!ENTITY word \"w\u00e4rd\">" + m_lineEnd
                    + "  <!ENTITY alts '<integer range=\"1:5\"/><integer range=\"3:7\"/>"
                      "<bool value=\"yes\"/><bool value=\"1\"/>'>"
                    + m_lineEnd;
            // With this declaration the parser gives a string element a description that its own
            // text does not show, and both checkers have to see it.
            if (Chance(50))
                text += "  <!ATTLIST string description CDATA \"default\">" + m_lineEnd;
            text += "]>" + m_lineEnd;
        }
        if (Chance(20))
            text += "<!-- a comment before it all -->" + m_lineEnd;
        // A few files get 50 to 300 extra levels around the top element, far deeper than Element
        // goes by itself.
        const int wrap = Chance(3) ? Number(50, 300) : 0;
        for (int i = 0; i < wrap; ++i)
            text += "<x a='" + std::to_string(i) + "'>";
        text += Element(Chance(85) ? "root" : Tag(), 0, false);
        for (int i = 0; i < wrap; ++i)
            text += "</x>";
        text += m_lineEnd;
        return text;
    }

private:
    // Both ends are included, and low must not exceed high.
    int Number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool Chance(int percent) { return Number(1, 100) <= percent; }
    // A word listed more than once is drawn more often: of the five line ends in File, "\n" fills
    // three places and so comes up in 60 percent of files. The list must not be empty, or Number
    // would get the range 0 to -1.
    std::string Pick(std::initializer_list<const char*> words)
    {
        return *(words.begin() + Number(0, static_cast<int>(words.size()) - 1));
    }

    std::string Tag()
    {
        // Sixteen entries, three of them integer, so that tag comes up three times in sixteen.
        return Pick({"root", "choice", "choice", "integer", "integer", "integer", "double",
                     "string", "string", "bool", "bool", "quantizer", "array", "x", "Integer",
                     "param"});
    }

    std::string Value(const std::string& attribute)
    {
        // The lists hold empty texts and pairs that differ only in letter case, some outside
        // ASCII. One range ends at 2147483647, the largest signed 32-bit value.
        std::string value;
        if (attribute == "key")
            value = Pick({"-a", "-b", "-c", "-n", "-n", "-N", "n", "-Count", "Ab-c", "", "-\u00e4",
                          "-x_1", "-\u00c4b"});
        else if (attribute == "range")
            value = Pick({"1:5", "5:9", "3:7", "4", "1:4", "6:9", "x", "1:2:9", "2:2:10", "3,8",
                          "1,2", "3,3", "1:0:9", "9:-1:1", "1.5", "0.5:4.0", "1.0,3.0", "",
                          "-238:58", "1:3:5", "2147483646:2:2147483647", "1:5:x:y", "1,2:3"});
        else if (attribute == "value")
            value = Pick({"yes", "no", "1", "0", "TRUE", "False", "maybe", "On", "a", "A", "fast",
                          "Fast", "", "\u00e4", "\u00c4"});
        else
            value = Pick({"n", "d", "", "a b", "\u20ac", "\U0001F600"});
        // Only in files that declare the entity; elsewhere the reference would be an error of its
        // own.
        if (m_entities && Chance(5))
            value += "&word;";
        if (Chance(3))
            value += "&#228;&amp;";
        return value;
    }

    // The odds follow the element's role: the child of a choice mostly has a value and seldom a
    // key, name or description, other elements the other way round. Integers and doubles mostly
    // have a range.
    std::string Attributes(const std::string& tag, bool childOfChoice)
    {
        if (Chance(8))
            return "";
        std::vector<std::string> names;
        const int likely = childOfChoice ? 15 : 80;
        if (Chance(likely))
            names.push_back("key");
        if (Chance(likely))
            names.push_back("name");
        if (Chance(childOfChoice ? 10 : 80))
            names.push_back("description");
        if (Chance(tag == "integer" || tag == "double" ? 85 : 10))
            names.push_back("range");
        if (Chance(childOfChoice ? 80 : 10))
            names.push_back("value");
        if (Chance(15))
            names.push_back(Pick({"id", "type", "Key", "names"}));
        // Mixes the order, so that no checker can get by with expecting an attribute at a fixed
        // place.
        std::shuffle(names.begin(), names.end(), m_random);
        if (m_broken && Chance(3) && !names.empty())
            names.push_back(names.front());  // the parser refuses a repeated attribute
        std::string text;
        for (const std::string& name : names) {
            // Tags over several lines, and both quotes.
            text += Chance(10) ? m_lineEnd + "\t" : std::string(" ");
            // Either quote will do, because no text that Value returns contains one.
            const char quote = Chance(50) ? '"' : '\'';
            text += name + "=" + quote + Value(name) + quote;
        }
        return text;
    }

    std::string Filler()
    {
        switch (Number(0, 9)) {
        case 0: return "<!-- c -->";
        case 1: return " text \u00e4\u20ac\U0001F600 ";
        // Looks like an element but is character data, so neither checker may count it as a child.
        case 2: return "<![CDATA[<integer/>]]>";
        case 3: return "<?pi data?>";
        case 4: return "&amp;&#x20AC;";
        // Without the DTD the three entity cases fall back to white space, so that the file stays
        // well-formed.
        case 5: return m_entities ? "&word;" : " ";
        case 6: return m_entities ? "&param;" : "\t";
        // Inside a choice this brings in two ranges that overlap, 1:5 and 3:7, on elements that do
        // not stand in the file's own text. The checkers must still agree on their places.
        case 7: return m_entities ? "&alts;" : m_lineEnd;
        default: return m_lineEnd + "  ";
        }
    }

    // Builds the element and, by calling itself, everything inside it. childOfChoice tells whether
    // the direct parent is a choice; it only shifts the odds of the attributes.
    std::string Element(const std::string& tag, int depth, bool childOfChoice)
    {
        std::string text = "<" + tag + Attributes(tag, childOfChoice);
        int children = 0;
        // Ends the recursion: the top element has depth 0, and elements at depth 6 get no
        // children.
        if (depth < 6) {
            if (tag == "choice")
                children = Number(0, 7);
            else if (tag == "root")
                children = Number(0, 8);
            else
                children = Chance(depth < 2 ? 40 : 15) ? Number(1, 3) : 0;
        }
        // The remaining childless elements are written with a start and an end tag, perhaps with
        // filler between them.
        if (children == 0 && Chance(70))
            return text + (Chance(50) ? "/>" : " />");
        text += ">";
        for (int i = 0; i < children; ++i) {
            if (Chance(25))
                text += Filler();
            std::string childTag = Tag();
            // Most children of a choice are redrawn from the tags that fit there, or overlapping
            // ranges and repeated values would be rare.
            if (tag == "choice" && Chance(60))
                childTag = Pick({"integer", "integer", "bool", "string", "string", "choice"});
            text += Element(childTag, depth + 1, tag == "choice");
        }
        if (Chance(20))
            text += Filler();
        if (m_broken && Chance(5))
            return text;  // not closed: the parser refuses it
        return text + "</" + tag + ">";
    }

    std::mt19937 m_random;
    bool m_entities = false;
    bool m_broken = false;
    std::string m_lineEnd = "\n";
};

// Writes the byte order mark and then each unit with its low byte first, so "A" becomes 41 00. An
// XML declaration in the text keeps naming UTF-8, and both checkers must take that mismatch alike.
std::string Utf16LittleEndian(const std::string& utf8)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : ToUtf16(utf8)) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

class CXMLCmdCorpusTest : public testing::Test {
protected:
    void SetUp() override
    {
        testhost::CaptureHostMessages();
        // Held as the plug-in holds it: the readers' own holds only count.
        std::string error;
        ASSERT_TRUE(m_platform.Acquire(error)) << error;
    }
    // The test over the shipped files writes no file here; the removal then fails without effect.
    void TearDown() override { std::remove(m_path.c_str()); }

    /// The two checkers' outcomes for path, compared; false on a difference.
    static bool Same(const std::string& path, const std::string& what, COutcome* streamed = nullptr)
    {
        const COutcome dom = ByDomWalk(path);
        const COutcome stream = ByStream(path);
        // Stored before the comparisons, so the caller has the outcome even when they fail.
        if (streamed != nullptr)
            *streamed = stream;
        EXPECT_EQ(static_cast<int>(dom.load), static_cast<int>(stream.load)) << what;
        EXPECT_EQ(dom.reports, stream.reports) << what;
        EXPECT_EQ(dom.findings, stream.findings) << what;
        // EXPECT does not stop the test, so the result is also returned and the caller decides
        // whether to go on.
        return dom.load == stream.load && dom.reports == stream.reports
               && dom.findings == stream.findings;
    }

    CXMLPlatformGuard m_platform;
    CAppMgrInterpScope m_scope{testhost::Interp()};
    // The process id keeps test processes that run at the same time from overwriting each other's
    // file.
    std::string m_path = testing::TempDir() + "corpus_" + std::to_string(getpid()) + ".xml";
};

TEST_F(CXMLCmdCorpusTest, RandomFilesGetTheSameFindingsBothWays)
{
    // A text that is no number is read as 0, which is a seed like any other.
    const char* given = std::getenv("XMLAPP_CORPUS_SEED");
    const std::uint32_t seed =
        given != nullptr ? static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10))
                         : std::random_device()();
    RecordProperty("seed", std::to_string(seed));
    CParameterFileMaker maker(seed);
    constexpr int kFiles = 2000;
    int loaded = 0, refused = 0, failed = 0, withFindings = 0;
    for (int i = 0; i < kFiles; ++i) {
        std::string text = maker.File();
        // Files 49, 99 and so on up to 1999 are written in UTF-16, 40 of the 2000.
        const bool utf16 = i % 50 == 49;
        // The temporary stream is closed at the end of this statement, so the whole file is
        // written before a checker opens it. Binary mode keeps the chosen line ends.
        std::ofstream(m_path, std::ios::binary) << (utf16 ? Utf16LittleEndian(text) : text);
        // The text is cut to 4000 bytes to keep the failure readable; the seed and the file number
        // lead back to the whole.
        const std::string what = "seed " + std::to_string(seed) + " (XMLAPP_CORPUS_SEED=" + std::to_string(seed)
                                 + "), file " + std::to_string(i) + (utf16 ? " in UTF-16" : "") + ":\n"
                                 + text.substr(0, 4000);
        COutcome stream;
        if (!Same(m_path, what, &stream))
            return;  // one file's differences are enough to read
        // Counting the streamed outcome is enough, as Same has just found the two equal.
        if (stream.load == CXMLBase::TLoadOutcome::Loaded)
            ++loaded;
        else if (stream.load == CXMLBase::TLoadOutcome::Refused)
            ++refused;
        else
            ++failed;
        if (stream.load == CXMLBase::TLoadOutcome::Loaded && !stream.findings.empty())
            ++withFindings;
    }
    RecordProperty("loaded", loaded);
    RecordProperty("refused", refused);
    RecordProperty("failed", failed);
    RecordProperty("withFindings", withFindings);
    // The vocabulary must reach every outcome, or the comparison proves little.
    EXPECT_GT(loaded, kFiles / 2) << "seed " << seed;
    EXPECT_GT(refused, 10) << "seed " << seed;
    EXPECT_GT(failed, 5) << "seed " << seed;
    EXPECT_GT(withFindings, kFiles / 3) << "seed " << seed;
    // At least one loaded file must be free of findings, so that agreement on a sound file is
    // tested too.
    EXPECT_LT(withFindings, loaded) << "seed " << seed;
}

// Gives an empty list when the folder cannot be opened. The order is whatever readdir returns.
std::vector<std::string> XmlFilesIn(const std::string& folder)
{
    std::vector<std::string> files;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // The length test keeps size() - 4 from wrapping around and leaves out a file named
            // just ".xml".
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0)
                files.push_back(folder + "/" + name);
        }
        closedir(dir);
    }
    return files;
}

TEST_F(CXMLCmdCorpusTest, ShippedFilesGetTheSameFindingsBothWays)
{
    std::size_t count = 0;
    for (const char* folder : {"tests/fixtures", "examples", "fuzz/corpus/verify"}) {
        for (const std::string& path : XmlFilesIn(std::string(XMLAPP_SOURCE_DIR) + "/" + folder)) {
            // The result is ignored on purpose: each shipped file is compared, even after one has
            // differed.
            Same(path, path);
            ++count;
        }
    }
    // Since a folder that cannot be opened only gives an empty list, a wrong source path would
    // otherwise pass with nothing compared.
    EXPECT_GE(count, 20u);
}

TEST_F(CXMLCmdCorpusTest, FindingsCutAtTheCapTheSameBothWays)
{
    const auto repeat = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    };
    const std::string overlapping = repeat("<integer range='1:5'/>", 150);  // 11,175 overlaps
    const std::string badBools = repeat("<bool value='maybe'/>", 50);
    const std::string root = "<root name='r' description='d'>";
    const std::string choice = "<choice key='-c' name='c' description='d'>";
    const struct {
        const char* what;
        std::string xml;
        std::string last;  // the last finding's text
    } cases[] = {
        // The overlaps, made at the choice's close, come before the
        // alternatives' own findings, made before them.
        {"a choice's block before its alternatives' own findings",
         root + choice + overlapping + badBools + "</choice></root>",
         "1225 more findings are not listed: 1175 overlapping ranges, 50 invalid boolean values."},
        // The cut falls inside the first choice; the second's findings all
        // go but its repeated key, which the root reports first.
        {"a second choice after the cut",
         root + choice + overlapping + "</choice>" + choice + badBools + overlapping
             + "</choice></root>",
         "12401 more findings are not listed: 12351 overlapping ranges, 50 invalid boolean values."},
        // An outer root's findings at its close come before everything in it.
        {"keys repeated under a root, reported at its children, around a choice",
         root + repeat("<bool key='-k' name='k' description='d'/>", 6000) + choice + overlapping
             + "</choice>" + repeat("<bool key='-k' name='k' description='d'/>", 6000) + "</root>",
         "13174 more findings are not listed: 1999 repeated keys, 11175 overlapping ranges."},
        // Choices nested in alternatives: each inner one is filled first,
        // and each would keep 10,000 of its own until the outer ones are
        // known to come before it.
        {"nested choices, the cut in the outermost",
         root + repeat(choice + overlapping + "<quantizer a='1'>", 4) + badBools
             + repeat("</quantizer></choice>", 4) + "</root>",
         "34850 more findings are not listed: 34700 overlapping ranges, 150 missing attributes."},
        {"nested choices, the cut in the second",
         root + choice + repeat("<integer range='1:5'/>", 20) + "<quantizer a='1'>"
             + repeat(choice + badBools + overlapping + "<quantizer a='1'>", 3)
             + "<bool key='K' name='n' description='d'/>" + repeat("</quantizer></choice>", 4)
             + "</root>",
         "23866 more findings are not listed: 23715 overlapping ranges, 150 invalid boolean values,"
         " 1 switch argument without \"-\"."},
        // Long texts: the cut by bytes, before 10,000 findings.
        {"findings past 4 MB of text",
         root + choice + repeat("<integer range='" + repeat("1,", 3000) + "1'/>", 40)
             + "</choice></root>",
         ""},
        {"nested choices past 4 MB of text",
         root + repeat(choice + repeat("<integer range='" + repeat("1,", 3000) + "1'/>", 25)
                           + "<quantizer a='1'>", 3)
             + repeat("</quantizer></choice>", 3) + "</root>",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(m_path, std::ios::binary) << c.xml;
        COutcome stream;
        if (!Same(m_path, c.what, &stream))
            continue;
        ASSERT_FALSE(stream.findings.empty());
        const std::string& last = stream.findings.back();
        EXPECT_NE(std::string::npos, last.find("more findings are not listed")) << last;
        if (!c.last.empty()) {
            EXPECT_EQ(c.last, last.substr(last.size() - c.last.size()));
        }
        std::size_t bytes = 0;
        for (std::size_t i = 0; i + 1 < stream.findings.size(); ++i)
            bytes += stream.findings[i].size();
        EXPECT_LE(stream.findings.size(), CFindingCap::kMaxFindings + 1);
        EXPECT_LT(bytes, CFindingCap::kMaxTextBytes + stream.findings.size() * 40);
    }
}

}  // namespace
