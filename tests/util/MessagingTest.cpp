// The words of the Messaging::Message calls, and what each severity does
// with the host's answer. A stand-in procedure records every call.
#include "util/Messaging.h"

#include "host/AppMgr.h"
#include "host/TclDataObj.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Checks the argument words that the Messaging functions hand to the host's Messaging::Message
// command, and what they do with its answer. Before each test the fixture installs a Tcl procedure
// that appends its arguments to ::calls and answers with ::reply. A test calls a C++ function,
// then compares the list read back by Calls with the expected words, or compares the returned or
// thrown text with the reply. The interpreter outlives a single test, so whatever a test changes
// in it stays until the next SetUp puts it back.
class MessagingTest : public testing::Test {
protected:
    void SetUp() override
    {
        testhost::Eval("namespace eval ::Messaging {}\n"
                       "proc ::Messaging::Message args {lappend ::calls $args; return $::reply}\n"
                       "set ::calls {}; set ::reply {formatted text}");
    }

    static std::vector<std::string> Calls() { return testhost::ListVariable("::calls"); }

    // Built with the fixture object, so the scope is already in place when SetUp runs and lasts
    // until the test is over.
    CAppMgrInterpScope m_scope{testhost::Interp()};
};

// Each item becomes one list element whatever characters it holds; no items give an empty list,
// not a null one.
CTclDataObj MakeList(const std::vector<std::string>& items)
{
    CTclDataObj list;
    list.MakeList();
    for (const std::string& item : items)
        list.AppendText(item);
    return list;
}

TEST_F(MessagingTest, MessageWords)
{
    // Values that Tcl must quote: a blank is shown by braces, as {a b}, and the unbalanced brace
    // by a backslash, as \{c.
    const CTclDataObj two = MakeList({"a b", "{c"});
    const CTclDataObj none = MakeList({});
    // A null file name leaves out -fileinfo, while an empty one keeps it with an empty element.
    // The line is a second element, present unless it is kNoLine: "my dir/a.xml" with 12 gives
    // {{my dir/a.xml} 12}.
    const struct {
        const char* name;
        const char* fileName;
        std::uint32_t line;
        const CTclDataObj* params;
        bool sendToStream;
        const char* words;  // the recorded call, as a Tcl list
    } cases[] = {
        {"plain", nullptr, Messaging::kNoLine, nullptr, true, "-severity warning -msgid ID-1"},
        {"not to the stream", nullptr, Messaging::kNoLine, nullptr, false,
         "-dontsendtostream -severity warning -msgid ID-1"},
        {"file and line", "my dir/a.xml", 12, nullptr, true,
         "-severity warning -msgid ID-1 -fileinfo {{my dir/a.xml} 12}"},
        {"empty file name, no line", "", Messaging::kNoLine, nullptr, true,
         "-severity warning -msgid ID-1 -fileinfo {{}}"},
        {"line 0 is a line", "f", 0, nullptr, true, "-severity warning -msgid ID-1 -fileinfo {f 0}"},
        // AppendInt takes an int: a line past INT_MAX must not turn negative.
        {"line above INT_MAX", "f", 3000000000u, nullptr, true,
         "-severity warning -msgid ID-1 -fileinfo {f 3000000000}"},
        // Parameters keep blanks and braces as they are, after the empty element.
        {"parameters", nullptr, Messaging::kNoLine, &two, true,
         "-severity warning -msgid ID-1 -params {{} {a b} \\{c}"},
        {"empty parameter list", nullptr, Messaging::kNoLine, &none, true,
         "-severity warning -msgid ID-1"},
        {"everything", "f", 3, &two, false,
         "-dontsendtostream -severity warning -msgid ID-1 -fileinfo {f 3} -params {{} {a b} \\{c}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the record, so that the comparison below also proves that the case made exactly
        // one call.
        testhost::Eval("set ::calls {}");
        EXPECT_EQ("formatted text",
                  Messaging::Message("warning", "ID-1", c.fileName, c.line, c.params, c.sendToStream));
        EXPECT_EQ(std::vector<std::string>{c.words}, Calls());
    }
}

TEST_F(MessagingTest, NullIdentifierSendsNothing)
{
    EXPECT_EQ("", Messaging::Message("info", nullptr, "f", 1, nullptr, true));
    EXPECT_EQ("", Messaging::Info(nullptr, "f", 1, "text", true));
    EXPECT_THROW(Messaging::Error(nullptr, "", Messaging::kNoLine, "text", true),
                 std::runtime_error);  // throws all the same, with the empty text
    EXPECT_TRUE(Calls().empty());
}

TEST_F(MessagingTest, SeverityFunctions)
{
    const CTclDataObj list = MakeList({"x", "y"});
    Messaging::Info("M", nullptr, Messaging::kNoLine, &list, true);
    Messaging::Warning("M", nullptr, Messaging::kNoLine, std::string("one text"), true);
    Messaging::Debug("M", nullptr, Messaging::kNoLine, "z", true);
    Messaging::ErrorAndContinue("M", nullptr, Messaging::kNoLine, true);
    // The cast picks the text overload; a bare nullptr would fit the list pointer just as well.
    Messaging::Info("M", nullptr, Messaging::kNoLine, static_cast<const char*>(nullptr), true);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((std::vector<std::string>{
                  "-severity info -msgid M -params {{} x y}",
                  "-severity warning -msgid M -params {{} {one text}}",
                  "-severity debug -msgid M -params {{} z}",
                  // The form without parameter passes the integer 0 as its list.
                  "-severity error_and_continue -msgid M -params {{} 0}",
                  // A null text is taken as that form, not dereferenced.
                  "-severity info -msgid M -params {{} 0}",
              }),
              Calls());
}

TEST_F(MessagingTest, ErrorThrowsTheHostsText)
{
    try {
        Messaging::Error("COMMAND-0027", "", Messaging::kNoLine, "\n\t\tA\n\t\tB", true);
        // Reached only if no exception came; without it a returning Error would pass unnoticed.
        FAIL() << "Error returned";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("formatted text", e.what());
    }
    EXPECT_EQ(std::vector<std::string>{"-severity error -msgid COMMAND-0027 -fileinfo {{}} "
                                       "-params {{} {\n\t\tA\n\t\tB}}"},
              Calls());

    // From here the host answers with an empty text.
    testhost::Eval("set ::reply {}");
    try {
        // The last argument is the stream flag of the form without parameter, not a parameter.
        Messaging::Error("COMMAND-0027", nullptr, Messaging::kNoLine, false);
        FAIL() << "Error returned";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("", e.what());  // an empty answer still throws
    }
}

TEST_F(MessagingTest, FailingHostCommandStillGivesItsText)
{
    // Replaces the recorder by a procedure that fails, so the text checked next is the
    // interpreter's error message and not ::reply.
    testhost::Eval("proc ::Messaging::Message args {error {catalogue broken}}");
    EXPECT_EQ("catalogue broken", Messaging::Warning("M", nullptr, Messaging::kNoLine, true));
    EXPECT_THROW(Messaging::Error("M", nullptr, Messaging::kNoLine, true), std::runtime_error);
}

}  // namespace
