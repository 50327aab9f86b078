// The resource name table, resolution of counted resource texts, and the
// counts of one entity.
#include "report/EntityTally.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kCanonical[] = {"DFF", "MUL", "ADD", "AND", "OR",  "EQEQ",
                                  "NE",  "GT",  "LT",  "GTE", "LTE", "SUB"};

}  // namespace

TEST(EntityTallyTest, ResourceNameTable)
{
    // The order here is the order of the written columns.
    const std::vector<COrderedStringMap::Entry> expected = {
        {"DFF", "DFF"}, {"*", "MUL"},   {"+", "ADD"}, {"&", "AND"},   {"|", "OR"},
        {"==", "EQEQ"}, {"!=", "NE"},   {">", "GT"},  {"<", "LT"},    {">=", "GTE"},
        {"<=", "LTE"},  {"-", "SUB"},
    };
    const COrderedStringMap names = MakeResourceNames();
    EXPECT_EQ(expected, std::vector<COrderedStringMap::Entry>(names.begin(), names.end()));
}

TEST(EntityTallyTest, ResolveEveryKey)
{
    const COrderedStringMap names = MakeResourceNames();
    for (const auto& [key, canonical] : names) {
        SCOPED_TRACE(key);
        EXPECT_EQ(canonical, ResolveResource(names, key));
    }
}

TEST(EntityTallyTest, ResolveResource)
{
    const struct {
        const char* resource;
        const char* canonical;  // "" for refused
    } cases[] = {
        {"*", "MUL"},
        {"mult", "MUL"},
        {"mult_unsigned", "MUL"},  // "mult" at the start
        {"umultiply", "MUL"},      // in the middle
        {"signed_mult", "MUL"},    // at the end
        {"GT", "GT"},              // the one canonical name turned into its key
        {">", "GT"},
        {"<", "LT"},
        {"DFF", "DFF"},            // key and canonical name coincide
        {">=", "GTE"},             // not taken for ">" by its first character
        {"MUL", ""},               // canonical names are not keys
        {"Mult", ""},              // "mult" matches in exact case only
        {"MULT", ""},
        {"mul", ""},               // a part of "mult" is not enough
        {"LT", ""},                // only "GT" is rewritten
        {"GTE", ""},               // the rewrite is for the exact text "GT"
        {"gt", ""},
        {" GT", ""},
        {"GT ", ""},
        {"**", ""},                // keys match whole, not by prefix
        {"=", ""},
        {"dff", ""},
        {"", ""},                  // the empty text is not a key
    };
    const COrderedStringMap names = MakeResourceNames();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resource);
        EXPECT_EQ(c.canonical, ResolveResource(names, c.resource));
    }
}

TEST(EntityTallyTest, CanonicalNamesAreRefused)
{
    // Only DFF (its own key) and GT (rewritten to ">") resolve by name.
    const COrderedStringMap names = MakeResourceNames();
    for (const char* canonical : kCanonical) {
        SCOPED_TRACE(canonical);
        const std::string name = canonical;
        const bool accepted = name == "DFF" || name == "GT";
        EXPECT_EQ(accepted ? name : std::string(), ResolveResource(names, name));
    }
}

TEST(EntityTallyTest, ColumnNames)
{
    for (std::size_t column = 0; column < EntityTally::kColumns; ++column) {
        SCOPED_TRACE(column);
        EXPECT_STREQ(kCanonical[column], EntityTally::ColumnName(column));
    }
    EXPECT_STREQ("", EntityTally::ColumnName(EntityTally::kColumns));  // one past the last
}

TEST(EntityTallyTest, NewTallyIsZero)
{
    const EntityTally tally;
    for (std::size_t column = 0; column < EntityTally::kColumns; ++column)
        EXPECT_EQ(0, tally.Get(column)) << column;
}

TEST(EntityTallyTest, AddGoesToItsOwnColumn)
{
    for (std::size_t column = 0; column < EntityTally::kColumns; ++column) {
        SCOPED_TRACE(kCanonical[column]);
        EntityTally tally;
        EXPECT_TRUE(tally.Add(kCanonical[column], 5));
        EXPECT_TRUE(tally.Add(kCanonical[column], -2));
        for (std::size_t other = 0; other < EntityTally::kColumns; ++other)
            EXPECT_EQ(other == column ? 3 : 0, tally.Get(other)) << kCanonical[other];
    }
}

TEST(EntityTallyTest, AddRefusesUnknownName)
{
    const char* const unknown[] = {
        "*",     // a key, not a column
        ">",
        "mult",  // resolves to MUL, but is no column name itself
        "dff",   // case matters
        "",
        "TOTAL",
    };
    for (const char* name : unknown) {
        SCOPED_TRACE(name);
        EntityTally tally;
        EXPECT_FALSE(tally.Add(name, 7));
        for (std::size_t column = 0; column < EntityTally::kColumns; ++column)
            EXPECT_EQ(0, tally.Get(column)) << kCanonical[column];
    }
}

TEST(EntityTallyTest, Accumulates64Bit)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        const char* what;
        std::vector<std::int64_t> counts;
        std::int64_t sum;
    } cases[] = {
        {"INT32_MAX twice", {kMax, kMax}, 2 * kMax},  // past 32 bits upwards
        {"INT32_MIN twice", {kMin, kMin}, 2 * kMin},  // past 32 bits downwards
        {"INT32_MIN once", {kMin}, kMin},
        {"up and back", {kMax, kMax, -kMax}, kMax},
        {"to negative", {3, -10}, -7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EntityTally tally;
        for (std::int64_t count : c.counts)
            ASSERT_TRUE(tally.Add("MUL", count));
        EXPECT_EQ(c.sum, tally.Get(1));
    }
}
