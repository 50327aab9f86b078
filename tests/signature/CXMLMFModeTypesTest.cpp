// The mode classes: mode lists, written forms and the accepts rule.
#include "signature/CXMLMFModeTypes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Checks the small value classes that turn a mode text into an integer code, write a code back as
// text and, shown for the sign, compare a declared mode with an actual one. An unknown text raises
// no error when it is read: it becomes kInvalid, and the exception comes when the text of such a
// code is asked for. The tests share no state, so they can run in any order.
TEST(CXMLMFModeTypesTest, SignModeList)
{
    // The number of entries decides the rule. Two entries must both be known and then mean any,
    // even when they are the same. With three the last one decides alone, so "clip,clip,ufixed" is
    // read as ufixed in spite of its unknown entries.
    const struct {
        const char* text;
        int code;
    } cases[] = {
        {"is-any", CXMLQuantizeSignType::kAny},
        {"fixed", CXMLQuantizeSignType::kFixed},
        {"ufixed", CXMLQuantizeSignType::kUfixed},
        {"fixed,ufixed", CXMLQuantizeSignType::kAny},  // two known forms mean any
        {"fixed,fixed", CXMLQuantizeSignType::kAny},
        {"fixed,clip", CXMLQuantizeSignType::kInvalid},  // two, one unknown
        {"clip,fixed", CXMLQuantizeSignType::kInvalid},
        {"clip,clop", CXMLQuantizeSignType::kInvalid},
        {"fixed,ufixed,fixed", CXMLQuantizeSignType::kFixed},  // three: the last one
        {"fixed,ufixed,clip", CXMLQuantizeSignType::kInvalid},
        {"clip,clip,ufixed", CXMLQuantizeSignType::kUfixed},
        {"Fixed", CXMLQuantizeSignType::kInvalid},  // exact comparison
        {" fixed", CXMLQuantizeSignType::kInvalid},  // nothing is trimmed
        {"", CXMLQuantizeSignType::kInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.code, CXMLQuantizeSignType::FromModeList(c.text).GetCode());
    }
}

TEST(CXMLMFModeTypesTest, OverflowAndRoundModeLists)
{
    EXPECT_EQ(CXMLQuantizeOverflowType::kWrap, CXMLQuantizeOverflowType::FromModeList("wrap").GetCode());
    EXPECT_EQ(CXMLQuantizeOverflowType::kAny,
              CXMLQuantizeOverflowType::FromModeList("wrap,saturate").GetCode());
    // As with the sign, one unknown entry of two spoils the whole list.
    EXPECT_EQ(CXMLQuantizeOverflowType::kInvalid,
              CXMLQuantizeOverflowType::FromModeList("wrap,clip").GetCode());
    EXPECT_EQ(CXMLQuantizeOverflowType::kInvalid,
              CXMLQuantizeOverflowType::FromModeList("Wrap").GetCode());
    EXPECT_EQ(CXMLQuantizeRoundType::kNearest,
              CXMLQuantizeRoundType::FromModeList("nearest").GetCode());
    EXPECT_EQ(CXMLQuantizeRoundType::kAny,
              CXMLQuantizeRoundType::FromModeList("floor,nearest").GetCode());
    EXPECT_EQ(CXMLQuantizeRoundType::kAny, CXMLQuantizeRoundType::FromModeList("is-any").GetCode());
}

TEST(CXMLMFModeTypesTest, ShapeTypeReadsTheWholeText)
{
    EXPECT_EQ(CXMLShapeType::kScalar, CXMLShapeType::FromText("scalar").GetCode());
    EXPECT_EQ(CXMLShapeType::kVector, CXMLShapeType::FromText("vector").GetCode());
    EXPECT_EQ(CXMLShapeType::kMatrix, CXMLShapeType::FromText("matrix").GetCode());
    EXPECT_EQ(CXMLShapeType::kAny, CXMLShapeType::FromText("is-any").GetCode());
    // A shape is no list. The comma is part of the text compared, so two valid names together are
    // invalid here, where a mode list would give any.
    EXPECT_EQ(CXMLShapeType::kInvalid, CXMLShapeType::FromText("scalar,vector").GetCode());
    EXPECT_EQ(CXMLShapeType::kInvalid, CXMLShapeType::FromText("Vector").GetCode());
}

TEST(CXMLMFModeTypesTest, Defaults)
{
    // A quantize mode starts out accepting any valid mode, while a shape starts out invalid until
    // one is set.
    EXPECT_EQ(CXMLQuantizeSignType::kAny, CXMLQuantizeSignType().GetCode());
    EXPECT_EQ(CXMLQuantizeOverflowType::kAny, CXMLQuantizeOverflowType().GetCode());
    EXPECT_EQ(CXMLQuantizeRoundType::kAny, CXMLQuantizeRoundType().GetCode());
    EXPECT_EQ(CXMLShapeType::kInvalid, CXMLShapeType().GetCode());
    // "is-any" has a different code in each class.
    EXPECT_EQ(0, CXMLQuantizeSignType::kAny);
    // A code has a meaning only together with its class: 2 is any overflow mode here, but "ufixed"
    // as a sign and "matrix" as a shape.
    EXPECT_EQ(2, CXMLQuantizeOverflowType::kAny);
    EXPECT_EQ(3, CXMLQuantizeRoundType::kAny);
    EXPECT_EQ(3, CXMLShapeType::kAny);
}

TEST(CXMLMFModeTypesTest, WrittenForms)
{
    EXPECT_STREQ("ufixed", CXMLQuantizeSignType(2).GetText());
    EXPECT_STREQ("saturate", CXMLQuantizeOverflowType(1).GetText());
    EXPECT_STREQ("is-any", CXMLQuantizeOverflowType(2).GetText());
    EXPECT_STREQ("round", CXMLQuantizeRoundType(1).GetText());
    EXPECT_STREQ("matrix", CXMLShapeType(2).GetText());
}

// Gives the message GetText throws for a code, or "no error" if it throws nothing, so that a
// missing exception shows up as an ordinary text mismatch. Other exception types are not caught
// and fail the test.
template <class Mode>
std::string ErrorOf(int code)
{
    try {
        Mode(code).GetText();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

TEST(CXMLMFModeTypesTest, NoWrittenFormThrows)
{
    EXPECT_EQ("Invalid XML Quantize Sign Type", ErrorOf<CXMLQuantizeSignType>(-1));
    // The first code past the end of the range. Signs end with "ufixed" at 2, so 3 has no text;
    // round modes end with "is-any" at 3, so their first bad code is 4.
    EXPECT_EQ("Invalid XML Quantize Sign Type", ErrorOf<CXMLQuantizeSignType>(3));
    EXPECT_EQ("Invalid XML Quantize Overflow Type", ErrorOf<CXMLQuantizeOverflowType>(-1));
    EXPECT_EQ("Invalid XML Quantize Round Type", ErrorOf<CXMLQuantizeRoundType>(4));
    EXPECT_EQ("Invalid XML Shape Type", ErrorOf<CXMLShapeType>(-1));
    // HasText answers without throwing, so a code can be checked before its text is asked for.
    EXPECT_FALSE(CXMLShapeType(-1).HasText());
    EXPECT_TRUE(CXMLShapeType(3).HasText());
}

TEST(CXMLMFModeTypesTest, Accepts)
{
    // In the calls below the object is the declared mode and the argument the actual one. The
    // order matters: any accepts ufixed, but fixed does not accept any.
    const CXMLQuantizeSignType any(CXMLQuantizeSignType::kAny);
    const CXMLQuantizeSignType fixed(CXMLQuantizeSignType::kFixed);
    const CXMLQuantizeSignType ufixed(CXMLQuantizeSignType::kUfixed);
    const CXMLQuantizeSignType invalid(CXMLQuantizeSignType::kInvalid);
    EXPECT_TRUE(fixed.Accepts(fixed));
    EXPECT_FALSE(fixed.Accepts(ufixed));
    EXPECT_TRUE(fixed.Rejects(ufixed));
    EXPECT_FALSE(fixed.Accepts(any));  // an actual "is-any" is one mode among others
    EXPECT_TRUE(any.Accepts(ufixed));
    EXPECT_TRUE(any.Accepts(any));
    // Any means any valid mode, so a mode that could not be read is refused even here.
    EXPECT_FALSE(any.Accepts(invalid));
    EXPECT_TRUE(any.Rejects(invalid));
}

}  // namespace
