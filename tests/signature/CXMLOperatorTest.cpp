// Classification of operator texts, what each operator tests and narrows,
// and the handle that owns one.
#include "signature/CXMLOperator.h"

#include "signature/CXMLQuantizerBounds.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(CXMLOperatorSpecTest, Classification)
{
    const struct {
        const char* text;
        int kind;
    } cases[] = {
        {"is-any", CXMLOperatorSpec::kAny},
        {"is-anything", CXMLOperatorSpec::kAny},  // the keyword is searched as a substring
        {"is-power-of=2", CXMLOperatorSpec::kPowerOf},
        {"is-less-than=17", CXMLOperatorSpec::kLessThan},
        {"IS-LESS-THAN=4", CXMLOperatorSpec::kLessThan},  // searched in the lower-cased copy
        {"is-greater-than=3", CXMLOperatorSpec::kGreaterThan},
        {"is-equal-to=3", CXMLOperatorSpec::kEqual},
        {"is-equal-to", CXMLOperatorSpec::kEqual},
        // the later keyword in the search order wins
        {"is-equal-to-is-greater-than=1", CXMLOperatorSpec::kGreaterThan},
        {"is-any-is-power-of=2", CXMLOperatorSpec::kPowerOf},
        {"is-nothing", CXMLOperatorSpec::kInvalid},
        {"is-", CXMLOperatorSpec::kInvalid},
        {"is", CXMLOperatorSpec::kInvalid},  // too short to start with "is-", no separator
        {" is-any", CXMLOperatorSpec::kInvalid},  // nothing is trimmed
        {"1:8", CXMLOperatorSpec::kRange},
        {"1:2:8", CXMLOperatorSpec::kRange},
        {"1:2:3:4", CXMLOperatorSpec::kInvalid},  // three colons
        {"3", CXMLOperatorSpec::kInvalid},  // a single number is no operator
        {"1,2,4", CXMLOperatorSpec::kRange},
        {"7,", CXMLOperatorSpec::kRange},  // the fields are not looked at here
        {"1,2:4", CXMLOperatorSpec::kInvalid},  // both separators
        {"a:b", CXMLOperatorSpec::kRange},
        {"", CXMLOperatorSpec::kInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CXMLOperatorSpec spec(c.text);
        EXPECT_EQ(c.kind, spec.GetKind());
        EXPECT_TRUE(spec == c.kind);
        EXPECT_FALSE(spec != c.kind);
        // The text is kept as written for a valid kind, cleared otherwise.
        EXPECT_EQ(c.kind == CXMLOperatorSpec::kInvalid ? "" : std::string(c.text), spec.GetText());
    }
}

TEST(CXMLOperatorSpecTest, Copy)
{
    const CXMLOperatorSpec spec("IS-LESS-THAN=4");
    const CXMLOperatorSpec copy = spec;
    EXPECT_EQ(CXMLOperatorSpec::kLessThan, copy.GetKind());
    EXPECT_EQ("IS-LESS-THAN=4", copy.GetText());
}

TEST(CXMLOperatorTest, Operand)
{
    const struct {
        const char* text;
        const char* operand;
    } cases[] = {
        {"is-less-than=17", "17"},
        {"IS-LESS-THAN=4", "4"},
        {"1:32", "1:32"},
        {"is-any", ""},
        {"IS-ANY", "IS-ANY"},  // only the exact "is-any" has no operand
        {"is-equal-to", "is-equal-to"},  // no "=": the whole text
        {"is-equal-to=a=b", "a=b"},  // after the first "="
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.operand, CXMLOperatorAny(c.text).GetOperand());
    }
}

TEST(CXMLOperatorTest, FactoryBuildsTheKindsClass)
{
    EXPECT_NE(nullptr, dynamic_cast<CXMLOperatorAny*>(CXMLOperator::Create("is-any").get()));
    EXPECT_NE(nullptr, dynamic_cast<CXMLOperatorRange*>(CXMLOperator::Create("1:4").get()));
    EXPECT_NE(nullptr, dynamic_cast<CXMLOperatorPowerOf*>(CXMLOperator::Create("is-power-of=2").get()));
    EXPECT_NE(nullptr, dynamic_cast<CXMLOperatorLessThan*>(CXMLOperator::Create("is-less-than=2").get()));
    EXPECT_NE(nullptr,
              dynamic_cast<CXMLOperatorGreaterThan*>(CXMLOperator::Create("is-greater-than=2").get()));
    EXPECT_NE(nullptr, dynamic_cast<CXMLOperatorEqual*>(CXMLOperator::Create("is-equal-to=2").get()));
    EXPECT_EQ(nullptr, CXMLOperator::Create("3"));
    EXPECT_EQ(nullptr, CXMLOperator::Create(CXMLOperatorSpec("is-nothing")));
}

TEST(CXMLOperatorTest, IntegerTest)
{
    const struct {
        const char* text;
        int value;
        bool passes;
    } cases[] = {
        {"is-any", INT_MIN, true},
        {"is-equal-to=8", 8, true},
        {"is-equal-to=8", 9, false},
        {"is-equal-to=8.9", 8, true},  // atoi's leading number
        {"is-equal-to", 0, true},  // the whole text reads as 0
        {"is-equal-to=abc", 0, true},
        {"is-less-than=17", 16, true},
        {"is-less-than=17", 17, false},
        {"is-less-than=4294967297", 5, true},  // past 32 bits: clamped, not wrapped to 1
        {"is-greater-than=-5", -4, true},
        {"is-greater-than=-5", -5, false},
        {"1:2:9", 5, true},  // the range grammar decides
        {"1:2:9", 4, false},
        {"1,2,4", 4, true},
        {"1,2,4", 3, false},
        {"1:x", 1, false},  // an operand that is no range allows nothing
        // power of 2: a bit test, 0 and 1 included, sign ignored
        {"is-power-of=2", 0, true},
        {"is-power-of=2", 1, true},
        {"is-power-of=2", 64, true},
        {"is-power-of=2", -64, true},
        {"is-power-of=2", 48, false},
        {"is-power-of=-2", 64, true},
        {"is-power-of=2", INT_MIN, true},  // |INT_MIN| = 2^31, without overflow
        // any other base: a multiple of it
        {"is-power-of=3", 12, true},
        {"is-power-of=3", 10, false},
        {"is-power-of=10", 1000, true},
        {"is-power-of=1", 7, true},
        // base 0 (written, or a text that reads as 0) divides by nothing: false
        {"is-power-of=0", 0, false},
        {"is-power-of=0", 8, false},
        {"is-power-of=x", 8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.value));
        std::unique_ptr<CXMLOperator> op = CXMLOperator::Create(c.text);
        ASSERT_NE(nullptr, op);
        EXPECT_EQ(c.passes, op->TestInteger(c.value));
    }
}

TEST(CXMLOperatorTest, RealTest)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* text;
        double value;
        bool passes;
    } cases[] = {
        {"is-any", nan, true},
        {"is-equal-to=2.5", 2.5, true},
        {"is-equal-to=2.5", 2.5000001, false},  // exact comparison
        {"is-less-than=256", 255.9, true},
        {"is-less-than=256", 256, false},
        {"is-greater-than=1e3", 1000.5, true},
        {"is-greater-than=1e3", 1000, false},
        {"1:255", 5, false},  // a range never passes a real value
        {"1,2,3", 2, false},
        // power-of: log|x| / log|base| must be whole, with no tolerance
        {"is-power-of=2", 8, true},
        {"is-power-of=2", 1024, true},
        {"is-power-of=2", -64, true},
        {"is-power-of=2", 6, false},
        {"is-power-of=10", 100, true},
        {"is-power-of=10", 1000, false},  // the quotient is 2.9999999999999996
        {"is-power-of=3", 243, false},  // 4.999999999999999
        {"is-power-of=3", 81, true},
        {"is-power-of=1", 1, false},  // 0/0 is NaN
        {"is-power-of=2", 0, true},  // -inf equals its floor
        {"is-power-of=1", 5, true},  // x/0 is infinite
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.value));
        std::unique_ptr<CXMLOperator> op = CXMLOperator::Create(c.text);
        ASSERT_NE(nullptr, op);
        EXPECT_EQ(c.passes, op->TestReal(c.value));
    }
}

TEST(CXMLOperatorTest, TextTest)
{
    const struct {
        const char* text;
        const char* value;
        bool passes;
    } cases[] = {
        {"is-any", "whatever", true},
        {"is-equal-to=abc", "abc", true},
        {"is-equal-to=abc", "ABC", false},  // case-sensitive
        {"IS-EQUAL-TO=Abc", "Abc", true},  // the operand keeps its case
        {"is-equal-to=3", "3.0", false},
        {"is-less-than=3", "1", false},
        {"is-greater-than=3", "4", false},
        {"is-power-of=2", "4", false},
        {"1:3", "2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.value);
        EXPECT_EQ(c.passes, CXMLOperator::Create(c.text)->TestText(c.value));
    }
}

TEST(CXMLOperatorTest, NarrowBounds)
{
    const struct {
        const char* text;
        int low;
        int high;
    } cases[] = {
        {"is-any", -1, -1},
        {"is-power-of=2", -1, -1},
        {"is-equal-to=16", 16, 16},
        {"is-equal-to=16.7", 16, 16},  // floor
        {"is-equal-to=-2.5", -3, -3},
        {"is-less-than=33", -1, 32},
        {"is-less-than=0", -1, 0},  // raised to 0
        {"is-less-than=1e20", -1, INT_MAX},  // past 32 bits: clamped
        {"is-greater-than=4", 5, -1},
        {"is-greater-than=-5", 0, -1},  // raised to 0, not -4
        {"is-greater-than=nan", 0, -1},
        {"4:32", 4, 32},
        {"32:4", 4, 32},  // written backwards
        {"1:2:9", 1, 9},
        {"8,4,2,16", 2, 8},  // a list: its first and its third value, ascending
        {"8,4", 4, 8},  // shorter than three: its largest value is high
        {"7,", -1, -1},  // no range: nothing written
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<CXMLOperator> op = CXMLOperator::Create(c.text);
        ASSERT_NE(nullptr, op);
        CXMLQuantizerBounds word;
        op->NarrowBounds(word, true);
        EXPECT_EQ(c.low, word.word.low);
        EXPECT_EQ(c.high, word.word.high);
        EXPECT_EQ(-1, word.fractional.low);
        EXPECT_EQ(-1, word.fractional.high);
        CXMLQuantizerBounds fractional;
        op->NarrowBounds(fractional, false);
        EXPECT_EQ(c.low, fractional.fractional.low);
        EXPECT_EQ(c.high, fractional.fractional.high);
        EXPECT_EQ(-1, fractional.word.low);
        EXPECT_EQ(-1, fractional.word.high);
    }
}

TEST(CXMLOperatorTest, NarrowingKeepsTheOtherBound)
{
    CXMLQuantizerBounds bounds;
    bounds.word = {3, 40};
    CXMLOperator::Create("is-less-than=33")->NarrowBounds(bounds, true);
    EXPECT_EQ(3, bounds.word.low);
    EXPECT_EQ(32, bounds.word.high);
    CXMLOperator::Create("is-greater-than=7")->NarrowBounds(bounds, true);
    EXPECT_EQ(8, bounds.word.low);
    EXPECT_EQ(32, bounds.word.high);
}

TEST(CXMLOperatorTest, HelpText)
{
    EXPECT_STREQ("is-power-of=<x>, is-equal-to=<x>, is-less-than=<x>, is-greater-than=<x>, <range "
                 "where x is some real number and valid range declarations are x:x, x:x:x, or x,x,x>",
                 CXMLOperator::HelpText());
}

TEST(CXMLOperatorHandleTest, ForwardsToItsOperator)
{
    const CXMLOperatorHandle handle{CXMLOperatorSpec("is-equal-to=4")};
    ASSERT_NE(nullptr, handle.GetOperator());
    EXPECT_TRUE(handle.TestInteger(4));
    EXPECT_TRUE(handle.TestReal(4.0));
    EXPECT_TRUE(handle.TestText("4"));
    EXPECT_FALSE(handle.TestText(nullptr));
    CXMLQuantizerBounds bounds;
    handle.NarrowBounds(bounds, false);
    EXPECT_EQ(4, bounds.fractional.low);
    EXPECT_EQ(4, bounds.fractional.high);
}

TEST(CXMLOperatorHandleTest, WithoutAnOperatorEveryTestFails)
{
    const CXMLOperatorHandle handle{CXMLOperatorSpec("3")};
    EXPECT_EQ(nullptr, handle.GetOperator());
    EXPECT_FALSE(handle.TestInteger(3));
    EXPECT_FALSE(handle.TestReal(3.0));
    EXPECT_FALSE(handle.TestText("3"));
    CXMLQuantizerBounds bounds;
    handle.NarrowBounds(bounds, true);
    EXPECT_EQ(-1, bounds.word.low);
    EXPECT_EQ(-1, bounds.word.high);
}

TEST(CXMLOperatorHandleTest, AnyAcceptsAnEmptyText)
{
    EXPECT_TRUE(CXMLOperatorHandle(CXMLOperatorSpec("is-any")).TestText(nullptr));
}

}  // namespace
