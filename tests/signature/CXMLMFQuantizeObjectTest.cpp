// Reading "quantizer" elements, and the quantizer test under each matching pass.
#include "signature/CXMLMFQuantizeObject.h"

#include "signature/CXMLMFCallQuantizer.h"
#include "tests/signature/SignatureTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using sigtest::Joined;

// The quantizer object is passed in by the test and not returned, so that a test can still look at
// what a failed parse left in it.
class CXMLMFQuantizeObjectTest : public sigtest::CSignatureTest {
protected:
    /// The quantizer read from a "quantizer" element with the given attributes.
    bool Parse(CXMLMFQuantizeObject& object, const std::string& attributes,
               std::list<std::string>& messages)
    {
        return object.Parse(Root("<quantizer " + attributes + "/>"), messages);
    }

    // The function returns void so that ASSERT_TRUE can be used. A failure leaves only this
    // function, and the calling test carries on unless it checks for it.
    void Read(CXMLMFQuantizeObject& object, const std::string& attributes)
    {
        std::list<std::string> messages;
        ASSERT_TRUE(Parse(object, attributes, messages)) << Joined(messages);
    }
};

// GOOD_WORD and GOOD_MODES hold valid settings, so that a row can break one attribute while those
// before it are in order.
#define GOOD_WORD "word='is-less-than=33' fractional='0:32'"
#define GOOD_MODES "roundmode='floor' overflowmode='saturate'"

TEST_F(CXMLMFQuantizeObjectTest, ParseMessages)
{
    // Attributes are checked in the order mode, word, fractional, roundmode, overflowmode, and
    // reading stops at the first problem. The row with just word='8' reports only the missing
    // mode, though its word is no operator either. Names and values are case-sensitive, and one
    // bad entry spoils a comma list, whose message quotes the whole list.
    const struct {
        const char* attributes;
        const char* messages;  // "" for a parse that succeeds
    } cases[] = {
        {"mode='ufixed' " GOOD_WORD " " GOOD_MODES, ""},
        {"mode='fixed,ufixed' word='is-any' fractional='is-equal-to=4' " GOOD_MODES, ""},
        {"word='8'", "|Missing required attribute \"mode\" on \"quantizer\" element."},
        {"Mode='fixed'", "|Missing required attribute \"mode\" on \"quantizer\" element."},
        {"mode='signed'",
         "|signed is an invalid sign mode for the attribute \"mode\" on the \"quantizer\" element."},
        {"mode='fixed,clip'",
         "|fixed,clip is an invalid sign mode for the attribute \"mode\" on the \"quantizer\" "
         "element."},
        {"mode='fixed'", "|Missing required attribute \"word\" on \"quantizer\" element."},
        {"mode='fixed' word='is-power-of=2'",
         "|The attribute \"word\" on the \"quantizer\" element only supports the is-less-than, "
         "is-greater-than, is-equal-to, and range operators."},
        {"mode='fixed' word='8'",  // not an operator
         "|The attribute \"word\" on the \"quantizer\" element only supports the is-less-than, "
         "is-greater-than, is-equal-to, and range operators."},
        {"mode='fixed' word='1:8'",
         "|Missing required attribute \"fractional\" on \"quantizer\" element."},
        {"mode='fixed' word='1:8' fractional='is-nothing'",
         "|The attribute \"fractional\" on the \"quantizer\" element only supports the "
         "is-less-than, is-greater-than, is-equal-to, and range operators."},
        {"mode='fixed' " GOOD_WORD,
         "|Missing required attribute \"roundmode\" on \"quantizer\" element."},
        {"mode='fixed' " GOOD_WORD " roundmode='Floor'",
         "|Floor is an invalid round mode for the attribute \"roundmode\" on the \"quantizer\" "
         "element."},
        {"mode='fixed' " GOOD_WORD " roundmode='floor'",
         "|Missing required attribute \"overflowmode\" on \"quantizer\" element."},
        {"mode='fixed' " GOOD_WORD " roundmode='floor' overflowmode='wrap,clip'",
         "|wrap,clip is an invalid overflow mode for the attribute \"overflowmode\" on the "
         "\"quantizer\" element."},
        {"mode='fixed' " GOOD_WORD " roundmode='floor' overflowmode='Wrap'",
         "|Wrap is an invalid overflow mode for the attribute \"overflowmode\" on the "
         "\"quantizer\" element."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        // Every row gets a new object, because a failed parse keeps the settings it had already
        // read.
        CXMLMFQuantizeObject object;
        std::list<std::string> messages;
        EXPECT_EQ(*c.messages == '\0', Parse(object, c.attributes, messages));
        EXPECT_EQ(c.messages, Joined(messages));
    }
}

TEST_F(CXMLMFQuantizeObjectTest, WhatAParseStores)
{
    CXMLMFQuantizeObject object;
    Read(object, "mode='ufixed' " GOOD_WORD " roundmode='floor' overflowmode='wrap,saturate'");
    EXPECT_EQ(CXMLQuantizeSignType::kUfixed, object.GetSign().GetCode());
    EXPECT_EQ(CXMLQuantizeRoundType::kFloor, object.GetRound().GetCode());
    // A list that names both overflow modes is stored as "any" and not as two separate modes.
    EXPECT_EQ(CXMLQuantizeOverflowType::kAny, object.GetOverflow().GetCode());
    // The limit in is-less-than is exclusive: 32 passes and 33 does not. The range 0:32 takes in
    // its lower end 0.
    EXPECT_TRUE(object.GetWord().TestInteger(32));
    EXPECT_FALSE(object.GetWord().TestInteger(33));
    EXPECT_TRUE(object.GetFractional().TestInteger(0));
    EXPECT_FALSE(object.GetFractional().TestInteger(33));
}

TEST_F(CXMLMFQuantizeObjectTest, SettingsReadBeforeAProblemStay)
{
    CXMLMFQuantizeObject object;
    std::list<std::string> messages;
    // The fractional operator is refused after mode and word have been stored. The object is then
    // half filled, with a fractional test that still accepts everything, so only the return value
    // tells that it is not usable as declared.
    EXPECT_FALSE(Parse(object, "mode='ufixed' word='is-equal-to=8' fractional='is-power-of=2'", messages));
    EXPECT_EQ(CXMLQuantizeSignType::kUfixed, object.GetSign().GetCode());
    EXPECT_FALSE(object.GetWord().TestInteger(9));
    EXPECT_TRUE(object.GetFractional().TestInteger(12345));  // still the default
}

TEST_F(CXMLMFQuantizeObjectTest, DescribesNothing)
{
    std::ostringstream out;
    CXMLMFQuantizeObject().Describe(out);
    EXPECT_EQ("", out.str());
}

// All tests of this fixture share one quantizer that limits every property, so any single property
// of a call can be made to misfit. Each test supplies its own call quantizer, since that is where
// flags and adapted values are kept.
class CXMLMFQuantizeTestUnderPasses : public CXMLMFQuantizeObjectTest {
protected:
    void SetUp() override
    {
        CXMLMFQuantizeObjectTest::SetUp();
        // If this fails, gtest counts a fatal failure during set-up and skips the test body, so no
        // test runs against a half-read object.
        Read(m_object, "mode='fixed' word='is-less-than=33' fractional='0:32' roundmode='floor' "
                       "overflowmode='saturate'");
    }

    bool Under(int pass, CXMLMFCallQuantizer* q)
    {
        return m_object.Accepts(q, pass);
    }

    CXMLMFQuantizeObject m_object;
};

TEST_F(CXMLMFQuantizeTestUnderPasses, AbsentQuantizer)
{
    // The loop covers strict, collecting, applying and the five single-property passes. A missing
    // quantizer is refused even by the applying pass, which accepts misfits, because there is
    // nothing to adapt.
    for (int pass = -2; pass <= 5; ++pass)
        EXPECT_FALSE(Under(pass, nullptr)) << pass;
}

TEST_F(CXMLMFQuantizeTestUnderPasses, Strict)
{
    // Each row after the first changes one property of the fitting row, so each of them is shown
    // to be enough for a refusal. An unknown mode name such as "bogus" can be constructed, but it
    // matches no mode.
    const struct {
        int word, fractional;
        const char *sign, *overflow, *round;
        bool accepted;
    } cases[] = {
        {16, 8, "fixed", "saturate", "floor", true},
        {33, 8, "fixed", "saturate", "floor", false},
        {16, 33, "fixed", "saturate", "floor", false},
        {16, 8, "ufixed", "saturate", "floor", false},
        {16, 8, "fixed", "wrap", "floor", false},
        {16, 8, "fixed", "saturate", "round", false},
        {16, 8, "fixed", "saturate", "bogus", false},
    };
    for (const auto& c : cases) {
        // The constructor takes overflow before round, the reverse of the order in a call's list
        // text. Both are strings, so swapping them would compile.
        CXMLMFCallQuantizer q(true, c.word, c.fractional, c.sign, c.overflow, c.round);
        EXPECT_EQ(c.accepted, Under(CXMLMFPass::kStrict, &q));
        for (int flag = 0; flag < 5; ++flag)
            EXPECT_FALSE(q.IsChanged(flag));  // the strict pass flags nothing
    }
}

TEST_F(CXMLMFQuantizeTestUnderPasses, CollectFlagsEveryDifference)
{
    // Word, sign and overflow misfit while fractional and round agree. The pass does not stop at
    // the word, so all three differences get their flag in one go.
    CXMLMFCallQuantizer q(true, 40, 8, "ufixed", "wrap", "floor");
    EXPECT_FALSE(Under(CXMLMFPass::kCollect, &q));
    EXPECT_TRUE(q.IsChanged(CXMLMFCallQuantizer::kChangedWord));
    EXPECT_FALSE(q.IsChanged(CXMLMFCallQuantizer::kChangedFractional));
    EXPECT_TRUE(q.IsChanged(CXMLMFCallQuantizer::kChangedSign));
    EXPECT_TRUE(q.IsChanged(CXMLMFCallQuantizer::kChangedOverflow));
    EXPECT_FALSE(q.IsChanged(CXMLMFCallQuantizer::kChangedRound));

    CXMLMFCallQuantizer fits(true, 16, 8, "fixed", "saturate", "floor");
    EXPECT_TRUE(Under(CXMLMFPass::kCollect, &fits));
    for (int flag = 0; flag < 5; ++flag)
        EXPECT_FALSE(fits.IsChanged(flag));
}

TEST_F(CXMLMFQuantizeTestUnderPasses, SinglePropertySkipsAFlaggedProperty)
{
    CXMLMFCallQuantizer q(true, 40, 8, "fixed", "saturate", "floor");
    EXPECT_FALSE(Under(CXMLMFPass::kWord, &q));  // not flagged yet: tested
    EXPECT_TRUE(Under(CXMLMFPass::kSign, &q));  // other properties pass
    // The result is known already. The pass is run for the flag it sets on the word, which turns
    // the same word test from false to true below.
    EXPECT_FALSE(Under(CXMLMFPass::kCollect, &q));
    EXPECT_TRUE(Under(CXMLMFPass::kWord, &q));  // flagged: not tested again

    // Each row has exactly one misfit, in the property its pass is about. That pass must refuse,
    // and the other four must accept, because they look at nothing but their own property.
    const struct {
        int pass;
        const char *sign, *overflow, *round;
        int word, fractional;
    } failing[] = {
        {CXMLMFPass::kSign, "ufixed", "saturate", "floor", 16, 8},
        {CXMLMFPass::kFractional, "fixed", "saturate", "floor", 16, 40},
        {CXMLMFPass::kOverflow, "fixed", "wrap", "floor", 16, 8},
        {CXMLMFPass::kRound, "fixed", "saturate", "nearest", 16, 8},
    };
    for (const auto& c : failing) {
        SCOPED_TRACE(c.pass);
        CXMLMFCallQuantizer one(true, c.word, c.fractional, c.sign, c.overflow, c.round);
        EXPECT_FALSE(Under(c.pass, &one));
        for (int other = 1; other <= 5; ++other) {
            if (other == c.pass)
                continue;
            EXPECT_TRUE(Under(other, &one)) << other;
        }
        // The result is ignored here too. Once the misfit is flagged, its own pass lets the
        // quantizer through, so refining does not drop every instance over a difference that is
        // already recorded.
        Under(CXMLMFPass::kCollect, &one);
        EXPECT_TRUE(Under(c.pass, &one));
    }
}

TEST_F(CXMLMFQuantizeTestUnderPasses, ApplyNarrowsAndAdoptsFlaggedModes)
{
    CXMLMFCallQuantizer q(true, 40, 8, "ufixed", "wrap", "floor");
    // Without this pass nothing would be flagged, and the applying pass would leave the sign and
    // overflow modes alone.
    Under(CXMLMFPass::kCollect, &q);
    EXPECT_TRUE(Under(CXMLMFPass::kApply, &q));
    // The limit is-less-than=33 sets only an upper bound, 33 - 1 = 32, and the lower one stays at
    // -1, which marks an open end. The range 0:32 sets both ends.
    EXPECT_EQ(-1, q.GetBounds().word.low);
    EXPECT_EQ(32, q.GetBounds().word.high);
    EXPECT_EQ(0, q.GetBounds().fractional.low);
    EXPECT_EQ(32, q.GetBounds().fractional.high);
    // Sign and overflow were flagged, so they take the instance's modes. The round mode agreed
    // from the start and needs no change.
    EXPECT_EQ(CXMLQuantizeSignType::kFixed, q.GetSign().GetCode());
    EXPECT_EQ(CXMLQuantizeOverflowType::kSaturate, q.GetOverflow().GetCode());
    EXPECT_EQ(CXMLQuantizeRoundType::kFloor, q.GetRound().GetCode());
    // The lengths are the writer's to fit.
    EXPECT_EQ(40, q.GetWord());
}

TEST_F(CXMLMFQuantizeTestUnderPasses, ApplyLeavesUnflaggedModes)
{
    CXMLMFCallQuantizer q(true, 16, 8, "ufixed", "wrap", "nearest");
    // No collecting pass came first, so no mode is flagged and none is changed, although all three
    // misfit. A true result from the applying pass is therefore no proof that the quantizer now
    // fits.
    EXPECT_TRUE(Under(CXMLMFPass::kApply, &q));
    EXPECT_EQ(CXMLQuantizeSignType::kUfixed, q.GetSign().GetCode());
    EXPECT_EQ(CXMLQuantizeOverflowType::kWrap, q.GetOverflow().GetCode());
    EXPECT_EQ(CXMLQuantizeRoundType::kNearest, q.GetRound().GetCode());
}

TEST_F(CXMLMFQuantizeObjectTest, ApplyDoesNotAdoptIsAny)
{
    CXMLMFQuantizeObject object;
    Read(object, "mode='is-any' word='is-any' fractional='is-any' roundmode='is-any' "
                 "overflowmode='is-any'");
    CXMLMFCallQuantizer q(true, 16, 8, "bogus", "bogus", "bogus");
    EXPECT_FALSE(object.Accepts(&q, CXMLMFPass::kCollect));  // an invalid mode is not "any" mode
    EXPECT_TRUE(object.Accepts(&q, CXMLMFPass::kApply));
    // The sign was flagged by the collecting pass, but "is-any" names no particular mode to adopt,
    // so the invalid one stays. The open upper bound of -1 likewise shows that is-any sets no
    // limit.
    EXPECT_EQ(CXMLQuantizeSignType::kInvalid, q.GetSign().GetCode());
    EXPECT_EQ(-1, q.GetBounds().word.high);
}

TEST_F(CXMLMFQuantizeTestUnderPasses, AnyOtherPassAccepts)
{
    // Every property misfits, yet both pass numbers outside the known range accept without testing
    // anything. A wrong pass number therefore looks like a fit and not like an error.
    CXMLMFCallQuantizer q(true, 99, 99, "ufixed", "wrap", "round");
    EXPECT_TRUE(Under(6, &q));
    EXPECT_TRUE(Under(-3, &q));
}

}  // namespace
