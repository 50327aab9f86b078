// A report: sections, tables, data items, root attributes and tallies in its
// tree, and the written file read back with the XML library's parser.
#include "report/CXMLReport.h"

#include "report/CXMLReportStore.h"
#include "report/CXMLReportTable.h"
#include "tests/report/ReportInspection.h"
#include "tests/support/TestFiles.h"
#include "util/Utf8.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/sax/SAXParseException.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace xercesc;
using namespace reporttest;
namespace fs = std::filesystem;

namespace {

// Held in 64 bits so that 2 * kInt32Max is worked out without overflow. kInt32Min is only 32 bits
// wide, so a test that doubles it has to widen it first.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// The position in this list is the column index used with EntityTally::Get: DFF is 0, GT is 7, SUB
// is 11. The rows under test must have the same order, because the tests compare their items in
// sequence.
const char* const kColumns[] = {"DFF", "MUL", "ADD", "AND", "OR",  "EQEQ",
                                "NE",  "GT",  "LT",  "GTE", "LTE", "SUB"};

/// A resource or totals row: every column "0" unless given.
Row TallyRow(const std::string& rowName, const std::string& name,
             const std::map<std::string, std::string>& counts)
{
    // NAME takes items[0], so each tally column sits one place further on than its index: OR is
    // column 4 and items[5]. A key in counts that is not in kColumns is silently left out of the
    // row.
    Row row{rowName, {{"NAME", name}}};
    for (const char* column : kColumns) {
        auto found = counts.find(column);
        row.items.emplace_back(column, found == counts.end() ? "0" : found->second);
    }
    return row;
}

/// Drops the blank text nodes pretty-printing adds, so a parsed file can be
/// compared node for node with the document it came from.
void StripBlankText(DOMNode* node)
{
    DOMNode* n = node->getFirstChild();
    while (n != nullptr) {
        // The sibling is fetched first, because releasing n would leave nothing to step on from.
        DOMNode* next = n->getNextSibling();
        if (n->getNodeType() == DOMNode::TEXT_NODE
            && TextOf(n).find_first_not_of(" \t\r\n") == std::string::npos) {
            // The DOM lets go of a node only once it has no parent, so it is detached before
            // release. An element whose whole text is blank would lose that text too, which is why
            // compared documents should hold no blank values.
            node->removeChild(n)->release();
        } else {
            StripBlankText(n);
        }
        n = next;
    }
}

/// A written file parsed back; the document belongs to the parser.
class CParsedFile {
public:
    explicit CParsedFile(const std::string& path)
    {
        // The parser keeps a pointer to the handler. m_errors is declared before m_parser, so it
        // is built first and destroyed last, and the pointer stays valid for the parser's whole
        // life.
        m_parser.setErrorHandler(&m_errors);  // HandlerBase throws on fatal errors
        try {
            m_parser.parse(path.c_str());
            // HandlerBase ignores errors that are not fatal, so parse() can return normally after
            // one. The error count catches that case, and Error() then stays empty although Ok()
            // is false.
            m_ok = m_parser.getErrorCount() == 0 && m_parser.getDocument() != nullptr
                   && m_parser.getDocument()->getDocumentElement() != nullptr;
        } catch (const SAXParseException& e) {
            m_error = ToUtf8(e.getMessage());
        } catch (const XMLException& e) {
            m_error = ToUtf8(e.getMessage());
        }
    }
    bool Ok() const { return m_ok; }
    const std::string& Error() const { return m_error; }
    // Call this only after Ok() has returned true, since a failed parse may leave no document to
    // ask. The element must not be used after this object is gone.
    DOMElement* Root() { return m_parser.getDocument()->getDocumentElement(); }

private:
    HandlerBase m_errors;
    XercesDOMParser m_parser;
    bool m_ok = false;
    std::string m_error;
};

mode_t ModeOf(const std::string& path)
{
    // The structure starts zeroed, so a failed stat reports through EXPECT_EQ and returns 0. The
    // mask drops the file type and keeps the permission bits together with set-user-ID,
    // set-group-ID and sticky.
    struct stat st {};
    EXPECT_EQ(0, stat(path.c_str(), &st)) << path;
    return st.st_mode & 07777;
}

/// Makes every write past a few bytes fail with EFBIG for the life of the
/// guard: the one way to make a write fail once the file is open, even as root.
class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default SIGXFSZ ends the process. It has to be ignored before the limit is lowered,
        // so that an oversized write returns an error to its caller instead.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can
        // raise the soft one again without special rights.
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~CFileSizeLimit()
    {
        // The limit goes back up before the signal handler returns, so there is no moment at which
        // a large write could end the process.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool IsSet() const { return m_set; }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_set = false;
};

}  // namespace

// Each test runs on a fresh, empty report named "Report" and in a folder of its own, so node
// counts and folder listings start from a known state. The helpers wrap node ids together with the
// tree, which lets tests compare and walk nodes.
class CXMLReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test body, so tests use
        // m_report without checking it for null.
        ASSERT_EQ(AppStatusOk, m_store.Create("Report"));
        m_report = m_store.Find("Report");
        ASSERT_NE(nullptr, m_report);
        ASSERT_FALSE(m_dir.empty());
    }

    std::string PathOf(const std::string& name) const { return m_dir + "/" + name; }
    const CReportTree& Tree() const { return m_report->GetTree(); }
    TreeNode Root() const { return RootOf(Tree()); }
    TreeNode Node(CReportTree::NodeId id) const { return {&Tree(), id}; }
    TreeNode Section(const std::string& name) const { return Node(m_report->FindSection(name)); }
    TreeNode Table(const std::string& name) const
    {
        // An unknown name gives a node with the id kNoNode rather than a crash here. With a reused
        // name this is the newest table, because FindTable decides.
        const CXMLReportTable* table = m_report->FindTable(name);
        return Node(table == nullptr ? CReportTree::kNoNode : table->GetElement());
    }
    /// The nodes the document reaches, and those the tree holds at all: a
    /// failed call must leave both as they were.
    std::pair<std::size_t, std::size_t> DocumentNodes() const
    {
        return {CountNodes(Root()), Tree().GetNodeCount()};
    }

    /// A report with a tally table, a "GeneralInfo" table and counts for
    /// three entities, so a write appends rows to two tables.
    void BuildTalliedReport()
    {
        ASSERT_EQ(AppStatusOk, m_report->AddSection("Info"));
        ASSERT_EQ(AppStatusOk, m_report->AddTable("Info", "GeneralInfo"));
        ASSERT_EQ(AppStatusOk, m_report->AddTable("Info", "Resources"));
        // The table has to exist before it can be named as the tally table, so this follows
        // AddTable. The next line checks that the choice took effect.
        m_report->SetTallyTable("Resources");
        ASSERT_EQ(m_report->FindTable("Resources"), m_report->GetTallyTable());
        ASSERT_EQ(AppStatusOk, m_report->Increment("beta", "*", 3));
        ASSERT_EQ(AppStatusOk, m_report->Increment("beta", "GT", 2));
        // Two counts of 2147483647 add up to 4294967294, which no 32-bit integer holds, so a
        // narrow sum anywhere on the way to the file would show in the rows.
        ASSERT_EQ(AppStatusOk, m_report->Increment("alpha", "DFF", kInt32Max));
        ASSERT_EQ(AppStatusOk, m_report->Increment("alpha", "DFF", kInt32Max));
        ASSERT_EQ(AppStatusOk, m_report->Increment("alpha", "-", kInt32Min));
        ASSERT_EQ(AppStatusOk, m_report->Increment("Zed", "+", -5));
    }

    /// The rows BuildTalliedReport's counts give, in written order.
    static std::vector<Row> ExpectedTallyRows()
    {
        // Four rows: one for each entity, then the totals. Each column is used by a single entity,
        // so every non-zero total equals that entity's count, such as MUL 3 from beta's "*".
        return {
            TallyRow("RESOURCE", "Zed", {{"ADD", "-5"}}),  // capitals sort first
            TallyRow("RESOURCE", "alpha", {{"DFF", "4294967294"}, {"SUB", "-2147483648"}}),
            TallyRow("RESOURCE", "beta", {{"MUL", "3"}, {"GT", "2"}}),
            TallyRow("TOTALS", "TOTAL",
                     {{"DFF", "4294967294"}, {"MUL", "3"}, {"ADD", "-5"}, {"GT", "2"},
                      {"SUB", "-2147483648"}}),
        };
    }

    CXMLReportStore m_store;
    // Looked up in m_store by SetUp and never deleted by the fixture.
    CXMLReport* m_report = nullptr;
    testhost::CTestFolder m_folder{"report_test"};
    // Initialised from m_folder, so it must stay declared after it: members are built in the order
    // of their declaration.
    const std::string m_dir = m_folder.Path();
};

// Both sections remain in the document in the order they were added, while the name leads to the
// newest one. Items and tables are placed by name, so the first section stays empty.
TEST_F(CXMLReportTest, SectionAddedTwiceReceivesLaterItems)
{
    ASSERT_EQ(AppStatusOk, m_report->AddSection("S"));
    const TreeNode first = Section("S");
    ASSERT_EQ(AppStatusOk, m_report->AddSection("Other"));
    ASSERT_EQ(AppStatusOk, m_report->AddSection("S"));
    const TreeNode second = Section("S");
    EXPECT_NE(first, second);
    EXPECT_EQ((std::vector<std::string>{"S", "Other", "S"}), ChildNames(Root()));

    ASSERT_EQ(AppStatusOk, m_report->AddDataItems("S", {"k"}, {"v"}));
    ASSERT_EQ(AppStatusOk, m_report->AddTable("S", "T"));
    EXPECT_TRUE(ChildElements(first).empty());
    EXPECT_EQ((std::vector<std::string>{"k", "T"}), ChildNames(second));
}

// Section and table names are matched exactly: "root" and "Root" are two sections, "t" and "T" two
// tables, and a third spelling finds nothing.
TEST_F(CXMLReportTest, NamesDifferingInCase)
{
    ASSERT_EQ(AppStatusOk, m_report->AddSection("root"));
    ASSERT_EQ(AppStatusOk, m_report->AddSection("Root"));
    EXPECT_NE(m_report->FindSection("root"), m_report->FindSection("Root"));
    EXPECT_EQ(CReportTree::kNoNode, m_report->FindSection("ROOT"));

    ASSERT_EQ(AppStatusOk, m_report->AddTable("Root", "t"));
    EXPECT_EQ(nullptr, m_report->FindTable("T"));
    // Table "t" was put in "Root" and "T" goes in "root", so the child lists below would reveal a
    // mix-up of either the sections or the tables.
    ASSERT_EQ(AppStatusOk, m_report->AddTable("root", "T"));
    EXPECT_NE(m_report->FindTable("t"), m_report->FindTable("T"));
    EXPECT_EQ((std::vector<std::string>{"T"}), ChildNames(Section("root")));
    EXPECT_EQ((std::vector<std::string>{"t"}), ChildNames(Section("Root")));
}

TEST_F(CXMLReportTest, TableNameReused)
{
    ASSERT_EQ(AppStatusOk, m_report->AddSection("S"));
    ASSERT_EQ(AppStatusOk, m_report->AddTable("S", "T"));
    CXMLReportTable* first = m_report->FindTable("T");
    ASSERT_EQ(AppStatusOk, m_report->AddRow("T", "R", {"a"}, {"1"}));
    ASSERT_EQ(AppStatusOk, m_report->AddTable("S", "T"));
    CXMLReportTable* second = m_report->FindTable("T");
    ASSERT_NE(first, second);

    // The newer table has its own column count and receives the rows; the
    // older one stays in the document with its row.
    EXPECT_FALSE(second->IsColumnsFixed());
    // Two values are accepted although the first table was fixed at one, which shows that the
    // width belongs to the table object and not to its name.
    ASSERT_EQ(AppStatusOk, m_report->AddRow("T", "R", {"a", "b"}, {"1", "2"}));
    EXPECT_EQ((std::vector<std::string>{"T", "T"}), ChildNames(Section("S")));
    // The pointer was taken before the name was reused, so a table must stay alive after its name
    // has passed to another.
    EXPECT_EQ(1u, ChildElements(Node(first->GetElement())).size());
    EXPECT_EQ(1u, ChildElements(Node(second->GetElement())).size());
    EXPECT_EQ(2, second->GetColumnCount());
}

// A failed lookup must have no side effect. Names differing in case from existing ones, "s" for
// "S" and "t" for "T", are among the cases, so a lookup that ignored case would show here as well.
TEST_F(CXMLReportTest, MissingSectionOrTableChangesNothing)
{
    ASSERT_EQ(AppStatusOk, m_report->AddSection("S"));
    ASSERT_EQ(AppStatusOk, m_report->AddTable("S", "T"));
    const struct {
        const char* what;
        std::function<TAppStatus()> call;
    } cases[] = {
        {"table in missing section", [this] { return m_report->AddTable("s", "U"); }},
        {"items in missing section", [this] { return m_report->AddDataItems("nosuch", {"k"}, {"v"}); }},
        {"row in missing table", [this] { return m_report->AddRow("t", "R", {"k"}, {"v"}); }},
        // A table is not a section, nor the document element.
        {"items in a table's name", [this] { return m_report->AddDataItems("T", {"k"}, {"v"}); }},
        {"items in the report's name", [this] { return m_report->AddDataItems("Report", {"k"}, {"v"}); }},
        {"row in a section's name", [this] { return m_report->AddRow("S", "R", {"k"}, {"v"}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for every case, so that a case that does change the tree is reported once and
        // does not make the following ones fail too.
        const auto before = DocumentNodes();
        EXPECT_EQ(AppStatusFailed, c.call());
        EXPECT_EQ(before, DocumentNodes());
    }
    EXPECT_EQ(nullptr, m_report->FindTable("U"));
    // The refused rows must not have set the width of "T", which its first accepted row decides.
    EXPECT_FALSE(m_report->FindTable("T")->IsColumnsFixed());
}

// Text with markup characters is held in the tree exactly as given; escaping is left to the
// writing. A key may be used again and makes a further item instead of replacing the first, so
// "Tool" appears twice.
TEST_F(CXMLReportTest, DataItems)
{
    ASSERT_EQ(AppStatusOk, m_report->AddSection("S"));
    ASSERT_EQ(AppStatusOk, m_report->AddDataItems("S", {"Tool", "Args", "User"},
                                                   {"synth", "-a <b> & \"c\"", "M\xC3\xBCller"}));
    ASSERT_EQ(AppStatusOk, m_report->AddDataItems("S", {"Tool"}, {"again"}));
    const char* const names[] = {"Tool", "Args", "User", "Tool"};
    const auto items = ChildElements(Section("S"));
    ASSERT_EQ(4u, items.size());
    const char* const texts[] = {"synth", "-a <b> & \"c\"", "M\xC3\xBCller", "again"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(names[i], NameOf(items[i]));
        // Each item holds its text, as given, and no element.
        ASSERT_TRUE(Tree().HoldsText(items[i].id));
        EXPECT_EQ(texts[i], Tree().GetText(items[i].id));
        EXPECT_TRUE(ChildElements(items[i]).empty());
    }
}

TEST_F(CXMLReportTest, RootAttributeReplaced)
{
    ASSERT_EQ(AppStatusOk, m_report->AddRootAttribute("version", "1"));
    ASSERT_EQ(AppStatusOk, m_report->AddRootAttribute("Version", "A"));  // another name
    ASSERT_EQ(AppStatusOk, m_report->AddRootAttribute("version", "2 & <3>"));
    ASSERT_EQ(AppStatusOk, m_report->AddRootAttribute("\xC3\x80", "bytes"));  // U+00C0
    // A lone 0xC0 is not valid UTF-8 and is taken as U+00C0, the character that the two bytes
    // before it encode. Both calls therefore name one attribute, and the later value "byte"
    // replaces "bytes".
    ASSERT_EQ(AppStatusOk, m_report->AddRootAttribute("\xC0", "byte"));  // the same, as a lone byte
    // One attribute per name, in the order they are written: by name.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Version", "A"}, {"version", "2 & <3>"}, {"\xC3\x80", "byte"}};
    std::vector<std::pair<std::string, std::string>> attributes;
    for (const CReportTree::Attribute& attribute : Tree().GetRootAttributes())
        attributes.emplace_back(attribute.name, attribute.value);
    // Five calls leave three attributes. They sort by byte value: "V" is 0x56, "v" is 0x76 and the
    // last name begins with 0xC3.
    EXPECT_EQ(expected, attributes);
}

// Whatever makes a name unfit for XML, the call must fail and leave no node, no root attribute and
// no fixed table width behind. Items and rows are tried with a bad key after good ones, since that
// is where a half-built result could remain.
TEST_F(CXMLReportTest, RefusedNamesAddNothing)
{
    ASSERT_EQ(AppStatusOk, m_report->AddSection("S"));
    ASSERT_EQ(AppStatusOk, m_report->AddTable("S", "T"));
    const struct {
        const char* what;
        std::function<TAppStatus()> call;
    } cases[] = {
        {"section starting with a digit", [this] { return m_report->AddSection("1st"); }},
        {"empty section name", [this] { return m_report->AddSection(""); }},
        {"table with a blank", [this] { return m_report->AddTable("S", "my table"); }},
        // Items are all or nothing: the good keys before the bad one must not stay.
        {"bad middle key", [this] {
             return m_report->AddDataItems("S", {"good", "bad key", "also"}, {"1", "2", "3"});
         }},
        {"bad last key", [this] { return m_report->AddDataItems("S", {"a", "b", "c>"}, {"1", "2", "3"}); }},
        {"attribute with a blank", [this] { return m_report->AddRootAttribute("a b", "v"); }},
        {"empty attribute name", [this] { return m_report->AddRootAttribute("", "v"); }},
        {"attribute starting with a digit", [this] { return m_report->AddRootAttribute("9", "v"); }},
        {"bad row name", [this] { return m_report->AddRow("T", "a/b", {"k"}, {"v"}); }},
        {"row with one bad key", [this] { return m_report->AddRow("T", "R", {"ok", "-no"}, {"1", "2"}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = DocumentNodes();
        EXPECT_EQ(AppStatusFailed, c.call());
        // The second number of the pair also counts nodes that were made but not attached, so good
        // items built before the bad key must be gone from the tree's storage, not merely
        // unlinked.
        EXPECT_EQ(before, DocumentNodes());
        EXPECT_TRUE(Tree().GetRootAttributes().empty());
        EXPECT_FALSE(m_report->FindTable("T")->IsColumnsFixed());
    }
    // A refused name must not be registered either, or later calls could find a section or table
    // that the document does not hold.
    EXPECT_EQ(CReportTree::kNoNode, m_report->FindSection("1st"));
    EXPECT_EQ(CReportTree::kNoNode, m_report->FindSection(""));
    EXPECT_EQ(nullptr, m_report->FindTable("my table"));
}

TEST_F(CXMLReportTest, SetTallyTableFirstExistingWins)
{
    m_report->SetTallyTable("T1");  // not there yet: ignored, not remembered
    EXPECT_EQ(nullptr, m_report->GetTallyTable());
    ASSERT_EQ(AppStatusOk, m_report->AddSection("S"));
    ASSERT_EQ(AppStatusOk, m_report->AddTable("S", "T1"));
    ASSERT_EQ(AppStatusOk, m_report->AddTable("S", "T2"));
    m_report->SetTallyTable("t1");  // case matters
    EXPECT_EQ(nullptr, m_report->GetTallyTable());
    m_report->SetTallyTable("T2");
    EXPECT_EQ(m_report->FindTable("T2"), m_report->GetTallyTable());
    m_report->SetTallyTable("T1");  // set for good
    EXPECT_EQ(m_report->FindTable("T2"), m_report->GetTallyTable());
    // Even a newer table under the same name does not move it.
    const CXMLReportTable* chosen = m_report->GetTallyTable();
    ASSERT_EQ(AppStatusOk, m_report->AddTable("S", "T2"));
    m_report->SetTallyTable("T2");
    // Compared with the saved pointer, because FindTable("T2") now gives the newer table.
    EXPECT_EQ(chosen, m_report->GetTallyTable());
}

// The accepted counts differ by powers of two, so a column's sum tells which calls reached it:
// column 1 must hold 1 + 2 + 4 = 7 and column 7 must hold 8 + 16 = 24. A refused 1000 would stand
// out in any column.
TEST_F(CXMLReportTest, IncrementStatuses)
{
    const struct {
        const char* resource;
        int count;
        TAppStatus status;
        std::size_t column;  // where an accepted count goes
    } cases[] = {
        {"*", 1, AppStatusOk, 1},
        {"mult", 2, AppStatusOk, 1},
        {"umult_s", 4, AppStatusOk, 1},
        {"GT", 8, AppStatusOk, 7},
        {">", 16, AppStatusOk, 7},
        {"<", 32, AppStatusOk, 8},
        {"DFF", 64, AppStatusOk, 0},
        {"-", -128, AppStatusOk, 11},
        {"MUL", 1000, AppStatusFailed, 0},  // canonical name, not a key
        {"Mult", 1000, AppStatusFailed, 0}, // capital M
        {"LT", 1000, AppStatusFailed, 0},   // only GT is rewritten
        {"", 1000, AppStatusFailed, 0},
    };
    std::int64_t expected[12] = {};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resource);
        EXPECT_EQ(c.status, m_report->Increment("e", c.resource, c.count));
        if (c.status == AppStatusOk)
            expected[c.column] += c.count;
    }
    // All calls name the same entity, so there is one tally. Every column is compared, including
    // those that must have stayed at zero.
    ASSERT_EQ(1u, m_report->GetTallies().size());
    const EntityTally& tally = m_report->GetTallies().at("e");
    for (std::size_t column = 0; column < 12; ++column)
        EXPECT_EQ(expected[column], tally.Get(column)) << EntityTally::ColumnName(column);
}

// The mark has an effect on the file: a report that is tallied but has no entities still gets a
// totals row when it is written, as TalliedWithoutCountsWritesZeroTotals checks.
TEST_F(CXMLReportTest, RefusedIncrementStillMarksTallied)
{
    EXPECT_FALSE(m_report->IsTallied());
    // "ADD" is the name of a column; the key that counts towards it is "+".
    EXPECT_EQ(AppStatusFailed, m_report->Increment("e", "ADD", 1));
    EXPECT_TRUE(m_report->IsTallied());
    EXPECT_TRUE(m_report->GetTallies().empty());  // no entity made for a refused count
}

// The two sums are 4294967294 and -4294967296, both outside the range of 32 bits. "<=" counts in
// LTE, which is column 10.
TEST_F(CXMLReportTest, IncrementAccumulates64Bit)
{
    EXPECT_EQ(AppStatusOk, m_report->Increment("e", "DFF", kInt32Max));
    EXPECT_EQ(AppStatusOk, m_report->Increment("e", "DFF", kInt32Max));
    EXPECT_EQ(AppStatusOk, m_report->Increment("e", "<=", kInt32Min));
    EXPECT_EQ(AppStatusOk, m_report->Increment("e", "<=", kInt32Min));
    const EntityTally& tally = m_report->GetTallies().at("e");
    EXPECT_EQ(2 * kInt32Max, tally.Get(0));
    // Widened before the multiplication, which would overflow in 32 bits. kInt32Max above is 64
    // bits wide already.
    EXPECT_EQ(2 * static_cast<std::int64_t>(kInt32Min), tally.Get(10));
}

TEST_F(CXMLReportTest, EntitiesInByteOrder)
{
    // "\xC3\x84rger" (Ärger) has a lead byte above 0x7F: after every ASCII
    // name, however chars compare on the platform.
    const char* const entities[] = {"b", "\xC3\x84rger", "B", "a", "Z", "zeta", "_"};
    for (const char* entity : entities)
        ASSERT_EQ(AppStatusOk, m_report->Increment(entity, "+", 1));
    std::vector<std::string> order;
    for (const auto& entry : m_report->GetTallies())
        order.push_back(entry.first);
    // The underscore, 0x5F, falls between the capitals and the small letters. The resource rows
    // are written in this order, so it decides how the file looks.
    EXPECT_EQ((std::vector<std::string>{"B", "Z", "_", "a", "b", "zeta", "\xC3\x84rger"}), order);
}

// --- Write ------------------------------------------------------------------

TEST_F(CXMLReportTest, WritesDocumentAsBuilt)
{
    // The values cover what writing has to get right: markup characters that need escaping, and
    // characters of two, three and four UTF-8 bytes. The four-byte one takes a surrogate pair in
    // UTF-16, which the XML library uses inside.
    ASSERT_EQ(AppStatusOk, m_report->AddRootAttribute("tool", "synth"));
    ASSERT_EQ(AppStatusOk, m_report->AddRootAttribute("user", "M\xC3\xBCller"));
    ASSERT_EQ(AppStatusOk, m_report->AddSection("Summary"));
    ASSERT_EQ(AppStatusOk, m_report->AddDataItems("Summary", {"Time", "Unit"},
                                                   {"12 & <13>", "\xC2\xB5s"}));
    ASSERT_EQ(AppStatusOk, m_report->AddTable("Summary", "Files"));
    ASSERT_EQ(AppStatusOk, m_report->AddRow("Files", "File", {"Name", "Lines"},
                                            {"\xE6\x97\xA5.vhd", "10"}));
    ASSERT_EQ(AppStatusOk, m_report->AddRow("Files", "File", {"Name", "Lines"},
                                            {"\xF0\x9F\x98\x80.v", "20"}));
    ASSERT_EQ(AppStatusFailed, m_report->AddRow("Files", "Empty", {}, {}));  // width 0, not 2
    ASSERT_EQ(AppStatusOk, m_report->AddSection("Second"));
    const auto before = DocumentNodes();

    const std::string path = PathOf("report.xml");
    ASSERT_EQ(AppStatusOk, m_report->Write(path));
    EXPECT_EQ(before, DocumentNodes());  // no tallies, no GeneralInfo: nothing appended

    const std::string text = ReadFile(path);
    EXPECT_EQ(0u, text.find("<?xml")) << text;
    // Only the part before the first "?>" is searched, so the encoding must be named in the
    // declaration itself and not just somewhere in the text.
    EXPECT_NE(std::string::npos, text.substr(0, text.find("?>")).find("UTF-8")) << text;
    EXPECT_NE(std::string::npos, text.find("M\xC3\xBCller")) << "non-ASCII text not written as UTF-8";

    CParsedFile parsed(path);
    ASSERT_TRUE(parsed.Ok()) << parsed.Error() << "\n" << text;
    // Line breaks and indents added for readability come back from the parser as text nodes that
    // the report's tree does not have. They must go before the two descriptions can match.
    StripBlankText(parsed.Root());
    EXPECT_EQ(Describe(Root()), Describe(parsed.Root()));
}

TEST_F(CXMLReportTest, WritesResourceRows)
{
    // The counts become rows only during Write. The test therefore looks for them twice, in the
    // parsed file and in the tree afterwards.
    BuildTalliedReport();
    const std::string path = PathOf("tally.xml");
    ASSERT_EQ(AppStatusOk, m_report->Write(path));

    CParsedFile parsed(path);
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    EXPECT_EQ(ExpectedTallyRows(), RowsOf(FindPath(parsed.Root(), {"Info", "Resources"})));

    // The time stamp's text depends on the host; only its row is checked.
    const std::vector<Row> info = RowsOf(FindPath(parsed.Root(), {"Info", "GeneralInfo"}));
    // One "ElapsedTime" row is appended because the report has a table named "GeneralInfo"; a
    // report without one gets no stamp.
    ASSERT_EQ(1u, info.size());
    EXPECT_EQ("ElapsedTime", info[0].name);
    ASSERT_EQ(1u, info[0].items.size());
    EXPECT_EQ("TIME", info[0].items[0].first);

    // The run information stays in the document, and the counts stay too.
    EXPECT_EQ(ExpectedTallyRows(), RowsOf(Table("Resources")));
    EXPECT_EQ(3u, m_report->GetTallies().size());
}

// Rows from a successful write stay in the tables, and the tallies are not reset. The second file
// thus holds the first set of four rows followed by a new set with the updated counts, eight in
// all.
TEST_F(CXMLReportTest, SecondWriteAppendsAnotherSet)
{
    BuildTalliedReport();
    ASSERT_EQ(AppStatusOk, m_report->Write(PathOf("first.xml")));
    ASSERT_EQ(AppStatusOk, m_report->Increment("alpha", "|", 1));
    ASSERT_EQ(AppStatusOk, m_report->Write(PathOf("second.xml")));

    CParsedFile first(PathOf("first.xml"));
    ASSERT_TRUE(first.Ok()) << first.Error();
    EXPECT_EQ(ExpectedTallyRows(), RowsOf(FindPath(first.Root(), {"Info", "Resources"})));

    std::vector<Row> expected = ExpectedTallyRows();
    std::vector<Row> again = ExpectedTallyRows();
    // again[1] is alpha, after Zed, and again[3] is the totals row. Item 5 is OR because item 0 is
    // NAME.
    again[1].items[5].second = "1";  // alpha's OR
    again[3].items[5].second = "1";  // and the total
    expected.insert(expected.end(), again.begin(), again.end());
    CParsedFile second(PathOf("second.xml"));
    ASSERT_TRUE(second.Ok()) << second.Error();
    EXPECT_EQ(expected, RowsOf(FindPath(second.Root(), {"Info", "Resources"})));
    const std::vector<Row> info = RowsOf(FindPath(second.Root(), {"Info", "GeneralInfo"}));
    ASSERT_EQ(2u, info.size());
    EXPECT_EQ("ElapsedTime", info[1].name);
}

TEST_F(CXMLReportTest, TalliedWithoutCountsWritesZeroTotals)
{
    ASSERT_EQ(AppStatusOk, m_report->AddSection("S"));
    ASSERT_EQ(AppStatusOk, m_report->AddTable("S", "R"));
    m_report->SetTallyTable("R");
    // The unknown resource creates no entity but marks the report as tallied, so Write has no
    // resource rows to add and still adds the totals row, all zeros.
    EXPECT_EQ(AppStatusFailed, m_report->Increment("e", "nothing", 5));
    ASSERT_EQ(AppStatusOk, m_report->Write(PathOf("r.xml")));
    CParsedFile parsed(PathOf("r.xml"));
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    EXPECT_EQ(std::vector<Row>{TallyRow("TOTALS", "TOTAL", {})},
              RowsOf(FindPath(parsed.Root(), {"S", "R"})));
}

// A tally row carries 13 values, the name and 12 counts, and the stamp row carries one. Both
// tables are already fixed at two, so both kinds of row are refused. The write itself still
// succeeds and leaves the tables with just their own row.
TEST_F(CXMLReportTest, TallyTableOfOtherWidthRefusesRows)
{
    ASSERT_EQ(AppStatusOk, m_report->AddSection("S"));
    ASSERT_EQ(AppStatusOk, m_report->AddTable("S", "R"));
    ASSERT_EQ(AppStatusOk, m_report->AddTable("S", "GeneralInfo"));
    ASSERT_EQ(AppStatusOk, m_report->AddRow("R", "Head", {"a", "b"}, {"1", "2"}));
    ASSERT_EQ(AppStatusOk, m_report->AddRow("GeneralInfo", "Tool", {"a", "b"}, {"1", "2"}));
    m_report->SetTallyTable("R");
    ASSERT_EQ(AppStatusOk, m_report->Increment("e", "&", 1));
    const auto before = DocumentNodes();
    EXPECT_EQ(AppStatusOk, m_report->Write(PathOf("r.xml")));
    EXPECT_EQ(before, DocumentNodes());
    CParsedFile parsed(PathOf("r.xml"));
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    EXPECT_EQ((std::vector<std::string>{"Head"}), ChildNames(FindPath(parsed.Root(), {"S", "R"})));
    EXPECT_EQ((std::vector<std::string>{"Tool"}),
              ChildNames(FindPath(parsed.Root(), {"S", "GeneralInfo"})));
}

// The write counts as a success although nothing can be read back, so the appended rows stay in
// the report just as they do with a regular file.
TEST_F(CXMLReportTest, WriteToDevNull)
{
    BuildTalliedReport();
    EXPECT_EQ(AppStatusOk, m_report->Write("/dev/null"));
    // A device is written to, never replaced by a file.
    struct stat st {};
    ASSERT_EQ(0, stat("/dev/null", &st));
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(ExpectedTallyRows(), RowsOf(Table("Resources")));
}

TEST_F(CXMLReportTest, FailedWriteLeavesDocumentUnchanged)
{
    BuildTalliedReport();
    // The folder has to exist for the directory cases to fail because of what the path is, and not
    // because it is missing.
    ASSERT_EQ(0, mkdir(PathOf("folder").c_str(), 0755));
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing folder", PathOf("missing/r.xml")},
        {"a directory", PathOf("folder")},
        {"a directory with a slash", PathOf("folder/")},
        {"a file as folder", "/dev/null/r.xml"},
        {"full device", "/dev/full"},  // opens fine, fails on the first write out
        {"empty path", ""},
    };
    // Compared again after each failure, so that a temporary file left beside the target is
    // noticed, whatever its name.
    const std::set<std::string> entries = FolderEntries(m_dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The tree size is noted per case, after earlier failures, so leftovers cannot build up
        // unseen from one failed write to the next.
        const auto before = DocumentNodes();
        EXPECT_EQ(AppStatusFailed, m_report->Write(c.path));
        EXPECT_EQ(before, DocumentNodes());
        // The rows taken back must not leave their first row's width behind.
        EXPECT_FALSE(m_report->FindTable("Resources")->IsColumnsFixed());
        EXPECT_FALSE(m_report->FindTable("GeneralInfo")->IsColumnsFixed());
        EXPECT_EQ(entries, FolderEntries(m_dir));
        EXPECT_TRUE(FolderEntries(PathOf("folder")).empty());
    }
    // The counts survived, and a later write emits them once.
    ASSERT_EQ(AppStatusOk, m_report->Write(PathOf("r.xml")));
    CParsedFile parsed(PathOf("r.xml"));
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    // Exactly one set is expected after six failed attempts. Rows left over from any of them would
    // appear here as duplicates.
    EXPECT_EQ(ExpectedTallyRows(), RowsOf(FindPath(parsed.Root(), {"Info", "Resources"})));
    EXPECT_EQ(1u, RowsOf(FindPath(parsed.Root(), {"Info", "GeneralInfo"})).size());
}

TEST_F(CXMLReportTest, CharacterXMLCannotHoldFailsTheWrite)
{
    // Such a character is taken when the report is built and found when it
    // is written: the write fails as a write to a bad path does.
    BuildTalliedReport();
    // Character 7 is outside the range XML 1.0 allows, even when written as a reference. It is
    // added before the node count is taken, so the failed write must remove its own rows and keep
    // this item.
    ASSERT_EQ(AppStatusOk, m_report->AddDataItems("Info", {"Note"}, {"bell \x07"}));
    const std::string path = PathOf("keep.xml");
    WriteFile(path, "old content\n");
    const auto before = DocumentNodes();
    EXPECT_EQ(AppStatusFailed, m_report->Write(path));
    EXPECT_EQ(before, DocumentNodes());
    EXPECT_FALSE(m_report->FindTable("Resources")->IsColumnsFixed());
    EXPECT_FALSE(m_report->FindTable("GeneralInfo")->IsColumnsFixed());
    EXPECT_EQ("old content\n", ReadFile(path));
    // The old file must be the only entry: neither a partly written report nor a temporary file
    // may stay next to it.
    EXPECT_EQ(std::set<std::string>{"keep.xml"}, FolderEntries(m_dir));
    EXPECT_EQ(3u, m_report->GetTallies().size());
}

TEST_F(CXMLReportTest, FailedWriteKeepsExistingFile)
{
    BuildTalliedReport();
    const std::string path = PathOf("keep.xml");
    WriteFile(path, "old content\n");
    const auto before = DocumentNodes();
    TAppStatus status;
    {
        // The limit applies to the whole process, so the block holds little more than the write.
        // The checks run after the guard has lifted it, and their own output is not cut short.
        CFileSizeLimit limit(64);  // the report is far longer
        ASSERT_TRUE(limit.IsSet());
        status = m_report->Write(path);
    }
    EXPECT_EQ(AppStatusFailed, status);
    EXPECT_EQ(before, DocumentNodes());
    EXPECT_EQ("old content\n", ReadFile(path));
    EXPECT_EQ(std::set<std::string>{"keep.xml"}, FolderEntries(m_dir));  // temporary file gone
}

// The target exists beforehand, so this covers replacing a file: afterwards the folder must list
// the one name and hold a report that parses.
TEST_F(CXMLReportTest, SuccessLeavesOnlyTheFile)
{
    BuildTalliedReport();
    WriteFile(PathOf("r.xml"), "old");
    ASSERT_EQ(AppStatusOk, m_report->Write(PathOf("r.xml")));
    EXPECT_EQ(std::set<std::string>{"r.xml"}, FolderEntries(m_dir));
    CParsedFile parsed(PathOf("r.xml"));
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
}

TEST_F(CXMLReportTest, ReplacementKeepsPermissionBits)
{
    const mode_t modes[] = {0600, 0640, 0604, 0755, 0444};
    for (mode_t mode : modes) {
        SCOPED_TRACE(mode);
        // Only root may write a file without write permission; anyone else
        // is refused it, as the file writer tests show.
        if ((mode & S_IWUSR) == 0 && geteuid() != 0)
            continue;
        // The mode is written in decimal here, so 0600 gives "m384.xml". Each mode has its own
        // file and cannot inherit bits from the case before.
        const std::string path = PathOf("m" + std::to_string(mode) + ".xml");
        WriteFile(path, "old");
        // Set explicitly after the file is made, since the bits of a newly created file are cut
        // down by the umask.
        ASSERT_EQ(0, chmod(path.c_str(), mode));
        ASSERT_EQ(AppStatusOk, m_report->Write(path));
        EXPECT_EQ(mode, ModeOf(path));
        // Without this check, a write that never touched the file would also pass the comparison
        // of the modes.
        EXPECT_NE("old", ReadFile(path));
    }
}

TEST_F(CXMLReportTest, NewFileFollowsUmask)
{
    // A temporary file starts at 0600; the new report must not keep that.
    const mode_t saved = umask(027);
    const TAppStatus status = m_report->Write(PathOf("new.xml"));
    // Restored before any assertion, because a failing ASSERT leaves the test at once and the
    // changed umask would carry over to later tests.
    umask(saved);
    ASSERT_EQ(AppStatusOk, status);
    // A new file normally asks for 0666; taking away the bits of 027 leaves 0640.
    EXPECT_EQ(static_cast<mode_t>(0640), ModeOf(PathOf("new.xml")));
}

TEST_F(CXMLReportTest, WriteThroughSymbolicLink)
{
    ASSERT_EQ(0, mkdir(PathOf("real").c_str(), 0755));
    const std::string real = PathOf("real/report.xml");
    WriteFile(real, "old");
    ASSERT_EQ(0, chmod(real.c_str(), 0640));
    const std::string link = PathOf("link.xml");
    // The link's text resolves from the folder the link is in, so the target is found only if the
    // writer does not resolve it from the current directory.
    ASSERT_EQ(0, symlink("real/report.xml", link.c_str()));  // relative to the link's folder

    ASSERT_EQ(AppStatusOk, m_report->Write(link));

    struct stat st {};
    // lstat looks at the link itself, where stat would follow it and report a regular file in
    // either case.
    ASSERT_EQ(0, lstat(link.c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
    EXPECT_EQ("real/report.xml", fs::read_symlink(link).string());
    // The mode must be that of the file behind the link, which was set to 0640 above.
    EXPECT_EQ(static_cast<mode_t>(0640), ModeOf(real));
    CParsedFile parsed(real);
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    EXPECT_EQ("Report", NameOf(parsed.Root()));
    // Both folders are listed, as a temporary file could be left beside the link or beside the
    // real file.
    EXPECT_EQ((std::set<std::string>{"link.xml", "real"}), FolderEntries(m_dir));
    EXPECT_EQ(std::set<std::string>{"report.xml"}, FolderEntries(PathOf("real")));
}

TEST_F(CXMLReportTest, WriteThroughDanglingSymbolicLink)
{
    // The link names a file not yet there: writing creates that file, as
    // opening the path for writing would, and the link stays a link.
    const std::string link = PathOf("link.xml");
    ASSERT_EQ(0, symlink("target.xml", link.c_str()));

    ASSERT_EQ(AppStatusOk, m_report->Write(link));

    struct stat st {};
    ASSERT_EQ(0, lstat(link.c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
    // The report is looked for in the link's own folder, where the relative name "target.xml"
    // points.
    CParsedFile parsed(PathOf("target.xml"));
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
}
