// Fitting a call quantizer into its bounds, the sentences that report the
// changes, and the list that is written.
#include "signature/CXMLMFQuantizerWriter.h"

#include "signature/CXMLMFCallQuantizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

namespace {

// Runs the fit on quantizers built with known initial values and compares the outcome as text.
// Most tests set bounds, replacement modes or change flags first and then call a helper that fits
// the quantizer in place and captures sentences and list together. That order matters, because the
// list is read from the quantizer after the fit, while the sentences name both the initial and the
// new value. The remaining tests call the fit or the ordinal lookup directly, where the sentence
// vector or an exception is itself under test.
struct Written {
    std::string list;    ///< the format the call is written back with
    std::string report;  ///< the sentences, each after a line break and tabs
};

// The break goes in front of each sentence, not between them, so no sentences give an empty string
// and a single one still starts with a line break and three tabs.
std::string Report(const std::vector<std::string>& sentences)
{
    std::string report;
    for (const std::string& sentence : sentences)
        report += "\n\t\t\t" + sentence;
    return report;
}

// Changes q: the caller can read the fitted lengths from it afterwards. A mode without a written
// form makes GetText throw here, so tests of such modes call Fit themselves.
Written Write(CXMLMFCallQuantizer& q, int index, bool floatingPoint = false)
{
    std::vector<std::string> sentences;
    CXMLMFQuantizerWriter::Fit(q, floatingPoint, index, sentences);
    Written out;
    out.report = Report(sentences);
    out.list = std::string(q.GetSign().GetText()) + " " + q.GetRound().GetText() + " "
               + q.GetOverflow().GetText() + " {" + std::to_string(q.GetWord()) + " "
               + std::to_string(q.GetFractional()) + "}";
    return out;
}

TEST(CXMLMFQuantizerWriterTest, FitsAndReports)
{
    // A plain character pointer, which is why the expected reports wrap the next literal in
    // std::string: two pointers cannot be added.
    const char* const kFirst = "\n\t\t\tThe first input's ";
    // Cutting a word takes the bits from the fraction. With 40 and 10 there are 30 integer bits,
    // so a word of 32 leaves 32 - 30 = 2 fractional bits; 60 and 20 cut to 53 leave 53 - 40 = 13.
    // A signed quantizer whose fraction fills the word needs one bit more, taken from the fraction
    // if the word is already at its high bound.
    const struct {
        const char* what;
        // Selects "input" or "output" in the sentence and also the limit that applies without a
        // high bound: 53 bits for an input, 31 for an output.
        bool input;
        int word, fractional;
        const char* sign;
        const char* signNow;  // the sign the apply pass left, or null
        // -1 leaves a bound unset.
        int wordLow, wordHigh, fractionalLow, fractionalHigh;
        int fittedWord, fittedFractional;
        std::string report;
    } cases[] = {
        {"cut to the word bound, integer bits kept", true, 40, 10, "fixed", nullptr, -1, 32, -1, -1,
         32, 2,
         kFirst + std::string("word length was changed from 40 to 32.") + kFirst
             + "fractional length was changed from 10 to 2."},
        {"made signed: one more bit", true, 16, 8, "ufixed", "fixed", -1, -1, -1, -1, 17, 8,
         kFirst + std::string("word length was changed from 16 to 17.") + kFirst
             + "sign mode was changed from \"ufixed\" to \"fixed\"."},
        {"signed, all fraction, below the bound: one more bit", true, 16, 16, "fixed", nullptr, -1,
         -1, -1, -1, 17, 16, kFirst + std::string("word length was changed from 16 to 17.")},
        {"limited to 53 bits, the fraction gives up 7", true, 60, 20, "ufixed", nullptr, -1, -1, -1,
         -1, 53, 13,
         kFirst + std::string("word length was changed from 60 to 53.") + kFirst
             + "fractional length was changed from 20 to 13."},
        {"signed, all fraction, at the bound: one fractional bit less", true, 8, 8, "fixed", nullptr,
         -1, 8, -1, -1, 8, 7, kFirst + std::string("fractional length was changed from 8 to 7.")},
        {"fits: nothing to say", true, 16, 8, "fixed", nullptr, -1, -1, -1, -1, 16, 8, ""},
        {"is-any counts as signed", true, 16, 8, "is-any", nullptr, -1, -1, -1, -1, 16, 8, ""},
        {"raised to the low bounds", true, 2, 1, "ufixed", nullptr, 8, -1, 4, -1, 8, 4,
         kFirst + std::string("word length was changed from 2 to 8.") + kFirst
             + "fractional length was changed from 1 to 4."},
        {"initial fractional length 0: no word sentence", true, 2, 0, "ufixed", nullptr, 8, -1, 4,
         -1, 8, 4, kFirst + std::string("fractional length was changed from 0 to 4.")},
        {"initial word length 0 (an input): no word sentence", true, 0, 0, "ufixed", nullptr, -1, -1,
         -1, -1, 1, 0, ""},
        {"an output keeps to 31 bits", false, 40, 10, "ufixed", nullptr, -1, -1, -1, -1, 31, 1,
         "\n\t\t\tThe first output's word length was changed from 40 to 31."
         "\n\t\t\tThe first output's fractional length was changed from 10 to 1."},
        {"an output of word 0 is written as it came", false, 0, 40, "ufixed", nullptr, -1, -1, -1, -1,
         0, 40, ""},
        // 32-bit extremes from a script must not overflow the fit
        {"largest word", true, INT_MAX, INT_MIN, "ufixed", "fixed", -1, -1, -1, -1, 53, 0,
         kFirst + std::string("word length was changed from 2147483647 to 53.") + kFirst
             + "fractional length was changed from -2147483648 to 0." + kFirst
             + "sign mode was changed from \"ufixed\" to \"fixed\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CXMLMFCallQuantizer q(c.input, c.word, c.fractional, c.sign, "wrap", "floor");
        // Replaces the sign after construction, so the quantizer still knows the initial one and
        // the report can name both. Unlike the round and overflow modes, the sign needs no
        // SetChanged call to be reported.
        if (c.signNow != nullptr)
            q.SetSign(CXMLQuantizeSignType::FromModeList(c.signNow));
        q.SetWordLow(c.wordLow);
        q.SetWordHigh(c.wordHigh);
        q.SetFractionalLow(c.fractionalLow);
        q.SetFractionalHigh(c.fractionalHigh);
        // Must come before the length checks below, which read what the fit left in q.
        const Written out = Write(q, 1);
        EXPECT_EQ(c.fittedWord, q.GetWord());
        EXPECT_EQ(c.fittedFractional, q.GetFractional());
        EXPECT_EQ(c.report, out.report);
        // The list has the round mode before the overflow mode, the reverse of the constructor's
        // arguments.
        EXPECT_EQ(std::string(c.signNow != nullptr ? c.signNow : c.sign) + " floor wrap {"
                      + std::to_string(c.fittedWord) + " " + std::to_string(c.fittedFractional) + "}",
                  out.list);
    }
}

// Indexes zero to ten are spelled out and others appear as a number after "#". That number is
// printed as unsigned 32-bit, so -1 becomes 4294967295.
TEST(CXMLMFQuantizerWriterTest, SentencePrefix)
{
    const struct {
        int index;
        const char* prefix;
    } cases[] = {
        {0, "\n\t\t\tThe zero input's "},
        {1, "\n\t\t\tThe first input's "},
        {10, "\n\t\t\tThe tenth input's "},
        {11, "\n\t\t\tThe #11 input's "},
        {-1, "\n\t\t\tThe #4294967295 input's "},  // a struct field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Signed with 16 of 16 bits fractional produces exactly one sentence, so the comparison
        // isolates the prefix.
        CXMLMFCallQuantizer q(true, 16, 16, "fixed", "wrap", "floor");
        EXPECT_EQ(c.prefix + std::string("word length was changed from 16 to 17."),
                  Write(q, c.index).report);
    }
}

// A round or overflow sentence needs two things: the flag and a mode that differs from the initial
// one. Each is left out once here.
TEST(CXMLMFQuantizerWriterTest, FlaggedModes)
{
    CXMLMFCallQuantizer q(false, 16, 8, "fixed", "wrap", "floor");
    q.SetChanged(CXMLMFCallQuantizer::kChangedOverflow);
    q.SetChanged(CXMLMFCallQuantizer::kChangedRound);
    q.SetOverflow(CXMLQuantizeOverflowType(CXMLQuantizeOverflowType::kSaturate));
    // The round mode was flagged but adopted as it was: no change to report.
    const Written out = Write(q, 2);
    EXPECT_EQ("\n\t\t\tThe second output's overflow mode was changed from \"wrap\" to \"saturate\".",
              out.report);
    EXPECT_EQ("fixed floor saturate {16 8}", out.list);

    CXMLMFCallQuantizer round(true, 16, 8, "fixed", "wrap", "floor");
    round.SetChanged(CXMLMFCallQuantizer::kChangedRound);
    round.SetRound(CXMLQuantizeRoundType(CXMLQuantizeRoundType::kNearest));
    EXPECT_EQ("\n\t\t\tThe third input's round mode was changed from \"floor\" to \"nearest\".",
              Write(round, 3).report);

    // A change the collecting pass did not flag is not reported.
    CXMLMFCallQuantizer unflagged(true, 16, 8, "fixed", "wrap", "floor");
    // Only the report is checked; the mode itself has been replaced.
    unflagged.SetOverflow(CXMLQuantizeOverflowType(CXMLQuantizeOverflowType::kSaturate));
    EXPECT_EQ("", Write(unflagged, 1).report);
}

// Fit adds to the vector without clearing it, so one vector can collect the sentences of several
// quantizers. The sentences carry no line break or tabs of their own.
TEST(CXMLMFQuantizerWriterTest, ReportIsAppendedTo)
{
    CXMLMFCallQuantizer q(true, 16, 16, "fixed", "wrap", "floor");
    std::vector<std::string> sentences{"before"};
    CXMLMFQuantizerWriter::Fit(q, false, 1, sentences);
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ((std::vector<std::string>{"before",
                                        "The first input's word length was changed from 16 to 17."}),
              sentences);
}

// Without the floating-point flag these settings would cut 40 and 10 to 32 bits or fewer and
// report a sign change. With it the bound is ignored, nothing is reported, and even the sign set
// beforehand gives way to the initial one.
TEST(CXMLMFQuantizerWriterTest, FloatingPointWritesThePlainForm)
{
    CXMLMFCallQuantizer q(true, 40, 10, "ufixed", "wrap", "floor");
    q.SetWordHigh(32);
    q.SetSign(CXMLQuantizeSignType(CXMLQuantizeSignType::kFixed));
    const Written out = Write(q, 1, true);
    EXPECT_EQ("", out.report);
    EXPECT_EQ("ufixed floor wrap {40 10}", out.list);  // the initial values
    EXPECT_EQ(40, q.GetWord());
}

// The constructor accepts a mode it has no text for; the exception comes only when the text is
// asked for.
TEST(CXMLMFQuantizerWriterTest, AModeWithoutAFormThrowsBeforeAppending)
{
    // No sentence names the mode: fitting is fine, only writing it throws.
    CXMLMFCallQuantizer q(true, 16, 8, "fixed", "clip", "floor");
    std::vector<std::string> sentences;
    CXMLMFQuantizerWriter::Fit(q, false, 1, sentences);
    EXPECT_TRUE(sentences.empty());
    // Caught by hand because the message is compared too, which EXPECT_THROW alone does not do.
    try {
        q.GetOverflow().GetText();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Invalid XML Quantize Overflow Type", e.what());
    }

    // Flagged and replaced, the sentence still names the initial mode.
    CXMLMFCallQuantizer replaced(true, 16, 16, "fixed", "clip", "floor");
    replaced.SetChanged(CXMLMFCallQuantizer::kChangedOverflow);
    replaced.SetOverflow(CXMLQuantizeOverflowType(CXMLQuantizeOverflowType::kWrap));
    // The 16 of 16 signed lengths would yield a word sentence, so an empty vector afterwards shows
    // that a failing fit leaves the caller's report as it was.
    EXPECT_THROW(CXMLMFQuantizerWriter::Fit(replaced, false, 1, sentences), std::runtime_error);
    EXPECT_TRUE(sentences.empty());  // not even the word's sentence
}

// Callers must expect null outside zero to ten; the sentence prefix then uses the number.
TEST(CXMLMFQuantizerWriterTest, Ordinal)
{
    EXPECT_STREQ("zero", CXMLMFQuantizerWriter::Ordinal(0));
    EXPECT_STREQ("fifth", CXMLMFQuantizerWriter::Ordinal(5));
    EXPECT_STREQ("tenth", CXMLMFQuantizerWriter::Ordinal(10));
    EXPECT_EQ(nullptr, CXMLMFQuantizerWriter::Ordinal(11));
    EXPECT_EQ(nullptr, CXMLMFQuantizerWriter::Ordinal(-1));
}

}  // namespace
