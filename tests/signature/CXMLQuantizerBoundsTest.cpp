// WriteBounds: what a range operand narrows in a quantizer's bounds.
#include "signature/CXMLQuantizerBounds.h"

#include "values/CXMLIntegerType.h"

#include <gtest/gtest.h>

namespace {

TEST(CXMLQuantizerBoundsTest, WriteBounds) {
    const CXMLBoundsPair unset;
    const struct { const char* range; bool word; CXMLBoundsPair expected; } cases[] = {
        {"4:2:12", true, {4, 12}},
        {"4:2:12", false, {4, 12}},
        {"12:4", true, {4, 12}},       // bounds written backwards
        {"9,3,5,7", true, {3, 7}},     // a list gives its smallest and third smallest
        {"8,3", false, {3, 8}},        // no third value: the largest is the high bound
        {"8", true, {8, 8}},
        {"abc", true, unset},          // an invalid range narrows nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        CXMLQuantizerBounds bounds;
        WriteBounds(CXMLIntegerType(c.range), bounds, c.word);
        const CXMLBoundsPair& written = c.word ? bounds.word : bounds.fractional;
        const CXMLBoundsPair& untouched = c.word ? bounds.fractional : bounds.word;
        EXPECT_EQ(c.expected.low, written.low);
        EXPECT_EQ(c.expected.high, written.high);
        EXPECT_EQ(-1, untouched.low);
        EXPECT_EQ(-1, untouched.high);
    }
}

TEST(CXMLQuantizerBoundsTest, ClearedIntervalWritesNothing) {
    CXMLIntegerType interval("1:2:9");
    interval.Clear();
    CXMLQuantizerBounds bounds;
    WriteBounds(interval, bounds, true);
    EXPECT_EQ(-1, bounds.word.low);
    EXPECT_EQ(-1, bounds.word.high);
}

}  // namespace
