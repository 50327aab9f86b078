// The report store: creating, finding, cleaning and deleting reports by name.
#include "report/CXMLReportStore.h"

#include "report/CXMLReport.h"
#include "tests/report/ReportInspection.h"

#include <gtest/gtest.h>

using namespace reporttest;

// Drives a CXMLReportStore through its life by name, checking each returned status against what
// Find and Size then show. Each test builds its own store, so no report carries over. The first
// Create starts a store, and from then on Clean and Delete fail for a name that is not held.
// Reports are reached through the pointer Find returns, which is looked up again after a call that
// replaces or removes the report.
TEST(CXMLReportStoreTest, CleanBeforeStartDoesNothing)
{
    CXMLReportStore store;
    EXPECT_EQ(AppStatusOk, store.Clean("never"));
    EXPECT_FALSE(store.IsStarted());
    EXPECT_EQ(0u, store.Size());

    ASSERT_EQ(AppStatusOk, store.Create("r"));
    EXPECT_TRUE(store.IsStarted());
    EXPECT_EQ(AppStatusFailed, store.Clean("never"));  // started: a missing name now fails
    // Clean removes the report instead of emptying it: Find then gives null, and a second Clean
    // fails as for a name never created.
    EXPECT_EQ(AppStatusOk, store.Clean("r"));
    EXPECT_EQ(nullptr, store.Find("r"));
    EXPECT_EQ(AppStatusFailed, store.Clean("r"));
}

TEST(CXMLReportStoreTest, CreateMakesAnEmptyDocument)
{
    CXMLReportStore store;
    ASSERT_EQ(AppStatusOk, store.Create("My-Report.1"));
    CXMLReport* report = store.Find("My-Report.1");
    // The pointer is dereferenced below, so a null must end the test here.
    ASSERT_NE(nullptr, report);
    const CReportTree& tree = report->GetTree();
    EXPECT_EQ("My-Report.1", NameOf(RootOf(tree)));
    EXPECT_EQ(1u, tree.GetNodeCount());  // the document element alone
    EXPECT_FALSE(tree.HoldsText(CReportTree::kRoot));
    EXPECT_EQ(CReportTree::kNoNode, tree.GetFirstChild(CReportTree::kRoot));
    EXPECT_TRUE(tree.GetRootAttributes().empty());
    EXPECT_FALSE(report->IsTallied());
    EXPECT_EQ(nullptr, report->GetTallyTable());
}

// The first report gets a section, a table and tally settings so that anything carried over into
// its replacement would show in the checks at the end.
TEST(CXMLReportStoreTest, CreateReplaces)
{
    CXMLReportStore store;
    ASSERT_EQ(AppStatusOk, store.Create("r"));
    CXMLReport* first = store.Find("r");
    ASSERT_EQ(AppStatusOk, first->AddSection("S"));
    ASSERT_EQ(AppStatusOk, first->AddTable("S", "T"));
    first->SetTallyTable("T");
    first->Increment("e", "*", 1);

    // Creating an existing name succeeds and the size stays at one. The pointer in first is not
    // used past this call; the new report has to be fetched with Find.
    ASSERT_EQ(AppStatusOk, store.Create("r"));
    EXPECT_EQ(1u, store.Size());
    CXMLReport* second = store.Find("r");
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(1u, second->GetTree().GetNodeCount());
    EXPECT_EQ(CReportTree::kNoNode, second->FindSection("S"));
    EXPECT_EQ(nullptr, second->FindTable("T"));
    EXPECT_EQ(nullptr, second->GetTallyTable());
    EXPECT_FALSE(second->IsTallied());
    EXPECT_TRUE(second->GetTallies().empty());
}

TEST(CXMLReportStoreTest, NamesAreExactBytes)
{
    CXMLReportStore store;
    const char* const names[] = {"report", "Report", "REPORT", "r\xC3\xA9port"};
    for (const char* name : names)
        ASSERT_EQ(AppStatusOk, store.Create(name)) << name;
    EXPECT_EQ(4u, store.Size());
    for (const char* name : names) {
        SCOPED_TRACE(name);
        CXMLReport* report = store.Find(name);
        ASSERT_NE(nullptr, report);
        EXPECT_EQ(name, NameOf(RootOf(report->GetTree())));
    }
    // Near misses of the stored names: another case, a blank at either end, a missing last letter,
    // and an accented letter in upper case, which differs from the stored one in a single byte (89
    // for A9).
    const char* const absent[] = {"reporT", "report ", " report", "repor", "r\xC3\x89port"};
    for (const char* name : absent)
        EXPECT_EQ(nullptr, store.Find(name)) << name;
    EXPECT_EQ(4u, store.Size());  // a lookup adds no entry
}

// Two names differing only in case are two reports: the size goes from two to one when "a" is
// deleted, and the failed deletes before and after change nothing.
TEST(CXMLReportStoreTest, Delete)
{
    CXMLReportStore store;
    ASSERT_EQ(AppStatusOk, store.Create("a"));
    ASSERT_EQ(AppStatusOk, store.Create("A"));
    EXPECT_EQ(AppStatusFailed, store.Delete("nosuch"));
    EXPECT_EQ(AppStatusOk, store.Delete("a"));
    EXPECT_EQ(nullptr, store.Find("a"));
    EXPECT_NE(nullptr, store.Find("A"));  // its case twin stays
    EXPECT_EQ(AppStatusFailed, store.Delete("a"));
    EXPECT_EQ(1u, store.Size());
}

TEST(CXMLReportStoreTest, DeleteAll)
{
    CXMLReportStore store;
    const char* const names[] = {"one", "two", "three"};
    for (const char* name : names)
        ASSERT_EQ(AppStatusOk, store.Create(name));
    EXPECT_EQ(AppStatusOk, store.DeleteAll());
    EXPECT_EQ(0u, store.Size());
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(nullptr, store.Find(name));
        EXPECT_EQ(AppStatusFailed, store.Delete(name));
        // Clean fails here, whereas it succeeds on a store that was never started, so DeleteAll
        // empties the store without returning it to that first state.
        EXPECT_EQ(AppStatusFailed, store.Clean(name));
    }
    // The store stays usable.
    EXPECT_EQ(AppStatusOk, store.Create("one"));
    EXPECT_NE(nullptr, store.Find("one"));
}

TEST(CXMLReportStoreTest, RefusedNameAddsNothing)
{
    CXMLReportStore store;
    ASSERT_EQ(AppStatusOk, store.Create("kept"));
    // The bytes C0 80 contain no zero byte, so that name reaches Create whole instead of ending
    // early as a C string.
    const char* const bad[] = {
        "",          // no name at all
        "1st",       // starts with a digit
        "a b",       // blank inside
        "<r>",       // markup characters
        "a\xC0\x80", // Tcl's NUL turns into U+0000, no name character
        "a:b",       // a prefix, with no namespace to bind it to
        ":a",        // no name holds a colon
        "a:",
        "\xC2\xB5s", // U+00B5 is no name start character
    };
    for (const char* name : bad) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AppStatusFailed, store.Create(name));
        // Checked after each name, so the row that wrongly added an entry is the one reported; the
        // one report counted is "kept".
        EXPECT_EQ(1u, store.Size());
        EXPECT_EQ(nullptr, store.Find(name));
    }
    EXPECT_NE(nullptr, store.Find("kept"));
}
