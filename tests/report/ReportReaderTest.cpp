// The report reader: what each element of a file becomes, which tally rows
// give the tally state, and where a foreign file is refused.
#include "report/ReportReader.h"

#include "report/CXMLReportTable.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kColumns[][5] = {"DFF", "MUL", "ADD", "AND", "OR", "EQEQ",
                            "NE",  "GT",  "LT",  "GTE", "LTE", "SUB"};

/// A tally row as the writer writes it: MUL holds mul, every other column 0.
std::string TallyRow(const std::string& row, const std::string& name, int mul)
{
    std::string text = "<" + row + "><NAME>" + name + "</NAME>";
    for (const char* column : kColumns)
        text += std::string("<") + column + ">" + (std::string(column) == "MUL" ? std::to_string(mul) : "0")
                + "</" + column + ">";
    return text + "</" + row + ">";
}

std::string Resource(const std::string& name, int mul) { return TallyRow("RESOURCE", name, mul); }
std::string Totals(int mul) { return TallyRow("TOTALS", "TOTAL", mul); }

/// The row with its DFF and MUL elements in each other's place.
std::string Swapped(std::string row)
{
    const std::size_t dff = row.find("<DFF>");
    const std::size_t mul = row.find("<MUL>");
    const std::size_t add = row.find("<ADD>");
    return row.substr(0, dff) + row.substr(mul, add - mul) + row.substr(dff, mul - dff)
           + row.substr(add);
}

class ReportReaderTest : public testing::Test {
protected:
    CReportReadOutcome Read(const std::string& xml)
    {
        return ReadReportFile(m_files.Write(xml), std::string());
    }

    /// The entities read back and their MUL counts, "" when not tallied.
    std::string Tallies(const std::string& tableRows)
    {
        CReportReadOutcome outcome = Read("<r><S><T>" + tableRows + "</T></S></r>");
        EXPECT_NE(nullptr, outcome.report);
        if (outcome.report == nullptr || !outcome.report->IsTallied())
            return "";
        std::string text;
        for (const auto& [entity, tally] : outcome.report->GetTallies())
            text += entity + "=" + std::to_string(tally.Get(1)) + " ";
        return text.empty() ? "(none)" : text;
    }

    testhost::CTestFiles m_files{"report_reader_", ".xml"};
};

}  // namespace

TEST_F(ReportReaderTest, LastTallySet) {
    const struct { std::string rows; const char* tallies; } cases[] = {
        {Resource("a", 1) + Resource("b", 2) + Totals(3), "a=1 b=2 "},
        {Totals(0), "(none)"},  // tallied, nothing recognised
        // An earlier write's set ends at its TOTALS: only the last set counts.
        {Resource("a", 1) + Totals(1) + Resource("a", 4) + Resource("b", 1) + Totals(5), "a=4 b=1 "},
        // Rows a script added before the set: the longest run whose sums fit.
        {Resource("x", 9) + Resource("y", 2) + Totals(2), "y=2 "},
        // Names out of order start a new run: one write's rows ascend.
        {Resource("b", 1) + Resource("a", 2) + Totals(2), "a=2 "},
        {Resource("a", 1) + Totals(1) + Resource("b", 1), ""},  // no TOTALS last
        {Resource("a", 1) + Totals(2), ""},                     // sums differ
        {Resource("a", 1) + TallyRow("TOTALS", "ALL", 1), ""},  // NAME must be TOTAL
        // Columns out of order: no tally row, so the set is the TOTALS alone.
        {Swapped(Resource("a", 1)) + Totals(0), "(none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(c.tallies, Tallies(c.rows));
    }
}

TEST_F(ReportReaderTest, CountsInTheWritersFormOnly) {
    const struct { const char* count; bool read; } cases[] = {
        {"0", true}, {"-3", true}, {"9223372036854775807", true}, {"-9223372036854775808", true},
        {"007", false}, {"-0", false}, {"+1", false}, {" 1", false}, {"", false},
        {"9223372036854775808", false},  // beyond 64 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        std::string row = Resource("a", 0);
        row.replace(row.find("<DFF>0") + 5, 1, c.count);
        std::string totals = Totals(0);
        totals.replace(totals.find("<DFF>0") + 5, 1, c.count);
        EXPECT_EQ(c.read ? "a=0 " : "", Tallies(row + totals));
    }
}

TEST_F(ReportReaderTest, ElementsByDepth) {
    CReportReadOutcome outcome =
        Read("<run a='1'>\n  <S>\n    <T/>\n    <k></k>\n    <U>\n      <row><x>1</x><y/></row>\n"
             "    </U>\n  </S>\n  <S/>\n</run>");
    ASSERT_NE(nullptr, outcome.report);
    const CXMLReport& report = *outcome.report;
    EXPECT_EQ("run", report.GetName());
    ASSERT_NE(nullptr, report.FindTable("T"));
    EXPECT_FALSE(report.FindTable("T")->IsColumnsFixed());
    EXPECT_EQ(nullptr, report.FindTable("k"));  // a data item
    ASSERT_NE(nullptr, report.FindTable("U"));
    EXPECT_EQ(2, report.FindTable("U")->GetColumnCount());
    // The newest section of a name is the last in the file: the empty one.
    EXPECT_EQ(CReportTree::kNoNode,
              report.GetTree().GetFirstChild(report.FindSection("S")));
    EXPECT_FALSE(report.IsTallied());
}

TEST_F(ReportReaderTest, ForeignPlaces) {
    const struct { const char* xml; std::uint64_t line, column; } cases[] = {
        {"<r>x<S/></r>", 1, 1},
        {"<r><S>\n <T><a><k>1</k></a>\n <b/></T></S></r>", 3, 2},  // width 0 after 1
        {"<r><S><T><a><k><z/></k></a></T></S></r>", 1, 16},
        {"<r><S><T z='1'/></S></r>", 1, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        CReportReadOutcome outcome = Read(c.xml);
        EXPECT_EQ(nullptr, outcome.report);
        EXPECT_EQ(CReportReadOutcome::TFailure::Foreign, outcome.failure);
        EXPECT_EQ(c.line, outcome.line);
        EXPECT_EQ(c.column, outcome.column);
        ASSERT_EQ(1u, outcome.messages.size());
    }
}

TEST_F(ReportReaderTest, MissingFile) {
    CReportReadOutcome outcome = ReadReportFile(testing::TempDir() + "no_such_report.xml", "");
    EXPECT_EQ(CReportReadOutcome::TFailure::NoFile, outcome.failure);
    EXPECT_FALSE(outcome.parserSent);
}
