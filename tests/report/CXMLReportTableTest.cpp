// A report table in its report's tree: the column count its first row
// fixes, the layout of a row, and refused names.
#include "report/CXMLReportTable.h"

#include "report/CXMLReport.h"
#include "report/CXMLReportStore.h"
#include "report/ReportNodes.h"
#include "tests/report/ReportInspection.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

using namespace reporttest;

class CXMLReportTableTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(AppStatusOk, m_store.Create("Report"));
        CXMLReport* report = m_store.Find("Report");
        ASSERT_EQ(AppStatusOk, report->AddSection("S"));
        ASSERT_EQ(AppStatusOk, report->AddTable("S", "T"));
        m_table = report->FindTable("T");
        ASSERT_NE(nullptr, m_table);
        m_tree = &report->GetTree();
    }

    TreeNode Table() const { return {m_tree, m_table->GetElement()}; }

    static std::vector<std::string> Texts(std::size_t n, const char* prefix)
    {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < n; ++i)
            texts.push_back(prefix + std::to_string(i));
        return texts;
    }

    TAppStatus AddRowOfWidth(std::size_t width)
    {
        return m_table->AddRow("R", TextViews(Texts(width, "k")), TextViews(Texts(width, "v")));
    }

    CXMLReportStore m_store;
    CXMLReportTable* m_table = nullptr;
    const CReportTree* m_tree = nullptr;
};

TEST_F(CXMLReportTableTest, NewTableHasNoColumns)
{
    EXPECT_FALSE(m_table->IsColumnsFixed());
    EXPECT_EQ(0, m_table->GetColumnCount());
    EXPECT_EQ("T", NameOf(Table()));
}

TEST_F(CXMLReportTableTest, FirstRowFixesColumnCount)
{
    const struct {
        std::size_t width;
        TAppStatus status;
        std::size_t rows;  // rows in the table afterwards
    } steps[] = {
        {3, AppStatusOk, 1},
        {2, AppStatusFailed, 1},  // narrower than the first row
        {4, AppStatusFailed, 1},  // wider than the first row
        {0, AppStatusFailed, 1},
        {3, AppStatusOk, 2},
        {3, AppStatusOk, 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.width);
        EXPECT_EQ(s.status, AddRowOfWidth(s.width));
        EXPECT_EQ(s.rows, ChildElements(Table()).size());
        EXPECT_TRUE(m_table->IsColumnsFixed());
        EXPECT_EQ(3, m_table->GetColumnCount());
    }
}

TEST_F(CXMLReportTableTest, ZeroWidthFirstRowAcceptsOnlyEmptyRows)
{
    const struct {
        std::size_t width;
        TAppStatus status;
        std::size_t rows;
    } steps[] = {
        {0, AppStatusOk, 1},
        {1, AppStatusFailed, 1},  // the empty first row fixed zero columns
        {13, AppStatusFailed, 1},
        {0, AppStatusOk, 2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.width);
        EXPECT_EQ(s.status, AddRowOfWidth(s.width));
        EXPECT_EQ(s.rows, ChildElements(Table()).size());
        EXPECT_TRUE(m_table->IsColumnsFixed());
        EXPECT_EQ(0, m_table->GetColumnCount());
    }
    // An empty row is still an element named with the row name, with no text.
    const TreeNode first = ChildElements(Table()).front();
    EXPECT_EQ("R", NameOf(first));
    EXPECT_EQ(CReportTree::kNoNode, m_tree->GetFirstChild(first.id));
    EXPECT_FALSE(m_tree->HoldsText(first.id));
}

TEST_F(CXMLReportTableTest, RowLayout)
{
    ASSERT_EQ(AppStatusOk,
              m_table->AddRow("Row", {"b", "a", "b"}, {"2", "1 & <3>", "M\xC3\xBCller"}));
    ASSERT_EQ(1u, ChildElements(Table()).size());
    const TreeNode added = ChildElements(Table()).back();
    EXPECT_EQ(added.id, m_tree->GetLastChild(m_table->GetElement()));
    // Keys keep list order, a repeated key gives a second element, texts are exact.
    const Row expected{"Row", {{"b", "2"}, {"a", "1 & <3>"}, {"b", "M\xC3\xBCller"}}};
    EXPECT_EQ(std::vector<Row>{expected}, RowsOf(Table()));
    // The row is one node, its items a record: each holds its text, kept
    // as given, and no element.
    EXPECT_TRUE(m_tree->IsRow(added.id));
    EXPECT_EQ(CReportTree::kNoNode, m_tree->GetFirstChild(added.id));
    std::vector<std::pair<std::string, std::string>> items;
    m_tree->ForEachRowItem(added.id, [&](CReportTree::NameId key, std::string_view text) {
        items.emplace_back(m_tree->GetNameText(key), text);
    });
    EXPECT_EQ(expected.items, items);
}

TEST_F(CXMLReportTableTest, RowsOfTheSameKeysShareTheirList)
{
    const std::size_t nodes = m_tree->GetNodeCount();
    ASSERT_EQ(AppStatusOk, m_table->AddRow("R", {"a", "b"}, {"1", "2"}));
    ASSERT_EQ(AppStatusOk, m_table->AddRow("R", {"a", "b"}, {"3", "4"}));
    ASSERT_EQ(AppStatusOk, m_table->AddRow("R", {"b", "a"}, {"5", "6"}));
    ASSERT_EQ(AppStatusOk, m_table->AddRow("R", {"a", "b"}, {"7", "8"}));
    // One node a row, whatever its width.
    EXPECT_EQ(nodes + 4, m_tree->GetNodeCount());
    const std::vector<TreeNode> rows = ChildElements(Table());
    ASSERT_EQ(4u, rows.size());
    const CReportTree::KeySetId ab = m_tree->GetRowKeys(rows[0].id);
    EXPECT_EQ(ab, m_tree->GetRowKeys(rows[1].id));
    EXPECT_NE(ab, m_tree->GetRowKeys(rows[2].id));
    EXPECT_EQ(ab, m_tree->GetRowKeys(rows[3].id));  // the list before the last is found too
    EXPECT_EQ((std::vector<Row>{{"R", {{"a", "1"}, {"b", "2"}}}, {"R", {{"a", "3"}, {"b", "4"}}},
                                {"R", {{"b", "5"}, {"a", "6"}}}, {"R", {{"a", "7"}, {"b", "8"}}}}),
              RowsOf(Table()));
}

TEST_F(CXMLReportTableTest, RefusedNameLeavesTableUnchanged)
{
    const struct {
        const char* what;
        std::string rowName;
        std::vector<std::string> keys;
    } cases[] = {
        {"bad row name", "bad row", {"a", "b"}},
        {"bad last key", "R", {"a", "1b"}},   // the first key was already built
        {"bad first key", "R", {"", "b"}},
        {"Tcl NUL in key", "R", {"a", "b\xC0\x80"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = CountNodes(Table());
        const std::size_t held = m_tree->GetNodeCount();
        const std::size_t textBytes = m_tree->GetTextBytes();
        EXPECT_EQ(AppStatusFailed, m_table->AddRow(c.rowName, TextViews(c.keys), {"1", "2"}));
        EXPECT_EQ(before, CountNodes(Table()));
        // Taken back whole: no node and no text byte stays behind unreached.
        EXPECT_EQ(held, m_tree->GetNodeCount());
        EXPECT_EQ(textBytes, m_tree->GetTextBytes());
        // A refused first row must not have fixed the column count.
        EXPECT_FALSE(m_table->IsColumnsFixed());
        EXPECT_EQ(0, m_table->GetColumnCount());
    }
    // So a row of another width can still be the first.
    EXPECT_EQ(AppStatusOk, AddRowOfWidth(1));
    EXPECT_EQ(1, m_table->GetColumnCount());

    // Once fixed, a refused row changes neither the rows nor the count.
    const std::size_t before = CountNodes(Table());
    EXPECT_EQ(AppStatusFailed, m_table->AddRow("R", {"9x"}, {"v"}));
    EXPECT_EQ(before, CountNodes(Table()));
    // A row whose later key is refused leaves the earlier rows linked as they were.
    EXPECT_EQ(AppStatusOk, m_table->AddRow("R", {"k"}, {"w"}));
    EXPECT_EQ((std::vector<Row>{{"R", {{"k0", "v0"}}}, {"R", {{"k", "w"}}}}), RowsOf(Table()));
    EXPECT_EQ(1, m_table->GetColumnCount());
}

TEST_F(CXMLReportTableTest, NonAsciiNamesAccepted)
{
    ASSERT_EQ(AppStatusOk, m_table->AddRow("Gr\xC3\xB6\xC3\x9F" "e", {"\xC3\x84rger"}, {"1"}));
    const TreeNode added = ChildElements(Table()).back();
    EXPECT_EQ("Gr\xC3\xB6\xC3\x9F" "e", NameOf(added));
    EXPECT_EQ("\xC3\x84rger", NameOf(ChildElements(added)[0]));
}
