// The locator: reading a signature file, strict and collecting finds,
// ambiguity, refining by single-property passes, applying, and the change
// sentences of a located call.
#include "signature/CXMLMFInstanceLocator.h"

#include "host/TclDataObj.h"
#include "signature/CXMLMFCall.h"
#include "signature/CXMLMFInstanceObject.h"
#include "mfsig/CallLists.h"
#include "signature/CXMLMFQuantizerWriter.h"
#include "tests/signature/SignatureTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The fixture drives a locator from text alone: Load turns XML into a processed locator, Call
// turns Tcl list text into a call, and Written and Matched turn results back into text to compare.
// A call is not a constant: a collecting find leaves flags on its quantizers and applying changes
// it, so a test that needs an unmarked call has to build a new one.
class CXMLMFInstanceLocatorTest : public sigtest::CSignatureTest {
protected:
    // Load does not check the outcome. A file with problems still yields a locator, so a test that
    // depends on a good file asks HasErrors itself, and the tests of bad files read the messages
    // from it.
    std::unique_ptr<CXMLMFInstanceLocator> Load(const std::string& xml)
    {
        auto locator = std::make_unique<CXMLMFInstanceLocator>(WriteFile(xml).c_str());
        locator->ProcessDocument();
        return locator;
    }

    // Each list element reads name, type, dimensions, quantizer, constant. In "{x double {1 1}
    // {fixed floor wrap {16 8}} {}}" the quantizer gives sign mode, round mode, overflow mode and
    // then word length 16 with fractional length 8. The default output y has no quantizer, so the
    // input alone decides the match unless a test passes its own outputs.
    static std::unique_ptr<CXMLMFCall> Call(const std::string& inputs,
                                            const std::string& outputs = "{y double {1 1} {} {}}")
    {
        return ReadCall(CTclDataObj(inputs), {}, CTclDataObj(outputs), {});
    }

    /// The call fitted and written back as Locate does it: both lists, and
    /// the sentences as one text, each after a line break and tabs.
    static std::string Written(CXMLMFCall& call, bool floatingPoint, std::string& report)
    {
        std::vector<std::string> sentences;
        for (const CXMLMFCall::Arguments* side : {&call.GetInputs(), &call.GetOutputs()}) {
            // The index starts again at 1 for the outputs, because a sentence counts within its
            // own list, as in "The first input's word length".
            int index = 1;
            for (const auto& argument : *side)
                CXMLMFQuantizerWriter::FitArgument(*argument, floatingPoint, index++, sentences);
        }
        for (const std::string& sentence : sentences)
            report += "\n\t\t\t" + sentence;
        // The lists are written only after the loop above has fitted the arguments, so the text
        // shows the adapted lengths and not those the call came with.
        CTclDataObj written;
        written.MakeList();
        written.AppendAsListElement(WriteCallArguments(call.GetInputs()));
        written.AppendAsListElement(WriteCallArguments(call.GetOutputs()));
        return written.GetStringValue();
    }

    // Every name is followed by a space, the last one too, so two matches read "a b " and no match
    // reads "". The order of the matched list and any repeated entry show up in the text.
    static std::string Matched(const CXMLMFInstanceLocator& locator)
    {
        std::string names;
        for (const CXMLMFInstanceObject* instance : locator.GetMatched())
            names += instance->GetName() + " ";
        return names;
    }
};

/// A function whose instances each take one input x with the given quantizer attributes.
std::string Function(const std::vector<std::pair<const char*, const char*>>& instances,
                     const char* attributes = "")
{
    // The output y has neither type nor quantizer, so instances built here differ just in what
    // they ask of x. Extra function attributes go in unescaped and must use single quotes like the
    // rest.
    std::string xml = std::string("<function name='f' description='d' ") + attributes + ">";
    for (const auto& instance : instances)
        xml += std::string("<instance name='") + instance.first + "' description='" + instance.first
               + " form'><input name='x' description='d' type='double'><quantizer " + instance.second
               + "/></input><output name='y' description='d'/></instance>";
    return xml + "</function>";
}

// SIGNED and UNSIGNED differ in the sign mode alone, so only a sign test can separate them. Both
// take words up to 32, since 33 itself is not less than 33. ANY puts no limit on any property.
#define SIGNED "mode='fixed' word='is-less-than=33' fractional='is-any' roundmode='floor' overflowmode='wrap'"
#define UNSIGNED "mode='ufixed' word='is-less-than=33' fractional='is-any' roundmode='floor' overflowmode='wrap'"
#define ANY "mode='is-any' word='is-any' fractional='is-any' roundmode='is-any' overflowmode='is-any'"

TEST_F(CXMLMFInstanceLocatorTest, OneInstance)
{
    auto locator = Load(Function({{"one", SIGNED}}));
    ASSERT_FALSE(locator->HasErrors()) << locator->GetErrorText();
    EXPECT_EQ("f", locator->GetFunction().GetName());

    // Word 16 is below 33 and all three modes agree, so the call fits as it stands.
    auto fits = Call("{x double {1 1} {fixed floor wrap {16 8}} {}}");
    EXPECT_TRUE(locator->FindStrict(*fits));
    ASSERT_NE(nullptr, locator->GetLocatedInstance());
    EXPECT_EQ("one", locator->GetLocatedInstance()->GetName());

    auto misfit = Call("{x double {1 1} {fixed floor wrap {40 8}} {}}");
    EXPECT_FALSE(locator->FindStrict(*misfit));
    // A failed find also clears the instance located by the find before it, so a caller cannot go
    // on with the result of an earlier call.
    EXPECT_EQ(nullptr, locator->GetLocatedInstance());
    // With one instance there is nothing to refine.
    EXPECT_TRUE(locator->Refine(*misfit));
    // Word 40 still does not fit "one". After Refine the matched list means the candidate to adapt
    // to, not an instance that accepts the call.
    EXPECT_EQ("one ", Matched(*locator));
}

TEST_F(CXMLMFInstanceLocatorTest, RepeatedFindsDoNotMatchTwice)
{
    auto locator = Load(Function({{"one", SIGNED}}));
    auto fits = Call("{x double {1 1} {fixed floor wrap {16 8}} {}}");
    EXPECT_TRUE(locator->FindStrict(*fits));
    EXPECT_TRUE(locator->FindStrict(*fits));
    // If matches of earlier finds were kept and counted again, the third find would see several
    // and report an ambiguity. The single name and the absence of messages show that they are not.
    EXPECT_TRUE(locator->FindCollecting(*fits));
    EXPECT_EQ("one ", Matched(*locator));
    EXPECT_FALSE(locator->HasErrors());
}

TEST_F(CXMLMFInstanceLocatorTest, AmbiguousCollectingFind)
{
    auto locator = Load(Function({{"a", ANY}, {"b", SIGNED}, {"c", ANY}}));
    auto call = Call("{x double {1 1} {fixed floor wrap {16 8}} {}}");
    // False does not mean that nothing fits here: all three instances accept the call, and the
    // collecting find fails because the match is not unique. GetMatched tells the two cases apart.
    EXPECT_FALSE(locator->FindCollecting(*call));
    EXPECT_EQ("a b c ", Matched(*locator));  // every candidate is tested
    // There is one message for each match after the first, so three matches give two identical
    // messages.
    EXPECT_EQ("\n\t\tAmbiguous map function call. Multiple instances have matched."
              "\n\t\tAmbiguous map function call. Multiple instances have matched.",
              locator->GetErrorText());
    // Even an ambiguous find leaves an instance located, the first match in document order.
    EXPECT_EQ("a", locator->GetLocatedInstance()->GetName());

    // Two that fit: one message.
    auto two = Load(Function({{"a", ANY}, {"b", SIGNED}}));
    EXPECT_FALSE(two->FindCollecting(*call));
    EXPECT_EQ("a b ", Matched(*two));
    EXPECT_EQ("\n\t\tAmbiguous map function call. Multiple instances have matched.", two->GetErrorText());
}

TEST_F(CXMLMFInstanceLocatorTest, StrictFindIsNotAmbiguous)
{
    auto locator = Load(Function({{"a", ANY}, {"b", SIGNED}}));
    auto call = Call("{x double {1 1} {fixed floor wrap {16 8}} {}}");
    // The strict find succeeds when at least one instance fits, however many others do. It still
    // tests the instances after the first fit, which is why both names are in the matched list.
    EXPECT_TRUE(locator->FindStrict(*call));
    EXPECT_EQ("a b ", Matched(*locator));
    EXPECT_FALSE(locator->HasErrors());
}

TEST_F(CXMLMFInstanceLocatorTest, RefineSkipsAFlaggedSign)
{
    // The two finds below work together through the call: the collecting find sets flags on its
    // quantizer and Refine reads them, so their order matters.
    auto locator = Load(Function({{"signed", SIGNED}, {"unsigned", UNSIGNED}}));
    // "is-any" as an actual sign fits neither: collecting flags it.
    auto call = Call("{x double {1 1} {is-any floor wrap {16 8}} {}}");
    EXPECT_FALSE(locator->FindCollecting(*call));
    // The matched list is empty before Refine, which therefore starts again from all instances of
    // the function and not from this list.
    EXPECT_EQ("", Matched(*locator));
    EXPECT_TRUE(call->GetInput(0)->GetQuantizer()->IsChanged(CXMLMFCallQuantizer::kChangedSign));
    // No pass tests the flagged sign, and nothing else tells them apart.
    EXPECT_TRUE(locator->Refine(*call));
    EXPECT_EQ("signed unsigned ", Matched(*locator));
}

TEST_F(CXMLMFInstanceLocatorTest, RefineBySign)
{
    auto locator = Load(Function({{"signed", SIGNED}, {"unsigned", UNSIGNED}}));
    // Word 40 misfits both instances and no collecting find has flagged it, so a word pass over
    // the two would leave none. The sign pass has to come first: it leaves one candidate, and a
    // single candidate is not tested further.
    auto call = Call("{x double {1 1} {ufixed floor wrap {40 8}} {}}");
    EXPECT_TRUE(locator->Refine(*call));  // the sign pass leaves one
    EXPECT_EQ("unsigned ", Matched(*locator));
}

TEST_F(CXMLMFInstanceLocatorTest, RefineFailsWhenAPassLeavesNone)
{
    auto locator = Load(Function({{"signed", SIGNED}, {"unsigned", UNSIGNED}}));
    // Unlike the flagged "is-any" sign above, this invalid sign has not been through a collecting
    // find. The sign pass therefore tests it, and it fits neither instance.
    auto call = Call("{x double {1 1} {bogus floor wrap {16 8}} {}}");
    EXPECT_FALSE(locator->Refine(*call));
    EXPECT_EQ("", Matched(*locator));
    EXPECT_EQ(nullptr, locator->GetLocatedInstance());
    // Apply works on the located instance and returns false when there is none.
    EXPECT_FALSE(locator->Apply(*call));
}

TEST_F(CXMLMFInstanceLocatorTest, FindByPass)
{
    auto locator = Load(Function({{"signed", SIGNED}, {"unsigned", UNSIGNED}}));
    auto call = Call("{x double {1 1} {ufixed floor wrap {40 8}} {}}");
    // Nothing matched yet: no candidates.
    EXPECT_FALSE(locator->FindByPass(*call, CXMLMFPass::kSign));

    EXPECT_TRUE(locator->Refine(*call));
    // The next check relies on there being exactly one candidate, so the test stops here if there
    // are more or fewer.
    ASSERT_EQ(1u, locator->GetMatched().size());
    // One matched: true without testing, whatever the call.
    auto misfit = Call("{x double {1 1} {fixed round saturate {99 99}} {}}");
    EXPECT_TRUE(locator->FindByPass(*misfit, CXMLMFPass::kWord));
    EXPECT_EQ("unsigned ", Matched(*locator));

    auto both = Load(Function({{"a", ANY}, {"b", SIGNED}}));
    auto fits = Call("{x double {1 1} {fixed floor wrap {16 8}} {}}");
    EXPECT_TRUE(both->FindStrict(*fits));
    // With two candidates the shortcut for a single one does not apply, so the pass number is
    // looked at. A refused pass leaves the matched list as it was.
    EXPECT_FALSE(both->FindByPass(*fits, 0));  // not a single-property pass
    EXPECT_EQ("a b ", Matched(*both));
    auto wide = Call("{x double {1 1} {fixed floor wrap {40 8}} {}}");
    // Word 40 passes the is-any of "a" and fails the limit of 33 in "b", so the pass narrows the
    // existing list from two to one. Candidates come from that list, not from the whole function.
    EXPECT_TRUE(both->FindByPass(*wide, CXMLMFPass::kWord));
    EXPECT_EQ("a ", Matched(*both));
}

TEST_F(CXMLMFInstanceLocatorTest, ASinglePassEmptiesTheMessages)
{
    auto locator = Load(Function({{"a", ANY}, {"b", ANY}}));
    auto call = Call("{x double {1 1} {fixed floor wrap {16 8}} {}}");
    EXPECT_FALSE(locator->FindCollecting(*call));
    EXPECT_TRUE(locator->HasErrors());
    // The pass clears the ambiguity message although two candidates remain. Whoever wants the
    // messages of a collecting find has to read them before running a pass.
    EXPECT_TRUE(locator->FindByPass(*call, CXMLMFPass::kSign));
    EXPECT_EQ("a b ", Matched(*locator));
    EXPECT_FALSE(locator->HasErrors());
}

TEST_F(CXMLMFInstanceLocatorTest, ApplyAdaptsTheCallAndTheWriterReportsIt)
{
    auto locator = Load(Function({{"narrow", SIGNED}}));
    // Two things misfit "narrow": the word length 40 and the round mode "round". The fractional
    // length 10 is within is-any.
    auto call = Call("{x double {1 1} {fixed round wrap {40 10}} {}}");
    // This find fails, but it is needed for its flags: applying adopts the instance's mode only
    // where the call's mode was flagged as different. Without it the round mode would stay
    // "round".
    EXPECT_FALSE(locator->FindCollecting(*call));
    EXPECT_TRUE(locator->Refine(*call));
    EXPECT_TRUE(locator->Apply(*call));

    std::string report;
    // The word goes from 40 to 32, the largest length below 33. The fractional length drops by the
    // same 8 bits, from 10 to 2, so the 30 bits above the binary point are kept: 40 - 10 = 32 - 2.
    // Written also fills the report that the next check compares.
    EXPECT_EQ("{{x double {1 1} {fixed floor wrap {32 2}} {}}} {{y double {1 1} {} {}}}",
              Written(*call, false, report));
    // The fractional length is reported although the instance allows any, because it moved along
    // with the word length.
    EXPECT_EQ("\n\t\t\tThe first input's word length was changed from 40 to 32."
              "\n\t\t\tThe first input's fractional length was changed from 10 to 2."
              "\n\t\t\tThe first input's round mode was changed from \"round\" to \"floor\".",
              report);
}

TEST_F(CXMLMFInstanceLocatorTest, ApplyCanStillReject)
{
    // A constant the instance cannot take is not adapted away.
    auto locator = Load("<function name='f' description='d'><instance name='i' description='d'>"
                        "<input name='x' description='d' type='double'><constant flag='no'/></input>"
                        "<output name='y' description='d'/></instance></function>");
    auto call = Call("{x double {1 1} {} {5}}");
    // Refine lets a single candidate through untested, so the constant 5 comes to light only when
    // applying. A true result from Refine is no promise that Apply succeeds.
    EXPECT_TRUE(locator->Refine(*call));
    EXPECT_FALSE(locator->Apply(*call));
}

TEST_F(CXMLMFInstanceLocatorTest, FileProblems)
{
    // The instance has no output. Its own message comes first, followed by one from the enclosing
    // function element that names the function.
    auto locator = Load("<function name='f' description='d'><instance name='i' description='d'/></function>");
    EXPECT_TRUE(locator->HasErrors());
    EXPECT_EQ("\n\t\tThere must be at least one output on an \"instance\" element."
              "\n\t\tThere was an error parsing the \"instance\" element in the map function f",
              locator->GetErrorText());
    auto call = Call("");
    EXPECT_FALSE(locator->FindStrict(*call));
    EXPECT_FALSE(locator->FindCollecting(*call));
    // Refine returns true at once when there is one candidate, so false here shows that the
    // instance that failed to parse is not a candidate.
    EXPECT_FALSE(locator->Refine(*call));
}

TEST_F(CXMLMFInstanceLocatorTest, AFileThatDoesNotParse)
{
    // The function element is never closed, so this is malformed XML, not a well-formed file with
    // wrong content as in the test before.
    auto locator = Load("<function name='f' description='d'>");
    // Parse failures and content errors are kept apart. A caller that asks only HasErrors would
    // take this file for a good one that declares no instances.
    EXPECT_TRUE(locator->SawParseErrors());
    EXPECT_FALSE(locator->HasErrors());  // the parser's report went to the host
    EXPECT_FALSE(testhost::SentMessages().empty());
    // The function object exists even after a failed parse and is merely empty, so GetFunction can
    // still be called.
    EXPECT_TRUE(locator->GetFunction().GetInstances().empty());
    auto call = Call("{x double {1 1} {} {}}");
    EXPECT_FALSE(locator->FindStrict(*call));
    EXPECT_FALSE(locator->Refine(*call));
}

TEST_F(CXMLMFInstanceLocatorTest, FunctionFlagsAndTheFloatingPointModel)
{
    auto plain = Load(Function({{"i", SIGNED}}));
    EXPECT_FALSE(plain->IsFloatingPointModel());
    // The attributes mix "yes", "no" and "1" to show that each spelling is read as a boolean.
    auto floating = Load(Function({{"i", SIGNED}},
                                  "floating_point_model='yes' show_in_ui='no' turn_off_overflows='1'"));
    EXPECT_TRUE(floating->IsFloatingPointModel());
    EXPECT_FALSE(floating->ShowsInUI());
    // Hiding the function leaves the body flag at its default, true. The flags not given in the
    // file, such as the one for underflows, keep their defaults too.
    EXPECT_TRUE(floating->ShowsBodyInUI());
    EXPECT_TRUE(floating->TurnsOffOverflows());
    EXPECT_FALSE(floating->TurnsOffUnderflows());
    EXPECT_FALSE(floating->IgnoresConstantFunction());

    // Located under the floating-point model, a call keeps its format.
    auto call = Call("{x double {1 1} {fixed round wrap {40 10}} {}}");
    // Word 40 and mode "round" both misfit SIGNED. The location still counts as applied, but under
    // this model nothing is changed and no change sentence is produced.
    const CXMLMFLocation location = floating->Locate(*call);
    EXPECT_TRUE(location.applied);
    EXPECT_TRUE(location.changes.empty());
    std::string report;
    // The writer has to be told the model as well: the same call written with false would be
    // fitted to the instance's limits.
    EXPECT_EQ("{{x double {1 1} {fixed round wrap {40 10}} {}}} {{y double {1 1} {} {}}}",
              Written(*call, true, report));
    // Each file is its own model: the other one's call is still fitted.
    auto other = Call("{x double {1 1} {fixed round wrap {40 10}} {}}");
    // The three changes are word length, fractional length and round mode, the same as when
    // applying to a single signed instance.
    EXPECT_EQ(3u, plain->Locate(*other).changes.size());
}

TEST_F(CXMLMFInstanceLocatorTest, ProcessingAgainReadsTheFunctionAfresh)
{
    auto locator = Load(Function({{"a", ANY}}));
    auto call = Call("{x double {1 1} {fixed floor wrap {16 8}} {}}");
    EXPECT_TRUE(locator->FindStrict(*call));
    locator->ProcessDocument();
    // Processing replaces the instances, so a located pointer kept from the earlier find would
    // dangle.
    EXPECT_EQ(nullptr, locator->GetLocatedInstance());  // no pointer to the old instances
    // The new instances replace the old ones. Were they appended, there would be two named "a"
    // here, and the collecting find below would fail as ambiguous.
    EXPECT_EQ(1u, locator->GetFunction().GetInstances().size());
    EXPECT_TRUE(locator->FindCollecting(*call));
}

TEST_F(CXMLMFInstanceLocatorTest, RepeatedInputsThroughTheLocator)
{
    // One trailing input may repeat. The call below gives 4 inputs for 2 declared, which leaves 2
    // extra, so b repeats twice and the repeats are named b1 and b2.
    auto locator = Load("<function name='f' description='d'><instance name='sum' description='d' "
                        "num_inputs_to_repeat='1'><input name='a' description='d' type='double'/>"
                        "<input name='b' description='d' type='double'/><output name='y' description='d'/>"
                        "</instance></function>");
    auto call = Call("{a double {1 1} {} {}} {b double {1 1} {} {}} {b double {1 1} {} {}} "
                     "{b double {1 1} {} {}}");
    const CXMLMFLocation location = locator->Locate(*call);
    ASSERT_NE(nullptr, location.instance);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "b1", "b2"}), location.inputNames);
    // Names get a number only for repeats. The single output keeps its plain name.
    EXPECT_EQ((std::vector<std::string>{"y"}), location.outputNames);
    // The next call's names are its own: the instance keeps nothing of a call.
    auto exact = Call("{a double {1 1} {} {}} {b double {1 1} {} {}}");
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), locator->Locate(*exact).inputNames);
}

TEST_F(CXMLMFInstanceLocatorTest, LocateGivesOneValue)
{
    // "a" comes first in the file but could take the call only after changes to word length and
    // round mode. Locate prefers an instance that fits as given over adapting the call to an
    // earlier one.
    auto locator = Load(Function({{"a", SIGNED}, {"b", ANY}}));
    auto call = Call("{x double {1 1} {fixed round wrap {40 10}} {}}");
    const CXMLMFLocation location = locator->Locate(*call);
    ASSERT_NE(nullptr, location.instance);
    EXPECT_EQ("b", location.instance->GetName());  // fits as given
    EXPECT_EQ(1u, location.matched.size());
    EXPECT_TRUE(location.applied);
    EXPECT_TRUE(location.changes.empty());
    EXPECT_TRUE(location.messages.empty());

    // With "b" gone nothing fits as given, so the same call text is now adapted and each change is
    // reported. A new call is built because the first has already been through Locate.
    auto narrow = Load(Function({{"narrow", SIGNED}}));
    auto adapted = Call("{x double {1 1} {fixed round wrap {40 10}} {}}");
    const CXMLMFLocation changed = narrow->Locate(*adapted);
    EXPECT_EQ((std::vector<std::string>{
                  "The first input's word length was changed from 40 to 32.",
                  "The first input's fractional length was changed from 10 to 2.",
                  "The first input's round mode was changed from \"round\" to \"floor\"."}),
              changed.changes);

    // One instance is always the one refine leaves; of two, none may fit.
    auto two = Load(Function({{"a", SIGNED}, {"b", UNSIGNED}}));
    // The call has type fi where both instances want double, and it carries no quantizer. With two
    // candidates Refine really tests them, so none is left and the location has a null instance.
    auto none = Call("{x fi {1 1} {} {}}");
    const CXMLMFLocation nothing = two->Locate(*none);
    EXPECT_EQ(nullptr, nothing.instance);
    EXPECT_TRUE(nothing.matched.empty());
}

TEST_F(CXMLMFInstanceLocatorTest, ExplainNamesTheFirstMisfitOfEachInstance)
{
    // Each instance ends differently for the call below: "short" fits, "two" wants another input,
    // "narrow" wants a shorter word, and "real" wants another type.
    auto locator = Load("<function name='f' description='d'>"
                        "<instance name='short' description='d'><input name='x' description='d' "
                        "type='fi'/><output name='y' description='d'/></instance>"
                        "<instance name='two' description='d'><input name='x' description='d' "
                        "type='fi'/><input name='h' description='d' type='fi'/>"
                        "<output name='y' description='d'/></instance>"
                        "<instance name='narrow' description='d'><input name='x' description='d' "
                        "type='fi'><shape type='vector'/><quantizer mode='fixed' "
                        "word='is-less-than=33' fractional='is-any' roundmode='floor' "
                        "overflowmode='wrap'/></input><output name='y' description='d'/></instance>"
                        "<instance name='real' description='d'><input name='x' description='d' "
                        "type='double'/><output name='y' description='d'/></instance>"
                        "</function>");
    ASSERT_FALSE(locator->HasErrors()) << locator->GetErrorText();
    auto call = Call("{x fi {1 64} {fixed floor wrap {40 24}} {}}");
    // The matcher works on the function alone, without the locator's matched list or messages.
    CXMLMFMatcher matcher(locator->GetFunction());
    const std::vector<CXMLMFReason> reasons = matcher.Explain(*call);
    // There is one reason per instance in document order, fitting ones included. The checks below
    // index the list, so a wrong size has to stop the test.
    ASSERT_EQ(4u, reasons.size());
    EXPECT_TRUE(reasons[0].fits);
    EXPECT_FALSE(reasons[1].fits);
    EXPECT_EQ("inputs", reasons[1].misfit.property);
    EXPECT_EQ("1", reasons[1].misfit.value);
    EXPECT_EQ("2", reasons[1].misfit.wants);
    // Arguments count from 1 in a reason, so 0 marks a misfit that belongs to the whole list and
    // not to one argument. Here 1 input was given and 2 are wanted.
    EXPECT_EQ(0, reasons[1].misfit.argument);
    // The {1 64} input passes the type and the vector shape of "narrow" before the word length 40
    // fails, so the word is the first misfit reported.
    EXPECT_EQ("word", reasons[2].misfit.property);
    EXPECT_EQ(1, reasons[2].misfit.argument);
    EXPECT_EQ("x", reasons[2].misfit.name);
    EXPECT_EQ("40", reasons[2].misfit.value);
    EXPECT_EQ("is-less-than=33", reasons[2].misfit.wants);
    EXPECT_EQ("type", reasons[3].misfit.property);
    EXPECT_EQ("fi", reasons[3].misfit.value);
    EXPECT_EQ("double", reasons[3].misfit.wants);
    // One fits: none is nearest. Without it, the word came latest.
    EXPECT_EQ(nullptr, CXMLMFMatcher::Nearest(reasons));
    // Dropping the first reason leaves only misfits. "two" failed on the number of inputs and
    // "real" on the type, both ahead of the quantizer that "narrow" reached, so "narrow" counts as
    // nearest.
    const std::vector<CXMLMFReason> misfits(reasons.begin() + 1, reasons.end());
    ASSERT_NE(nullptr, CXMLMFMatcher::Nearest(misfits));
    EXPECT_EQ("narrow", CXMLMFMatcher::Nearest(misfits)->instance->GetName());
    // Explaining changed nothing: the call still fits the first as it came.
    EXPECT_FALSE(call->GetInput(0)->GetQuantizer()->IsChanged(CXMLMFCallQuantizer::kChangedWord));
}

}  // namespace
