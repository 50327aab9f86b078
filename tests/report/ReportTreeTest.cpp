// The report tree: names kept once in the form they are written, texts kept
// whole across chunks, take-back to a mark, and the document element's
// attributes in written order.
#include "report/ReportTree.h"

#include "tests/report/ReportInspection.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

using namespace reporttest;

TEST(ReportTreeTest, NamesKeptOnceInWrittenForm)
{
    CReportTree tree("r");
    const struct {
        const char* name;
        const char* written;  // null: refused
    } cases[] = {
        {"Row", "Row"},
        {"a:b", nullptr},            // a colon nowhere: namespace-aware readers refuse it
        {":a", nullptr},
        {"xmlns:a", nullptr},
        {"M\xC3\xBC" "ller", "M\xC3\xBC" "ller"},
        {"\xC0", "\xC3\x80"},        // a lone byte is the character of its value, U+00C0
        {"x\xFF", "x\xC3\xBF"},
        {"x\xC3", "x\xC3\x83"},      // a lead byte with nothing after it
        {"x\xE0\x80\x80", nullptr},  // no overlong form: U+00E0 then U+0080, no name character
        {"1st", nullptr},
        {"", nullptr},
        {"a\xC0\x80", nullptr},      // Tcl's U+0000
        {"a\xED\xA0\x80", nullptr},  // a surrogate half in Tcl's form
        {"a\xF0\x90\x80\x80", nullptr},  // beyond the Basic Multilingual Plane
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CReportTree::NameId id = tree.Intern(c.name);
        if (c.written == nullptr) {
            EXPECT_EQ(CReportTree::kRefusedName, id);
            continue;
        }
        ASSERT_NE(CReportTree::kRefusedName, id);
        EXPECT_EQ(c.written, tree.GetNameText(id));
        EXPECT_EQ(id, tree.Intern(c.name));  // kept once
    }
    const std::size_t names = tree.GetNameCount();
    EXPECT_EQ(CReportTree::kRefusedName, tree.Intern("1st"));
    EXPECT_EQ(names, tree.GetNameCount());  // a refused name is not kept

    EXPECT_TRUE(CReportTree::IsRootName("r\xC3\xA9port"));
    EXPECT_FALSE(CReportTree::IsRootName("a:b"));
    EXPECT_FALSE(CReportTree::IsRootName(""));
}

TEST(ReportTreeTest, ManyDistinctNames)
{
    CReportTree tree("r");
    std::vector<CReportTree::NameId> ids;
    for (int i = 0; i < 100000; ++i)
        ids.push_back(tree.Intern("k" + std::to_string(i)));
    for (int i = 0; i < 100000; i += 997) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ids[i], tree.Intern("k" + std::to_string(i)));
        EXPECT_EQ("k" + std::to_string(i), tree.GetNameText(ids[i]));
    }
    EXPECT_EQ(100001u, tree.GetNameCount());  // and the document element's
}

TEST(ReportTreeTest, TextsKeptWholeAcrossChunks)
{
    CReportTree tree("r");
    const CReportTree::NameId k = tree.Intern("k");
    // Lengths around the prefix's byte boundaries and the chunk size, so
    // texts land at chunk ends and one is larger than a chunk.
    const std::size_t lengths[] = {0,      1,        127,      128,      16383,     16384,
                                   700000, 1 << 20,  (1 << 20) + 5, 3,  2000000, 1};
    std::vector<std::string> texts;
    std::vector<CReportTree::NodeId> nodes;
    for (std::size_t i = 0; i < std::size(lengths); ++i) {
        std::string text(lengths[i], static_cast<char>('a' + i));
        if (!text.empty())
            text.back() = '\0';  // the tree keeps bytes, not C strings
        texts.push_back(text);
        nodes.push_back(tree.AppendTextElement(CReportTree::kRoot, k, text));
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(lengths[i]);
        ASSERT_TRUE(tree.HoldsText(nodes[i]));
        EXPECT_TRUE(tree.GetText(nodes[i]) == texts[i]);
    }
    EXPECT_EQ(nodes, tree.GetChildren(CReportTree::kRoot));
}

TEST(ReportTreeTest, TakeBackToMark)
{
    CReportTree tree("r");
    const CReportTree::NameId s = tree.Intern("s");
    const CReportTree::NameId k = tree.Intern("k");
    const CReportTree::NodeId first = tree.AppendElement(CReportTree::kRoot, s);
    const CReportTree::NodeId second = tree.AppendElement(CReportTree::kRoot, s);
    tree.AppendTextElement(first, k, "kept");

    const struct {
        const char* what;
        CReportTree::NodeId parent;
        int items;
        std::size_t textSize;
    } cases[] = {
        {"into an empty element", second, 3, 5},
        {"after a child", first, 2, 5},
        {"nothing", first, 0, 5},
        {"across a chunk's end", second, 3, 600000},  // the second text starts a new chunk
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = Describe(RootOf(tree));
        const std::size_t nodes = tree.GetNodeCount();
        const std::size_t bytes = tree.GetTextBytes();
        const CReportTree::Mark mark = tree.MarkAt(c.parent);
        for (int i = 0; i < c.items; ++i)
            tree.AppendTextElement(c.parent, k, std::string(c.textSize, 'x'));
        tree.TakeBack(mark);
        EXPECT_EQ(before, Describe(RootOf(tree)));
        EXPECT_EQ(nodes, tree.GetNodeCount());
        EXPECT_EQ(bytes, tree.GetTextBytes());
        // The element takes children again where it left off.
        const CReportTree::NodeId added = tree.AppendTextElement(c.parent, k, "new");
        EXPECT_EQ(added, tree.GetLastChild(c.parent));
        EXPECT_EQ("new", tree.GetText(added));
        tree.TakeBack(mark);
    }
    EXPECT_EQ((std::vector<std::string>{"k"}), ChildNames({&tree, first}));
    EXPECT_TRUE(ChildNames({&tree, second}).empty());
}

TEST(ReportTreeTest, RootAttributesByName)
{
    CReportTree tree("r");
    const struct {
        const char* name;
        const char* value;
        bool accepted;
    } steps[] = {
        {"b", "1", true},  {"a", "2", true},    {"B", "3", true},  {"\xC3\xA9", "4", true},
        {"_", "5", true},  {":x", "6", false},  {"b", "7", true},  // replaces, in place
        {"a b", "8", false}, {"1", "9", false}, {"", "10", false},
        {"e", "", true},   // an empty value is a value
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.accepted, tree.SetRootAttribute(s.name, s.value));
    }
    std::vector<std::pair<std::string, std::string>> attributes;
    for (const CReportTree::Attribute& attribute : tree.GetRootAttributes())
        attributes.emplace_back(attribute.name, attribute.value);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"B", "3"}, {"_", "5"}, {"a", "2"}, {"b", "7"}, {"e", ""}, {"\xC3\xA9", "4"}};
    EXPECT_EQ(expected, attributes);
}
