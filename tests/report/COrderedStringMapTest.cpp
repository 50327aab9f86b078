// The insertion-ordered text dictionary behind the resource name table.
#include "report/COrderedStringMap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<COrderedStringMap::Entry> Entries(const COrderedStringMap& map)
{
    return std::vector<COrderedStringMap::Entry>(map.begin(), map.end());
}

}  // namespace

TEST(COrderedStringMapTest, KeepsInsertionOrder)
{
    // Keys added out of sorted and out of hash order: only insertion order may show.
    const std::vector<COrderedStringMap::Entry> added = {
        {"zeta", "1"}, {"alpha", "2"}, {"Mid", "3"}, {"", "4"}, {"beta", "5"},
    };
    COrderedStringMap map;
    for (const auto& entry : added)
        map.Add(entry.first, entry.second);
    EXPECT_EQ(added.size(), map.size());
    EXPECT_EQ(added, Entries(map));
}

TEST(COrderedStringMapTest, Lookup)
{
    COrderedStringMap map;
    map.Add("key", "value");
    map.Add("Key", "other");
    map.Add("", "empty key");

    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"key", "value"},
        {"Key", "other"},    // case makes a different key
        {"", "empty key"},   // the empty text is an ordinary key
        {"KEY", ""},         // absent: no case folding
        {"ke", ""},          // absent: a prefix is no match
        {"key ", ""},        // absent: trailing blank
        {"value", ""},       // absent: values are not keys
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.expected, map.Lookup(c.key));
    }
}

TEST(COrderedStringMapTest, LookupInEmptyMap)
{
    const COrderedStringMap map;
    EXPECT_EQ("", map.Lookup("anything"));
    EXPECT_EQ("", map.Lookup(""));
    EXPECT_EQ(0u, map.size());
    EXPECT_TRUE(map.begin() == map.end());
}

TEST(COrderedStringMapTest, DuplicateKeys)
{
    COrderedStringMap map;
    map.Add("a", "first");
    map.Add("b", "between");
    map.Add("a", "second");

    // Lookup keeps the first value; iteration still visits both entries.
    EXPECT_EQ("first", map.Lookup("a"));
    EXPECT_EQ("between", map.Lookup("b"));
    const std::vector<COrderedStringMap::Entry> expected = {
        {"a", "first"}, {"b", "between"}, {"a", "second"},
    };
    EXPECT_EQ(expected, Entries(map));
}

TEST(COrderedStringMapTest, CopyIsIndependent)
{
    // The resource table is built once and returned by value: the copy's
    // index must point into its own entries.
    COrderedStringMap original;
    original.Add("k", "v");
    COrderedStringMap copy = original;
    copy.Add("n", "w");
    original = COrderedStringMap();
    EXPECT_EQ("v", copy.Lookup("k"));
    EXPECT_EQ("w", copy.Lookup("n"));
    EXPECT_EQ("", original.Lookup("k"));
}
