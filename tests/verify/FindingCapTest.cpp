// The bound on a file's findings: which are listed, and the last finding's words.
#include "verify/FindingCap.h"

#include <gtest/gtest.h>

TEST(CFindingCapTest, Lists)
{
    const struct {
        std::size_t count, before, bytes;
        bool listed;
    } cases[] = {
        {0, 0, 100, true},
        {9999, 0, 100, true},
        {10000, 0, 1, false},                       // the 10,001st
        {5, CFindingCap::kMaxTextBytes - 10, 10, true},  // up to the byte bound exactly
        {5, CFindingCap::kMaxTextBytes - 10, 11, false},
        {0, 0, CFindingCap::kMaxTextBytes + 1, false},  // one finding longer than the bound
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.before << " " << c.bytes);
        EXPECT_EQ(c.listed, CFindingCap::Lists(c.count, c.before, c.bytes));
    }
}

TEST(CFindingCapTest, SummaryCountsKindsInTheOrderTheyCame)
{
    CFindingCap one;
    one.LeaveOut(TFindingKind::KeyWithoutDash);
    EXPECT_EQ("1 more finding is not listed: 1 switch argument without \"-\".", one.Summary());

    CFindingCap many;
    many.LeaveOut(TFindingKind::Overlap, 4000);
    many.LeaveOut(TFindingKind::MissingAttribute);
    many.LeaveOut(TFindingKind::Overlap, 2);
    many.LeaveOut(TFindingKind::RepeatedString, 0);  // nothing: no kind
    EXPECT_EQ(4003u, many.GetLeftOut());
    EXPECT_EQ("4003 more findings are not listed: 4002 overlapping ranges, 1 missing attribute.",
              many.Summary());
}
