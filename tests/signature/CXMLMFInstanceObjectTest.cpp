// Reading "instance" elements, describing them, their names and positions,
// and the test of a call with repeated trailing arguments.
#include "signature/CXMLMFInstanceObject.h"

#include "host/TclDataObj.h"
#include "signature/CXMLMFCall.h"
#include "mfsig/CallLists.h"
#include "tests/signature/SignatureTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using sigtest::Joined;

// Parse serves the tests of bad elements and hands back messages and result, while Read is for
// elements that must parse. Calls are matched against the instance by position, and the tests look
// at its answers and at the names it gives for a number of arguments.
class CXMLMFInstanceObjectTest : public sigtest::CSignatureTest {
protected:
    /// The instance read from the first "instance" element of xml.
    std::unique_ptr<CXMLMFInstanceObject> Parse(const std::string& xml,
                                                std::list<std::string>& messages, bool& ok)
    {
        // The instance is returned even when parsing fails, and ok carries the outcome, so the
        // caller must look at ok before relying on the contents.
        auto instance = std::make_unique<CXMLMFInstanceObject>();
        ok = instance->Parse(First(xml, "instance"), messages);
        return instance;
    }

    /// An instance inside a function element; its body is the instance's children.
    std::unique_ptr<CXMLMFInstanceObject> Read(const std::string& attributes, const std::string& body)
    {
        std::list<std::string> messages;
        bool ok = false;
        auto instance = Parse("<function><instance " + attributes + ">" + body + "</instance></function>",
                              messages, ok);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns one. A test therefore goes on with the partly read
        // instance after a failure here.
        EXPECT_TRUE(ok) << Joined(messages);
        return instance;
    }

    /// The names for a call of given arguments, as one text.
    static std::string Names(const CXMLMFInstanceObject& instance, bool inputs, int given)
    {
        // The names depend on how many arguments the call gives, not on a particular call, so a
        // number is enough.
        std::string text;
        for (const std::string& name :
             inputs ? instance.GetInputNames(given) : instance.GetOutputNames(given))
            text += (text.empty() ? "" : " ") + name;
        return text;
    }
};

// These macros join adjacent string literals, so their arguments must be literals and not
// variables. ARG always adds a type because an input without one does not parse. OUT leaves it
// out, since an output may lack it.
#define ARG(dir, n) "<" dir " name='" n "' description='" n " text' type='double'/>"
#define OUT(n) "<output name='" n "' description='d'/>"

TEST_F(CXMLMFInstanceObjectTest, ParseMessages)
{
    // Messages are joined with "|" before each, so "" means none. A missing name is accepted while
    // a missing description is not, and the parent must be the function element itself, not an
    // ancestor further up. A bad argument gives two messages, its own and one naming the instance
    // by its description.
    const struct {
        const char* xml;
        const char* messages;
    } cases[] = {
        {"<function><instance name='i' description='d'>" OUT("y") "</instance></function>", ""},
        {"<function><instance description='d'>" OUT("y") "</instance></function>", ""},  // no name
        {"<function><group><instance name='i' description='d'>" OUT("y") "</instance></group></function>",
         "|\"Instance\" declared but parent element was not a \"function\" element."},
        {"<instance name='i' description='d'>" OUT("y") "</instance>",
         "|\"Instance\" declared but parent element was not a \"function\" element."},
        {"<function><instance name='i'>" OUT("y") "</instance></function>",
         "|Missing required attribute \"description\" on \"instance\" element."},
        {"<function><instance name='i' description='d' isunsupported='perhaps'>" OUT("y")
         "</instance></function>",
         "|The attribute \"isunsupported\" on an instance element is an unsupported boolean type.  "
         "Valid types are yes/no, true/false, 1/0"},
        {"<function><instance name='i' description='d' num_inputs_to_repeat='1:2'>" OUT("y")
         "</instance></function>",
         "|The attribute \"num_inputs_to_repeat\" on an instance element is an unsupported integer "
         "type."},
        {"<function><instance name='i' description='d' num_inputs_to_repeat='1,2'>" OUT("y")
         "</instance></function>",
         "|The attribute \"num_inputs_to_repeat\" on an instance element is an unsupported integer "
         "type."},
        {"<function><instance name='i' description='d' num_outputs_to_repeat='two'>" OUT("y")
         "</instance></function>",
         "|The attribute \"num_outputs_to_repeat\" on an instance element is an unsupported integer "
         "type."},
        {"<function><instance name='i' description='the form'><input name='a' description='d'/>" OUT("y")
         "</instance></function>",
         "|Missing required attribute type on input\"a\"."
         "|There was an error parsing an \"input\" element for the \"instance\" with a description "
         "of the form"},
        {"<function><instance name='i' description='the form'><output name='y'/></instance></function>",
         "|Missing required attribute description on output\"y\"."
         "|There was an error parsing an \"output\" element for the \"instance\" with a description "
         "of the form"},
        {"<function><instance name='i' description='d'>" ARG("input", "a") "</instance></function>",
         "|There must be at least one output on an \"instance\" element."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        std::list<std::string> messages;
        bool ok = false;
        Parse(c.xml, messages, ok);
        // The expected result is derived from the message text: a parse succeeds exactly when it
        // reports nothing.
        EXPECT_EQ(*c.messages == '\0', ok);
        EXPECT_EQ(c.messages, Joined(messages));
    }
}

TEST_F(CXMLMFInstanceObjectTest, WhatAParseStores)
{
    auto instance = Read("name='filt' description='d' additional_parameters='p' callback='cb' "
                         "RTLcallback='rtl' num_inputs_to_repeat='2' num_outputs_to_repeat='-1'",
                         "<wrapper>" ARG("input", "a") "</wrapper>" OUT("y") ARG("input", "b"));
    EXPECT_EQ("filt", instance->GetName());
    EXPECT_EQ("p", instance->GetAdditionalParameters());
    EXPECT_EQ("cb", instance->GetCallback());
    EXPECT_EQ("rtl", instance->GetRTLCallback());
    EXPECT_TRUE(instance->IsSupported());
    EXPECT_EQ(2, instance->GetInputsToRepeat());
    // A negative repeat count is a valid integer and is stored as given. It takes effect only when
    // a call is tested, where it allows no repeats.
    EXPECT_EQ(-1, instance->GetOutputsToRepeat());
    EXPECT_EQ(2, instance->GetInputCount());  // document order, at any depth
    EXPECT_EQ("a", instance->GetInput(1)->GetName());
    EXPECT_EQ("b", instance->GetInput(2)->GetName());
    EXPECT_EQ(1, instance->GetOutputCount());
}

TEST_F(CXMLMFInstanceObjectTest, UnsupportedFormsHaveNoCallback)
{
    // The file does give both callbacks, but they are dropped for an unsupported form, so a caller
    // sees the same empty text as when none was declared.
    auto instance = Read("name='i' description='d' isunsupported='yes' callback='cb' RTLcallback='r'", OUT("y"));
    EXPECT_FALSE(instance->IsSupported());
    EXPECT_EQ("", instance->GetCallback());
    EXPECT_EQ("", instance->GetRTLCallback());
    // The attribute is phrased negatively and the getter positively, so "no" reads as supported.
    EXPECT_TRUE(Read("name='i' description='d' isunsupported='no'", OUT("y"))->IsSupported());
}

TEST_F(CXMLMFInstanceObjectTest, StructFieldsAreNoArgumentsOfTheInstance)
{
    auto instance = Read("name='i' description='d'",
                         "<input name='s' description='d' type='struct'>" ARG("input", "f1") ARG("input", "f2")
                         "</input>" OUT("y"));
    // An unknown wrapper element is looked through when arguments are gathered, but an input
    // element is not: f1 and f2 belong to s. Counting them as arguments would give 3 and make the
    // one-argument call below fail.
    EXPECT_EQ(1, instance->GetInputCount());
    // For a struct, the third element of the argument holds the list of its fields in place of the
    // dimensions.
    auto call = ReadCall(CTclDataObj("{s struct {{f1 double {1 1} {} {}} {f2 double {1 1} {} {}}} {} {}}"), {},
                         CTclDataObj("{y double {1 1} {} {}}"), {});
    EXPECT_TRUE(instance->Accepts(*call));
}

TEST_F(CXMLMFInstanceObjectTest, Positions)
{
    // Positions count from 1. A position past the end gives the last argument, so a non-null
    // result does not prove that the position was declared.
    auto instance = Read("name='i' description='d'", ARG("input", "a") ARG("input", "b") OUT("y"));
    EXPECT_EQ("a", instance->GetInput(1)->GetName());
    EXPECT_EQ("b", instance->GetInput(2)->GetName());
    EXPECT_EQ("b", instance->GetInput(3)->GetName());  // past the end: the last
    EXPECT_EQ(nullptr, instance->GetInput(0));
    EXPECT_EQ(nullptr, instance->GetInput(-1));
    EXPECT_EQ("y", instance->GetOutput(9)->GetName());
    auto none = Read("name='i' description='d'", OUT("y"));
    // With no inputs there is no last one to fall back on, so even position 1 gives null and
    // callers have to allow for it.
    EXPECT_EQ(nullptr, none->GetInput(1));
}

TEST_F(CXMLMFInstanceObjectTest, Describe)
{
    auto one = Read("name='filt' description='Filters a by b.'",
                    "<input name='a' description='d' type='double'><constant flag='yes' values='is-any'/>"
                    "<shape type='scalar'/></input>" ARG("input", "b") OUT("y"));
    std::ostringstream out;
    one->Describe(out);
    // The constant flag, shape and type are printed in that order, each followed by a space, which
    // is why the argument lines end in one. An input without constant or shape, such as b, shows
    // its type alone.
    EXPECT_EQ("y = filt( a, b ) where,\n"
              "\t\ta is constant scalar double \n"
              "\t\tb is double \n"
              "\t\t\n"
              "\tFilters a by b.\n",
              out.str());

    // A single output is printed bare, several go in brackets. An empty input list leaves the two
    // spaces between the parentheses.
    auto two = Read("name='split' description='d'", OUT("lo") OUT("hi"));
    std::ostringstream twoOut;
    two->Describe(twoOut);
    EXPECT_EQ("[ lo, hi ] = split(  ) where,\n\t\t\n\t\t\n\td\n", twoOut.str());
}

/// A call with count inputs named x1, x2 ... of type double and one output.
std::unique_ptr<CXMLMFCall> CallWith(int inputs, int outputs = 1, const char* type = "double")
{
    // The names x1, x2 and y1 differ on purpose from the declared a, b and y: a call that fits
    // shows that arguments are matched by position and not by name. The type applies to the
    // inputs, while outputs are double throughout.
    std::string in, out;
    for (int i = 1; i <= inputs; ++i)
        in += "{x" + std::to_string(i) + " " + type + " {1 1} {} {}} ";
    for (int i = 1; i <= outputs; ++i)
        out += "{y" + std::to_string(i) + " double {1 1} {} {}} ";
    return ReadCall(CTclDataObj(in), {}, CTclDataObj(out), {});
}

TEST_F(CXMLMFInstanceObjectTest, RepeatedInputs)
{
    // A call fits when the arguments beyond the declared ones make up whole repeats of the
    // trailing group. With 3 declared, 2 to repeat and 5 given, the 2 extra are one repeat, named
    // b1 and c1. With 2 declared and 3 given, the 1 extra is half a repeat and fails. In the last
    // row the 2 extra would divide evenly, but a group of 2 cannot come from 1 declared input.
    const struct {
        const char* toRepeat;
        const char* inputs;  // the declared inputs
        int given;
        bool fits;
        const char* names;  // the input names written afterwards
    } cases[] = {
        {"1", ARG("input", "a") ARG("input", "b"), 2, true, "a b"},
        {"1", ARG("input", "a") ARG("input", "b"), 4, true, "a b b1 b2"},
        {"1", ARG("input", "a") ARG("input", "b"), 1, false, "a b"},  // fewer: never
        {"2", ARG("input", "a") ARG("input", "b"), 3, false, "a b"},  // not a whole repeat
        {"2", ARG("input", "a") ARG("input", "b") ARG("input", "c"), 5, true, "a b c b1 c1"},
        {"0", ARG("input", "a"), 2, false, "a"},
        {"-1", ARG("input", "a"), 2, false, "a"},
        // more to repeat than declared: the count cannot come out right
        {"2", ARG("input", "a"), 3, false, "a"},
    };
    for (const auto& c : cases) {
        // The trace names the repeat count and the number given, since several rows share the same
        // declared inputs.
        SCOPED_TRACE(std::string(c.toRepeat) + " / " + std::to_string(c.given));
        auto instance = Read(std::string("name='i' description='d' num_inputs_to_repeat='") + c.toRepeat
                                 + "'",
                             std::string(c.inputs) + OUT("y"));
        EXPECT_EQ(c.fits, instance->Accepts(*CallWith(c.given)));
        // The names follow the repeats; a count that fits no repeat names none.
        EXPECT_EQ(c.names, Names(*instance, true, c.given));
    }
}

TEST_F(CXMLMFInstanceObjectTest, RepeatsAreTheCallsNotTheInstances)
{
    // One instance serves many calls: a call with repeats leaves nothing
    // for the next one.
    auto instance = Read("name='i' description='d' num_inputs_to_repeat='1'",
                         ARG("input", "a") ARG("input", "b") OUT("y"));
    // Names are asked for before any call has been tested, which shows that they need no earlier
    // Accepts.
    EXPECT_EQ("a b", Names(*instance, true, 2));
    EXPECT_TRUE(instance->Accepts(*CallWith(4)));
    EXPECT_EQ("a b b1 b2", Names(*instance, true, 4));
    EXPECT_TRUE(instance->Accepts(*CallWith(2)));
    EXPECT_EQ("a b", Names(*instance, true, 2));
}

TEST_F(CXMLMFInstanceObjectTest, RepeatedOutputs)
{
    // One output is declared and three are given, so the two extra are repeats named y1 and y2.
    auto instance = Read("name='i' description='d' num_outputs_to_repeat='1'", ARG("input", "a") OUT("y"));
    EXPECT_TRUE(instance->Accepts(*CallWith(1, 3)));
    EXPECT_EQ("y y1 y2", Names(*instance, false, 3));
    // The two repeat counts are independent: three outputs are fine, but the second input has no
    // repeat to belong to and the call fails.
    EXPECT_FALSE(instance->Accepts(*CallWith(2, 3)));  // the inputs do not repeat
}

TEST_F(CXMLMFInstanceObjectTest, MisfitsAndMalformedArguments)
{
    auto instance = Read("name='i' description='d'", ARG("input", "a") ARG("input", "b") OUT("y"));
    EXPECT_TRUE(instance->Accepts(*CallWith(2)));
    EXPECT_FALSE(instance->Accepts(*CallWith(2, 1, "fi")));
    // Too few outputs reject a call just as a wrong input does, although the inputs fit.
    EXPECT_FALSE(instance->Accepts(*CallWith(2, 0)));
    EXPECT_TRUE(instance->Rejects(*CallWith(3)));
    // The second input is a bare name without type or dimensions. The number of inputs is right,
    // so it is the malformed element itself that must make the call fail.
    auto malformed = ReadCall(CTclDataObj("{a double {1 1} {} {}} {b}"), {},
                              CTclDataObj("{y double {1 1} {} {}}"), {});
    EXPECT_FALSE(instance->Accepts(*malformed));
}

TEST_F(CXMLMFInstanceObjectTest, CollectingTestsEveryArgument)
{
    // Word lengths 40 and 50 below both break the limit of 33, so each input has a misfit of its
    // own to be flagged.
    const char* const q = "<quantizer mode='fixed' word='is-less-than=33' fractional='is-any' "
                          "roundmode='floor' overflowmode='wrap'/>";
    auto instance = Read("name='i' description='d'",
                         std::string("<input name='a' description='d' type='double'>") + q
                             + "</input><input name='b' description='d' type='double'>" + q
                             + "</input>" OUT("y"));
    const char* const inputs = "{a double {1 1} {fixed floor wrap {40 8}} {}} "
                               "{b double {1 1} {fixed floor wrap {50 8}} {}}";
    {
        // The strict test gets its own call in its own scope, so nothing it does can show up in
        // the collecting check that follows.
        auto call = ReadCall(CTclDataObj(inputs), {}, CTclDataObj("{y double {1 1} {} {}}"), {});
        EXPECT_FALSE(instance->Accepts(*call));  // strict: stops at a
        // Inputs of a call count from 0, unlike those of an instance, which count from 1. This is
        // the quantizer of b.
        EXPECT_FALSE(call->GetInput(1)->GetQuantizer()->IsChanged(CXMLMFCallQuantizer::kChangedWord));
    }
    auto call = ReadCall(CTclDataObj(inputs), {}, CTclDataObj("{y double {1 1} {} {}}"), {});
    // The result is already settled by a, yet the test goes on to b. Later passes skip flagged
    // properties and applying adopts flagged modes, so a misfit left unflagged in b would be
    // treated wrongly there.
    EXPECT_FALSE(instance->Accepts(*call, CXMLMFPass::kCollect));
    EXPECT_TRUE(call->GetInput(0)->GetQuantizer()->IsChanged(CXMLMFCallQuantizer::kChangedWord));
    EXPECT_TRUE(call->GetInput(1)->GetQuantizer()->IsChanged(CXMLMFCallQuantizer::kChangedWord));
}

}  // namespace
