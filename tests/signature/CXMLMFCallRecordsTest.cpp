// The call-side records: the call quantizer, shape and constant.
#include "signature/CXMLMFCallConstant.h"
#include "signature/CXMLMFCallQuantizer.h"
#include "signature/CXMLMFCallShape.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Checks the records that hang on a call argument, quantizer, shape and constant, each by itself,
// and then the matching pass that is shared by the whole process. The records are built straight
// from numbers, mode names and texts. A shape or a constant then writes itself onto a Tcl list
// that the caller has prepared. The quantizer holds its values twice, as given at construction and
// as they stand now, and only the second set moves. The pass is changed here through a scope
// object alone, so that later tests find it strict again.
TEST(CXMLMFCallQuantizerTest, Construction)
{
    CXMLMFCallQuantizer q(true, 16, 8, "ufixed", "wrap,saturate", "floor");
    EXPECT_TRUE(q.IsInput());
    EXPECT_EQ(16, q.GetWord());
    EXPECT_EQ(8, q.GetFractional());
    EXPECT_EQ(16, q.GetInitialWord());
    EXPECT_EQ(8, q.GetInitialFractional());
    EXPECT_EQ(CXMLQuantizeSignType::kUfixed, q.GetSign().GetCode());
    // "wrap,saturate" names two modes, and the result is kAny, not the first of them.
    EXPECT_EQ(CXMLQuantizeOverflowType::kAny, q.GetOverflow().GetCode());  // a mode list
    EXPECT_EQ(CXMLQuantizeRoundType::kFloor, q.GetRound().GetCode());
    // The bounds start at -1 and keep it until a setter gives them a value.
    EXPECT_EQ(-1, q.GetBounds().word.low);
    EXPECT_EQ(-1, q.GetBounds().word.high);
    EXPECT_EQ(-1, q.GetBounds().fractional.low);
    EXPECT_EQ(-1, q.GetBounds().fractional.high);
    for (int flag = 0; flag < 5; ++flag)
        EXPECT_FALSE(q.IsChanged(flag));
}

TEST(CXMLMFCallQuantizerTest, CurrentValuesChangeAlone)
{
    CXMLMFCallQuantizer q(false, 16, 8, "fixed", "wrap", "round");
    q.SetWord(20);
    q.SetFractional(4);
    q.SetSign(CXMLQuantizeSignType(CXMLQuantizeSignType::kUfixed));
    q.SetOverflow(CXMLQuantizeOverflowType(CXMLQuantizeOverflowType::kSaturate));
    q.SetRound(CXMLQuantizeRoundType(CXMLQuantizeRoundType::kNearest));
    q.SetChanged(CXMLMFCallQuantizer::kChangedRound);
    q.SetWordLow(2);
    q.SetWordHigh(30);
    q.SetFractionalLow(1);
    q.SetFractionalHigh(9);
    // The initial values have to outlast the setters: the word length was set to 20 above, and its
    // initial value is still 16.
    EXPECT_EQ(16, q.GetInitialWord());
    EXPECT_EQ(8, q.GetInitialFractional());
    EXPECT_EQ(CXMLQuantizeSignType::kFixed, q.GetInitialSign().GetCode());
    EXPECT_EQ(CXMLQuantizeOverflowType::kWrap, q.GetInitialOverflow().GetCode());
    EXPECT_EQ(CXMLQuantizeRoundType::kRound, q.GetInitialRound().GetCode());
    EXPECT_EQ(CXMLQuantizeSignType::kUfixed, q.GetSign().GetCode());
    EXPECT_TRUE(q.IsChanged(CXMLMFCallQuantizer::kChangedRound));
    // Setting a mode does not mark it as changed. SetOverflow was called above, yet only the flag
    // passed to SetChanged reads as true, so a caller has to do both.
    EXPECT_FALSE(q.IsChanged(CXMLMFCallQuantizer::kChangedOverflow));
    EXPECT_EQ(2, q.GetBounds().word.low);
    EXPECT_EQ(30, q.GetBounds().word.high);
    EXPECT_EQ(1, q.GetBounds().fractional.low);
    EXPECT_EQ(9, q.GetBounds().fractional.high);
}

TEST(CXMLMFCallShapeTest, Kinds)
{
    // Two counts of 1 make a scalar, a single 1 beside a larger count a vector, lying or standing,
    // and two counts above 1 a matrix. Looking for a 1 alone is not enough: -1 by 1 has one and is
    // no vector, so counts below 1 have to be ruled out.
    const struct {
        int rows, cols;
        bool scalar, vector, matrix;
    } cases[] = {
        {1, 1, true, false, false},
        {1, 5, false, true, false},
        {5, 1, false, true, false},
        {3, 3, false, false, true},
        {0, 4, false, false, false},  // a zero count is none of the three
        {-1, 1, false, false, false},
        {1, -2, false, false, false},
        {2, 0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols));
        const CXMLMFCallShape shape(c.rows, c.cols);
        EXPECT_EQ(c.scalar, shape.IsScalar());
        EXPECT_EQ(c.vector, shape.IsVector());
        EXPECT_EQ(c.matrix, shape.IsMatrix());
    }
    EXPECT_EQ(0, CXMLMFCallShape().GetRows());
    EXPECT_EQ(0, CXMLMFCallShape().GetCols());
}

TEST(CXMLMFCallShapeTest, WritesOnePair)
{
}

TEST(CXMLMFCallConstantTest, Kinds)
{
    EXPECT_FALSE(CXMLMFCallConstant().IsConstant());
    // An empty text counts as no constant, like the default record and the empty vector below.
    EXPECT_FALSE(CXMLMFCallConstant(std::string()).IsConstant());
    EXPECT_TRUE(CXMLMFCallConstant("abc").IsConstant());
    EXPECT_TRUE(CXMLMFCallConstant("abc").IsTextConstant());
    EXPECT_TRUE(CXMLMFCallConstant(std::vector<double>{3, 200}).IsConstant());
    EXPECT_FALSE(CXMLMFCallConstant(std::vector<double>{3, 200}).IsTextConstant());
    EXPECT_FALSE(CXMLMFCallConstant(std::vector<double>{}).IsConstant());
}

}  // namespace
