// A report table on a real DOM: the column count its first row fixes, the
// layout of a row, and refused names.
#include "report/CXMLReportTable.h"

#include "report/CXMLReport.h"
#include "report/CXMLReportStore.h"
#include "tests/report/ReportInspection.h"

#include <xercesc/dom/DOM.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

using namespace xercesc;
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
    }

    static std::vector<std::string> Texts(std::size_t n, const char* prefix)
    {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < n; ++i)
            texts.push_back(prefix + std::to_string(i));
        return texts;
    }

    TAppStatus AddRowOfWidth(std::size_t width)
    {
        return m_table->AddRow("R", Texts(width, "k"), Texts(width, "v"));
    }

    CXMLReportStore m_store;
    CXMLReportTable* m_table = nullptr;
};

TEST_F(CXMLReportTableTest, NewTableHasNoColumns)
{
    EXPECT_FALSE(m_table->IsColumnsFixed());
    EXPECT_EQ(0, m_table->GetColumnCount());
    EXPECT_EQ("T", NameOf(m_table->GetElement()));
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
        EXPECT_EQ(s.rows, ChildElements(m_table->GetElement()).size());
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
        EXPECT_EQ(s.rows, ChildElements(m_table->GetElement()).size());
        EXPECT_TRUE(m_table->IsColumnsFixed());
        EXPECT_EQ(0, m_table->GetColumnCount());
    }
    // An empty row is still an element named with the row name.
    const DOMElement* first = ChildElements(m_table->GetElement()).front();
    EXPECT_EQ("R", NameOf(first));
    EXPECT_EQ(nullptr, first->getFirstChild());
}

TEST_F(CXMLReportTableTest, RowLayout)
{
    DOMElement* added = nullptr;
    ASSERT_EQ(AppStatusOk,
              m_table->AddRow("Row", {"b", "a", "b"}, {"2", "1 & <3>", "M\xC3\xBCller"}, &added));
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(added, m_table->GetElement()->getLastChild());
    // Keys keep list order, a repeated key gives a second element, texts are exact.
    const Row expected{"Row", {{"b", "2"}, {"a", "1 & <3>"}, {"b", "M\xC3\xBCller"}}};
    EXPECT_EQ(std::vector<Row>{expected}, RowsOf(m_table->GetElement()));
    // Each item holds one text node, not parsed markup.
    for (const DOMElement* item : ChildElements(added)) {
        ASSERT_NE(nullptr, item->getFirstChild());
        EXPECT_EQ(DOMNode::TEXT_NODE, item->getFirstChild()->getNodeType());
        EXPECT_EQ(item->getFirstChild(), item->getLastChild());
    }
    EXPECT_EQ(u"M\u00FCller",
              std::u16string(ChildElements(added)[2]->getTextContent()));  // UTF-8 read as UTF-8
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
        const std::size_t before = CountNodes(m_table->GetElement());
        EXPECT_EQ(AppStatusFailed, m_table->AddRow(c.rowName, c.keys, {"1", "2"}));
        EXPECT_EQ(before, CountNodes(m_table->GetElement()));
        // A refused first row must not have fixed the column count.
        EXPECT_FALSE(m_table->IsColumnsFixed());
        EXPECT_EQ(0, m_table->GetColumnCount());
    }
    // So a row of another width can still be the first.
    EXPECT_EQ(AppStatusOk, AddRowOfWidth(1));
    EXPECT_EQ(1, m_table->GetColumnCount());

    // Once fixed, a refused row changes neither the rows nor the count.
    const std::size_t before = CountNodes(m_table->GetElement());
    EXPECT_EQ(AppStatusFailed, m_table->AddRow("R", {"9x"}, {"v"}));
    EXPECT_EQ(before, CountNodes(m_table->GetElement()));
    EXPECT_EQ(1, m_table->GetColumnCount());
}

TEST_F(CXMLReportTableTest, NonAsciiNamesAccepted)
{
    DOMElement* added = nullptr;
    ASSERT_EQ(AppStatusOk, m_table->AddRow("Gr\xC3\xB6\xC3\x9F" "e", {"\xC3\x84rger"}, {"1"}, &added));
    EXPECT_EQ(u"Gr\u00F6\u00DFe", std::u16string(added->getNodeName()));
    EXPECT_EQ(u"\u00C4rger", std::u16string(ChildElements(added)[0]->getNodeName()));
}
