// Reading a signature file's function element, and describing the function.
#include "signature/CXMLMFFunctionObject.h"

#include "tests/signature/SignatureTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using sigtest::Joined;

// Function elements given as XML text are read into a CXMLMFFunctionObject, and the tests compare
// the messages, flags, instances and description that result. The fixture's Parse turns the text
// into a root element and hands it on with the caller's message list. What was read lives in the
// function object, including the instances found before a failure, and another parse of the same
// object replaces it. Instances are reached through smart pointers held by the function or as
// plain pointers copied out of it.
class CXMLMFFunctionObjectTest : public sigtest::CSignatureTest {
protected:
    // The root goes to the function unchecked, whatever its tag, which the "anything" row of the
    // first test depends on.
    bool Parse(CXMLMFFunctionObject& function, const std::string& xml, std::list<std::string>& messages)
    {
        return function.Parse(Root(xml), messages);
    }
};

// Both arguments must be string literals, because the pieces are joined by literal concatenation;
// extra may be "". The description becomes n followed by " form", the text that Describe prints.
// The output is there because an instance without one is refused.
#define INSTANCE(n, extra) \
    "<instance name='" n "' description='" n " form' " extra "><output name='y' description='d'/></instance>"

TEST_F(CXMLMFFunctionObjectTest, ParseMessages)
{
    // A std::string so that the rows can append it with +, which is also why the table members are
    // strings and not char pointers.
    const std::string bad = " is an unsupported boolean type.  Valid types are yes/no, true/false, 1/0";
    // Reading stops at the first problem: the rows without a name or a description have no
    // instances either, yet only the missing attribute is reported. An attribute that is present
    // but empty counts as unsupported and does not fall back to its default, as the
    // turn_off_underflows row shows.
    const struct {
        std::string xml;
        std::string messages;
    } cases[] = {
        {"<function name='f' description='d'>" INSTANCE("i", "") "</function>", ""},
        {"<anything name='f' description='d'>" INSTANCE("i", "") "</anything>",  // the root's tag is free
         "|\"Instance\" declared but parent element was not a \"function\" element."
         "|There was an error parsing the \"instance\" element in the map function f"},
        {"<function description='d'/>", "|Missing required attribute \"name\" on \"function\" element."},
        {"<function name='f'/>", "|Missing required attribute \"description\" on \"function\" element."},
        {"<function name='f' description='d'/>",
         "|There should be at least one function instance in the Map Function signature file."},
        {"<function name='f' description='d'><instance name='i' description='d'/></function>",
         "|There must be at least one output on an \"instance\" element."
         "|There was an error parsing the \"instance\" element in the map function f"},
        {"<function name='f' description='d' show_in_ui='maybe'>" INSTANCE("i", "") "</function>",
         "|The attribute \"show_in_ui\" on a function element" + bad},
        {"<function name='f' description='d' ignore_constant_function='x'>" INSTANCE("i", "") "</function>",
         "|The attribute \"ignore_constant_function\" on a function element" + bad},
        {"<function name='f' description='d' turn_off_underflows=''>" INSTANCE("i", "") "</function>",
         "|The attribute \"turn_off_underflows\" on a function element" + bad},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        // A new object for each row, so that nothing read for one row can influence the next.
        CXMLMFFunctionObject function;
        std::list<std::string> messages;
        EXPECT_EQ(c.messages.empty(), Parse(function, c.xml, messages));
        EXPECT_EQ(c.messages, Joined(messages));
    }
}

TEST_F(CXMLMFFunctionObjectTest, Flags)
{
    // Without attributes the two display flags are on and the other four are off.
    CXMLMFFunctionObject defaults;
    std::list<std::string> messages;
    ASSERT_TRUE(Parse(defaults, "<function name='f' description='d'>" INSTANCE("i", "") "</function>",
                      messages));
    EXPECT_TRUE(defaults.ShowsInUI());
    EXPECT_TRUE(defaults.ShowsBodyInUI());
    EXPECT_FALSE(defaults.IgnoresConstantFunction());
    EXPECT_FALSE(defaults.IsFloatingPointModel());
    EXPECT_FALSE(defaults.TurnsOffOverflows());
    EXPECT_FALSE(defaults.TurnsOffUnderflows());

    // Each flag is set to the opposite of its default, so an attribute that was not read would
    // show up. The spellings are mixed on purpose of coverage: yes, 0, FALSE, true, 1 and Yes,
    // which also shows that letter case does not matter.
    CXMLMFFunctionObject set;
    ASSERT_TRUE(Parse(set,
                      "<function name='f' description='d' notes='n' ignore_constant_function='yes' "
                      "show_in_ui='0' show_body_in_ui='FALSE' floating_point_model='true' "
                      "turn_off_overflows='1' turn_off_underflows='Yes'>" INSTANCE("i", "") "</function>",
                      messages));
    EXPECT_EQ("f", set.GetName());
    EXPECT_EQ("d", set.GetDescription());
    EXPECT_EQ("n", set.GetNotes());
    EXPECT_FALSE(set.ShowsInUI());
    EXPECT_FALSE(set.ShowsBodyInUI());
    EXPECT_TRUE(set.IgnoresConstantFunction());
    EXPECT_TRUE(set.IsFloatingPointModel());
    EXPECT_TRUE(set.TurnsOffOverflows());
    EXPECT_TRUE(set.TurnsOffUnderflows());
}

// Instance "b" has a group as its parent, not a function, and so fails. "a" was stored before that
// and remains; "c" would be valid but is no longer read.
TEST_F(CXMLMFFunctionObjectTest, InstancesReadBeforeAFailureStay)
{
    CXMLMFFunctionObject function;
    std::list<std::string> messages;
    EXPECT_FALSE(Parse(function,
                       "<function name='f' description='d'>" INSTANCE("a", "") "<group>" INSTANCE("b", "")
                       "</group>" INSTANCE("c", "") "</function>",
                       messages));
    ASSERT_EQ(1u, function.GetInstances().size());
    EXPECT_EQ("a", function.GetInstances().front()->GetName());
}

TEST_F(CXMLMFFunctionObjectTest, ReadingAgainStartsAfresh)
{
    CXMLMFFunctionObject function;
    std::list<std::string> messages;
    const std::string xml =
        "<function name='f' description='d' show_in_ui='no'>" INSTANCE("a", "") INSTANCE("b", "") "</function>";
    // Leaves name "f", two instances and show_in_ui off behind, so that each of them would be
    // noticed if it survived the next parse.
    ASSERT_TRUE(Parse(function, xml, messages));
    ASSERT_TRUE(Parse(function, "<function name='g' description='d'>" INSTANCE("c", "") "</function>", messages));
    EXPECT_EQ("g", function.GetName());
    ASSERT_EQ(1u, function.GetInstances().size());
    // The second text does not mention show_in_ui. True means that the flag went back to its
    // default instead of keeping the earlier 'no'.
    EXPECT_TRUE(function.ShowsInUI());
}

TEST_F(CXMLMFFunctionObjectTest, CopyInstances)
{
    CXMLMFFunctionObject function;
    std::list<std::string> messages;
    ASSERT_TRUE(Parse(function, "<function name='f' description='d'>" INSTANCE("a", "") INSTANCE("b", "")
                                "</function>",
                      messages));
    // Starts with three null entries to tell replacing from appending: the result must have
    // exactly 2 entries, not 5, and no leftover null.
    std::vector<CXMLMFInstanceObject*> copy{nullptr, nullptr, nullptr};
    function.CopyInstances(copy);
    ASSERT_EQ(2u, copy.size());
    // The entries are the function's own objects, not duplicates, so they must not be deleted
    // through this vector.
    EXPECT_EQ(function.GetInstances()[0].get(), copy[0]);
    EXPECT_EQ(function.GetInstances()[1].get(), copy[1]);
}

TEST_F(CXMLMFFunctionObjectTest, Describe)
{
    // An instance marked isunsupported moves to the second list and the others keep their order:
    // a, b, c becomes a and c, then b. The heading of the unsupported forms is printed even when
    // nothing follows it.
    const struct {
        const char* xml;
        const char* text;
    } cases[] = {
        {"<function name='fir' description='A filter.'>" INSTANCE("a", "") INSTANCE("b", "isunsupported='1'")
         INSTANCE("c", "") "</function>",
         "fir\n\nDescription:\nA filter.Supported Forms:\n\ta form\n\tc form\n"
         "\nUnsupported Forms:\n\tb form\n"},
        {"<function name='fir' description='A filter.' notes='Taps first.'>" INSTANCE("a", "") "</function>",
         "fir\n\nDescription:\nA filter.\n\nNotes: Taps first.\n\nSupported Forms:\n\ta form\n"
         "\nUnsupported Forms:\n"},
    };
    for (const auto& c : cases) {
        CXMLMFFunctionObject function;
        std::list<std::string> messages;
        ASSERT_TRUE(Parse(function, c.xml, messages)) << Joined(messages);
        std::ostringstream out;
        function.Describe(out);
        EXPECT_EQ(c.text, out.str());
    }
}

}  // namespace
