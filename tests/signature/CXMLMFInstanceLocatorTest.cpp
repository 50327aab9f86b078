// The locator: reading a signature file, strict and collecting finds,
// ambiguity, refining by single-property passes, applying, and the change
// sentences of a located call.
#include "signature/CXMLMFInstanceLocator.h"

#include "host/TclDataObj.h"
#include "signature/CXMLMFBase.h"
#include "signature/CXMLMFCall.h"
#include "signature/CXMLMFInstanceObject.h"
#include "signature/CXMLMFState.h"
#include "tests/signature/SignatureTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Signature XML is written to a file, a CXMLMFInstanceLocator reads it, and calls built from Tcl
// lists are matched against its instances. A strict or collecting find fills the list of matched
// instances, Refine narrows the candidates one property at a time, and Apply adapts the call to
// the instance that was located. Flags set on the call's quantizers during a collecting find
// influence the refining, so these steps have to share one call object. The matching pass and the
// floating-point model are global in CXMLMFState, which is why many tests check that the pass is
// strict again afterwards.
class CXMLMFInstanceLocatorTest : public sigtest::CSignatureTest {
protected:
    // The floating-point model is static, and loading a file with floating_point_model='yes'
    // switches it on. Without this reset it would leak into the tests that run later.
    void TearDown() override
    {
        CXMLMFState::SetFloatingPoint(false);
        sigtest::CSignatureTest::TearDown();
    }

    // Does not check the outcome of reading, so that files with problems can be loaded the same
    // way; a test that cares looks at HasErrors or SawParseErrors itself.
    std::unique_ptr<CXMLMFInstanceLocator> Load(const std::string& xml)
    {
        auto locator = std::make_unique<CXMLMFInstanceLocator>(WriteFile(xml).c_str());
        locator->ProcessDocument();
        return locator;
    }

    // The empty vectors mean that no property is skipped. The default output suits the single
    // output "y" in the signatures used here, so most tests only spell out the inputs.
    static std::unique_ptr<CXMLMFCall> Call(const std::string& inputs,
                                            const std::string& outputs = "{y double {1 1} {} {}}")
    {
        return std::make_unique<CXMLMFCall>(CTclDataObj(inputs), std::vector<std::string>{},
                                            CTclDataObj(outputs), std::vector<std::string>{});
    }

    // Joins the names in list order with a space after each, so two matches read "a b " and none
    // reads "". Comparing this text checks number, order and identity together.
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
    // The first of each pair serves as name and description, the second as quantizer attributes.
    // Input name, type and output are the same throughout, so nothing but the quantizer can tell
    // the instances apart.
    std::string xml = std::string("<function name='f' description='d' ") + attributes + ">";
    for (const auto& instance : instances)
        xml += std::string("<instance name='") + instance.first + "' description='" + instance.first
               + " form'><input name='x' description='d' type='double'><quantizer " + instance.second
               + "/></input><output name='y' description='d'/></instance>";
    return xml + "</function>";
}

// Differs from UNSIGNED in the mode alone. The bound is exclusive: 32 is the longest word that
// fits, so calls with 16 match and calls with 40 do not.
#define SIGNED "mode='fixed' word='is-less-than=33' fractional='is-any' roundmode='floor' overflowmode='wrap'"
#define UNSIGNED "mode='ufixed' word='is-less-than=33' fractional='is-any' roundmode='floor' overflowmode='wrap'"
// Accepts every format used here, which makes it the instance that overlaps with SIGNED.
#define ANY "mode='is-any' word='is-any' fractional='is-any' roundmode='is-any' overflowmode='is-any'"

TEST_F(CXMLMFInstanceLocatorTest, OneInstance)
{
    auto locator = Load(Function({{"one", SIGNED}}));
    ASSERT_FALSE(locator->HasErrors()) << locator->GetErrorText();
    EXPECT_EQ("f", locator->GetFunction().GetName());

    auto fits = Call("{x double {1 1} {fixed floor wrap {16 8}} {}}");
    EXPECT_TRUE(locator->FindStrict(*fits));
    ASSERT_NE(nullptr, locator->GetLocatedInstance());
    EXPECT_EQ("one", locator->GetLocatedInstance()->GetName());

    auto misfit = Call("{x double {1 1} {fixed floor wrap {40 8}} {}}");
    EXPECT_FALSE(locator->FindStrict(*misfit));
    // A find that fails also clears the instance located by the find before it.
    EXPECT_EQ(nullptr, locator->GetLocatedInstance());
    // With one instance there is nothing to refine.
    EXPECT_TRUE(locator->Refine(*misfit));
    // The strict find has just left the list empty, yet the instance is back: Refine begins with
    // all instances of the function, not with the last matches.
    EXPECT_EQ("one ", Matched(*locator));
    EXPECT_EQ(CXMLMFState::kPassStrict, CXMLMFState::GetMatchingPass());
}

// Each find starts with an empty list. If matches piled up, the names would read "one one one "
// and the collecting find would report the call as ambiguous.
TEST_F(CXMLMFInstanceLocatorTest, RepeatedFindsDoNotMatchTwice)
{
    auto locator = Load(Function({{"one", SIGNED}}));
    auto fits = Call("{x double {1 1} {fixed floor wrap {16 8}} {}}");
    EXPECT_TRUE(locator->FindStrict(*fits));
    EXPECT_TRUE(locator->FindStrict(*fits));
    EXPECT_TRUE(locator->FindCollecting(*fits));
    EXPECT_EQ("one ", Matched(*locator));
    EXPECT_FALSE(locator->HasErrors());
}

TEST_F(CXMLMFInstanceLocatorTest, AmbiguousCollectingFind)
{
    auto locator = Load(Function({{"a", ANY}, {"b", SIGNED}, {"c", ANY}}));
    auto call = Call("{x double {1 1} {fixed floor wrap {16 8}} {}}");
    EXPECT_FALSE(locator->FindCollecting(*call));
    EXPECT_EQ("a b c ", Matched(*locator));  // every candidate is tested
    // One message for each match after the first: three matches give two messages, two matches
    // give one.
    EXPECT_EQ("\n\t\tAmbiguous map function call. Multiple instances have matched."
              "\n\t\tAmbiguous map function call. Multiple instances have matched.",
              locator->GetErrorText());
    // The first match is kept as the located instance although the find returned false, so a
    // non-null pointer here does not mean that the call was resolved.
    EXPECT_EQ("a", locator->GetLocatedInstance()->GetName());
    EXPECT_EQ(CXMLMFState::kPassStrict, CXMLMFState::GetMatchingPass());

    // Two that fit: one message.
    auto two = Load(Function({{"a", ANY}, {"b", SIGNED}}));
    // The same call can be used again, since it fits these instances and so had no property
    // flagged.
    EXPECT_FALSE(two->FindCollecting(*call));
    EXPECT_EQ("a b ", Matched(*two));
    EXPECT_EQ("\n\t\tAmbiguous map function call. Multiple instances have matched.", two->GetErrorText());
}

// Several matches count as success for a strict find, with no message. Only the collecting find
// treats them as an error.
TEST_F(CXMLMFInstanceLocatorTest, StrictFindIsNotAmbiguous)
{
    auto locator = Load(Function({{"a", ANY}, {"b", SIGNED}}));
    auto call = Call("{x double {1 1} {fixed floor wrap {16 8}} {}}");
    EXPECT_TRUE(locator->FindStrict(*call));
    EXPECT_EQ("a b ", Matched(*locator));
    EXPECT_FALSE(locator->HasErrors());
}

TEST_F(CXMLMFInstanceLocatorTest, RefineSkipsAFlaggedSign)
{
    auto locator = Load(Function({{"signed", SIGNED}, {"unsigned", UNSIGNED}}));
    // "is-any" as an actual sign fits neither: collecting flags it.
    auto call = Call("{x double {1 1} {is-any floor wrap {16 8}} {}}");
    EXPECT_FALSE(locator->FindCollecting(*call));
    EXPECT_EQ("", Matched(*locator));
    // The flag is stored on the call, which is how the finding reaches Refine below.
    EXPECT_TRUE(call->GetInput(0)->GetQuantizer()->IsChanged(CXMLMFCallQuantizer::kChangedSign));
    // No pass tests the flagged sign, and nothing else tells them apart.
    EXPECT_TRUE(locator->Refine(*call));
    // Refine reports success while two instances remain; true means at least one candidate, not
    // exactly one.
    EXPECT_EQ("signed unsigned ", Matched(*locator));
    EXPECT_EQ(CXMLMFState::kPassStrict, CXMLMFState::GetMatchingPass());
}

TEST_F(CXMLMFInstanceLocatorTest, RefineBySign)
{
    auto locator = Load(Function({{"signed", SIGNED}, {"unsigned", UNSIGNED}}));
    auto call = Call("{x double {1 1} {ufixed floor wrap {40 8}} {}}");
    // No collecting find came first, so the sign is not flagged and is tested. "ufixed" rules out
    // the signed instance. The word length of 40 would fit neither, but with one candidate left it
    // is not tested any more.
    EXPECT_TRUE(locator->Refine(*call));  // the sign pass leaves one
    EXPECT_EQ("unsigned ", Matched(*locator));
}

TEST_F(CXMLMFInstanceLocatorTest, RefineFailsWhenAPassLeavesNone)
{
    auto locator = Load(Function({{"signed", SIGNED}, {"unsigned", UNSIGNED}}));
    // An unusable sign as in the skipping test, but without a collecting find before it.
    // Unflagged, it is tested and rules out both instances.
    auto call = Call("{x double {1 1} {bogus floor wrap {16 8}} {}}");
    EXPECT_FALSE(locator->Refine(*call));
    EXPECT_EQ("", Matched(*locator));
    EXPECT_EQ(nullptr, locator->GetLocatedInstance());
    // With no instance located there is nothing to adapt the call to, so Apply returns false.
    EXPECT_FALSE(locator->Apply(*call));
}

TEST_F(CXMLMFInstanceLocatorTest, FindByPass)
{
    auto locator = Load(Function({{"signed", SIGNED}, {"unsigned", UNSIGNED}}));
    auto call = Call("{x double {1 1} {ufixed floor wrap {40 8}} {}}");
    // Nothing matched yet: no candidates.
    EXPECT_FALSE(locator->FindByPass(*call, CXMLMFState::kPassSign));

    EXPECT_TRUE(locator->Refine(*call));
    ASSERT_EQ(1u, locator->GetMatched().size());
    // One matched: true without testing, whatever the call.
    auto misfit = Call("{x double {1 1} {fixed round saturate {99 99}} {}}");
    // The call breaks the word limit with 99 bits, and the candidate stays nevertheless, because a
    // single match is not tested again.
    EXPECT_TRUE(locator->FindByPass(*misfit, CXMLMFState::kPassWord));
    EXPECT_EQ("unsigned ", Matched(*locator));

    auto both = Load(Function({{"a", ANY}, {"b", SIGNED}}));
    auto fits = Call("{x double {1 1} {fixed floor wrap {16 8}} {}}");
    // Needed first: FindByPass works on the matches of an earlier find, and this one supplies both
    // instances.
    EXPECT_TRUE(both->FindStrict(*fits));
    EXPECT_FALSE(both->FindByPass(*fits, 0));  // not a single-property pass
    // The refused pass value leaves the candidates as they were, so the next pass still has both
    // to choose from.
    EXPECT_EQ("a b ", Matched(*both));
    // Only the word length is wrong for "b": 40 is not less than 33. "a" takes any length, so the
    // word pass drops "b" and keeps "a".
    auto wide = Call("{x double {1 1} {fixed floor wrap {40 8}} {}}");
    EXPECT_TRUE(both->FindByPass(*wide, CXMLMFState::kPassWord));
    EXPECT_EQ("a ", Matched(*both));
    EXPECT_EQ(CXMLMFState::kPassStrict, CXMLMFState::GetMatchingPass());
}

// The collecting find leaves an ambiguity message. The sign pass removes it and adds none,
// although both instances still match, since a single pass does not treat two matches as an error.
TEST_F(CXMLMFInstanceLocatorTest, ASinglePassEmptiesTheMessages)
{
    auto locator = Load(Function({{"a", ANY}, {"b", ANY}}));
    auto call = Call("{x double {1 1} {fixed floor wrap {16 8}} {}}");
    EXPECT_FALSE(locator->FindCollecting(*call));
    EXPECT_TRUE(locator->HasErrors());
    EXPECT_TRUE(locator->FindByPass(*call, CXMLMFState::kPassSign));
    EXPECT_EQ("a b ", Matched(*locator));
    EXPECT_FALSE(locator->HasErrors());
}

TEST_F(CXMLMFInstanceLocatorTest, ApplyAdaptsTheCallAndTheWriterReportsIt)
{
    auto locator = Load(Function({{"narrow", SIGNED}}));
    // Misfits in two ways: a word of 40 bits where at most 32 fit, and "round" where "floor" is
    // required.
    auto call = Call("{x double {1 1} {fixed round wrap {40 10}} {}}");
    // Must come before Refine and Apply: this find flags the properties that do not fit.
    EXPECT_FALSE(locator->FindCollecting(*call));
    EXPECT_TRUE(locator->Refine(*call));
    EXPECT_TRUE(locator->Apply(*call));
    EXPECT_EQ(CXMLMFState::kPassStrict, CXMLMFState::GetMatchingPass());

    CTclDataObj written;
    // The writers each append one element to this list: first the list of inputs, then the list of
    // outputs. They also share one report string.
    written.MakeList();
    std::string report;
    call->WriteInputs(written, report);
    call->WriteOutputs(written, report);
    // The word shrinks to 32, the longest allowed. The fractional length follows so that the
    // integer part keeps its size: 40 - 10 = 30 bits, and 32 - 30 = 2.
    EXPECT_EQ("{{x double {1 1} {fixed floor wrap {32 2}} {}}} {{y double {1 1} {} {}}}",
              written.GetStringValue());
    // Only properties that changed get a sentence. "wrap" and "fixed" fitted already and are not
    // mentioned, and the output adds nothing.
    EXPECT_EQ("\n\t\t\tThe first input's word length was changed from 40 to 32."
              "\n\t\t\tThe first input's fractional length was changed from 10 to 2."
              "\n\t\t\tThe first input's round mode was changed from \"round\" to \"floor\".",
              report);
}

// Refine returns true here because a lone instance is not tested, so its success is no promise for
// Apply, which does test the constant: 5 is given where flag='no' allows none.
TEST_F(CXMLMFInstanceLocatorTest, ApplyCanStillReject)
{
    // A constant the instance cannot take is not adapted away.
    auto locator = Load("<function name='f' description='d'><instance name='i' description='d'>"
                        "<input name='x' description='d' type='double'><constant flag='no'/></input>"
                        "<output name='y' description='d'/></instance></function>");
    auto call = Call("{x double {1 1} {} {5}}");
    EXPECT_TRUE(locator->Refine(*call));
    EXPECT_FALSE(locator->Apply(*call));
}

TEST_F(CXMLMFInstanceLocatorTest, FileProblems)
{
    // Well-formed XML whose instance has no output. The file can be read, but its content is
    // refused, and that is what HasErrors reports.
    auto locator = Load("<function name='f' description='d'><instance name='i' description='d'/></function>");
    EXPECT_TRUE(locator->HasErrors());
    EXPECT_EQ("\n\t\tThere must be at least one output on an \"instance\" element."
              "\n\t\tThere was an error parsing the \"instance\" element in the map function f",
              locator->GetErrorText());
    auto call = Call("");
    EXPECT_FALSE(locator->FindStrict(*call));
    EXPECT_FALSE(locator->FindCollecting(*call));
    EXPECT_FALSE(locator->Refine(*call));
    // Even calls that fail for lack of a usable instance must leave the strict pass in force.
    EXPECT_EQ(CXMLMFState::kPassStrict, CXMLMFState::GetMatchingPass());
}

// The end tag is missing, so the XML itself is broken. This is kept apart from problems with the
// content: SawParseErrors is set, while the locator's own error text stays empty.
TEST_F(CXMLMFInstanceLocatorTest, AFileThatDoesNotParse)
{
    auto locator = Load("<function name='f' description='d'>");
    EXPECT_TRUE(locator->SawParseErrors());
    EXPECT_FALSE(locator->HasErrors());  // the parser's report went to the host
    EXPECT_FALSE(testhost::SentMessages().empty());
    // The function is still there but empty, so finds and Refine can be called and simply return
    // false.
    EXPECT_TRUE(locator->GetFunction().GetInstances().empty());
    auto call = Call("{x double {1 1} {} {}}");
    EXPECT_FALSE(locator->FindStrict(*call));
    EXPECT_FALSE(locator->Refine(*call));
}

TEST_F(CXMLMFInstanceLocatorTest, FunctionFlagsAndTheFloatingPointModel)
{
    auto plain = Load(Function({{"i", SIGNED}}));
    EXPECT_FALSE(CXMLMFState::IsFloatingPoint());
    // Loaded second on purpose, after the check that an ordinary file leaves the global model off.
    auto floating = Load(Function({{"i", SIGNED}},
                                  "floating_point_model='yes' show_in_ui='no' turn_off_overflows='1'"));
    EXPECT_TRUE(floating->IsFloatingPointModel());
    EXPECT_TRUE(CXMLMFState::IsFloatingPoint());  // the file read last decides
    EXPECT_FALSE(floating->ShowsInUI());
    EXPECT_TRUE(floating->ShowsBodyInUI());
    EXPECT_TRUE(floating->TurnsOffOverflows());
    EXPECT_FALSE(floating->TurnsOffUnderflows());
    EXPECT_FALSE(floating->IgnoresConstantFunction());

    // Written under the floating-point model, a call keeps its format.
    auto call = Call("{x double {1 1} {fixed floor wrap {40 10}} {}}");
    // The results of both steps are not of interest; they are called because Apply needs the
    // instance they locate.
    floating->FindCollecting(*call);
    floating->Refine(*call);
    EXPECT_TRUE(floating->Apply(*call));
    CTclDataObj written;
    written.MakeList();
    std::string report;
    call->WriteInputs(written, report);
    // Outside this model, the SIGNED limit would cut the word from 40 to 32. Here the format is
    // written unchanged, and the report stays empty because nothing was altered.
    EXPECT_EQ("{{x double {1 1} {fixed floor wrap {40 10}} {}}}", written.GetStringValue());
    EXPECT_EQ("", report);
}

TEST_F(CXMLMFInstanceLocatorTest, ProcessingAgainReadsTheFunctionAfresh)
{
    auto locator = Load(Function({{"a", ANY}}));
    auto call = Call("{x double {1 1} {fixed floor wrap {16 8}} {}}");
    EXPECT_TRUE(locator->FindStrict(*call));
    locator->ProcessDocument();
    EXPECT_EQ(nullptr, locator->GetLocatedInstance());  // no pointer to the old instances
    // Still one instance and not two: reading again replaces the function's content instead of
    // adding to it.
    EXPECT_EQ(1u, locator->GetFunction().GetInstances().size());
    EXPECT_TRUE(locator->FindCollecting(*call));
}

TEST_F(CXMLMFInstanceLocatorTest, RepeatedInputsThroughTheLocator)
{
    // Repeats the last input: the signature lists a and b, and the call passes a followed by three
    // inputs named b.
    auto locator = Load("<function name='f' description='d'><instance name='sum' description='d' "
                        "num_inputs_to_repeat='1'><input name='a' description='d' type='double'/>"
                        "<input name='b' description='d' type='double'/><output name='y' description='d'/>"
                        "</instance></function>");
    auto call = Call("{a double {1 1} {} {}} {b double {1 1} {} {}} {b double {1 1} {} {}} "
                     "{b double {1 1} {} {}}");
    EXPECT_TRUE(locator->FindCollecting(*call));
    CTclDataObj names;
    names.MakeList();
    locator->GetLocatedInstance()->WriteInputNames(names);
    // The first b keeps its plain name and the two extra ones are numbered from 1. The instance
    // declares just two inputs, so the number of repeats comes from the match, and the find has to
    // run before the names are written.
    EXPECT_EQ("{a b b1 b2}", names.GetStringValue());
}

// Adds nothing to the fixture; TEST_F takes the suite name from a class, so a separate suite needs
// one of its own.
class CXMLMFBaseTest : public sigtest::CSignatureTest {};

TEST_F(CXMLMFBaseTest, IsParentOfType)
{
    // Written without white space, because a blank before the instance would make getFirstChild
    // return a text node.
    xercesc::DOMElement* root = Root("<function><instance/></function>");
    xercesc::DOMNode* instance = root->getFirstChild();
    const CXMLMFElementType function(CXMLMFElementType::kFunction);
    EXPECT_TRUE(CXMLMFBase::IsParentOfType(instance, function));
    // The type is compared with the parent, not with the node itself: the node is an instance, but
    // its parent is a function.
    EXPECT_FALSE(CXMLMFBase::IsParentOfType(instance, CXMLMFElementType(CXMLMFElementType::kInstance)));
    EXPECT_FALSE(CXMLMFBase::IsParentOfType(root, function));  // the document is no element
    EXPECT_FALSE(CXMLMFBase::IsParentOfType(root->getOwnerDocument(), function));
    EXPECT_FALSE(CXMLMFBase::IsParentOfType(nullptr, function));
}

}  // namespace
