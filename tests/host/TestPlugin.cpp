// A plug-in for tests/host.test: application "HostTest", whose commands
// show what the host's parser, result mapping and value objects did.
// InitApp and ExitApp append their names to $APPMGR_TEST_LOG when it is set;
// with $APPMGR_TEST_INITFAIL set, InitApp returns that status and registers
// nothing; with $APPMGR_TEST_EXITMSG set, ExitApp sends it as an error.
#include "host/AppMgr.h"
#include "host/AppPlugin.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Implements a set of Tcl commands that hand back what the host passed in, so that a script can
// compare it. The parameter tables declare each command's switches, kCommands ties command names
// to handlers and tables, and Register gives the whole to the host. A handler reads its arguments
// by switch name or position, fills the result object and returns a status. Handlers dereference
// an argument without a null check only where its row is required or has a default, so tables and
// handlers must be changed together. Only the call counter carries over from one call to the next.
void Log(const char* event)
{
    const char* path = std::getenv("APPMGR_TEST_LOG");
    if (path == nullptr || *path == '\0')
        return;
    // The file is opened for appending and closed again for each event, so lines from several
    // writers of the same log keep the order of the events.
    if (FILE* log = std::fopen(path, "a")) {
        std::fprintf(log, "%s\n", event);
        std::fclose(log);
    }
}

/// Words that Tcl would change if it parsed them again.
const char* const kAwkwardWords[] = {
    "two words", "{", "}", "[exit 3]", "$env(HOME)", "back\\slash", "", "\"quoted\"",
    "semi;colon", "new\nline", "#hash",
};

// The application object. Its handlers are member functions reached through kCommands, and its
// destruction is what logs ExitApp.
class CHostTestApp : public CTarselAppCallBack {
public:
    ~CHostTestApp() override
    {
        Log("ExitApp");
        // Sent after the log line, so the event is recorded whatever becomes of the message.
        if (const char* text = std::getenv("APPMGR_TEST_EXITMSG"))
            CAppMgr::SendMsg(MsgError, text);
    }

    int Register();

    /// Echoes the switches that are present, as a dict, then "positional"
    /// and the positional words.
    TAppStatus CmdEcho(CCmdArguments* args, CTclResultObj* result)
    {
        // This array fixes the order of the output, whatever order the call used. -rows has the
        // default 10 in kEcho, so it appears even when the call leaves it out.
        static const char* const kSwitches[] = {"-report", "-rows", "-section", "-flag"};
        result->MakeList();
        for (const char* name : kSwitches) {
            if (CCmdArgument* argument = args->Find(name)) {
                result->AppendAsListElement(name);
                result->AppendAsListElement(*argument);
            }
        }
        // The positional words go into a list of their own, so that none, one or many of them
        // still form a single value after the word "positional".
        CTclDataObj positional;
        positional.MakeList();
        // The loop relies on a null pointer for the first index past the last word; CmdPositional
        // goes by the count instead.
        for (int i = 0; CCmdArgument* argument = args->GetBlankSwitchArg(i); ++i)
            positional.AppendObject(*argument);
        result->AppendAsListElement("positional");
        result->AppendAsListElement(positional);
        return AppStatusOk;
    }

    TAppStatus CmdTable(CCmdArguments* args, CTclResultObj* result)
    {
        // An absent switch leaves no gap: with only -report r and -table t, the result holds r and
        // t.
        for (const char* name : {"-report", "-section", "-table"})
            if (CCmdArgument* argument = args->Find(name))
                result->AppendAsListElement(*argument);
        return AppStatusOk;
    }

    /// The positional arguments and their number, defaults included.
    TAppStatus CmdPositional(CCmdArguments* args, CTclResultObj* result)
    {
        result->MakeList();
        // The count comes first. Called with the single word a, the command gives 2, a and dflt,
        // since the second row of kPositional has a default.
        result->AppendAsListElement(args->GetNumBlankSwitchArgs());
        for (int i = 0; i < args->GetNumBlankSwitchArgs(); ++i)
            result->AppendAsListElement(*args->GetBlankSwitchArg(i));
        return AppStatusOk;
    }

    TAppStatus CmdNoArgs(CCmdArguments*, CTclResultObj* result)
    {
        *result = "done";
        return AppStatusOk;
    }

    /// Evaluates -eval, sends each element of -messages (type -type), sets
    /// -result, and returns -status.
    TAppStatus CmdStatus(CCmdArguments* args, CTclResultObj* result)
    {
        // Both switches have defaults in kStatus, which is why they are read without a null check.
        int status = args->Find("-status")->GetIntValue();
        int type = args->Find("-type")->GetIntValue();
        if (CCmdArgument* script = args->Find("-eval")) {
            CTclEvalObj eval(script->GetStringValue(), nullptr);
            // Runs at global level before any message is sent. Its outcome is not looked at: the
            // command ends with -status either way.
            eval.Evaluate(true);
        }
        if (CCmdArgument* messages = args->Find("-messages")) {
            // One message per list element, so {a {b c}} sends two: "a" and "b c".
            for (int i = 0; i < messages->GetNumElements(); ++i)
                CAppMgr::SendMsg(static_cast<TMsgType>(type),
                                 messages->GetElement(i).GetStringValue());
        }
        // Without -result the result object is left as the script and the messages made it.
        if (CCmdArgument* text = args->Find("-result"))
            *result = text->GetStringValue();
        // The number is cast as it stands, so the caller picks the status by value and not by
        // name.
        return static_cast<TAppStatus>(status);
    }

    /// Sends each element of -messages, then throws what -kind names.
    TAppStatus CmdThrow(CCmdArguments* args, CTclResultObj* result)
    {
        *result = "set before the throw";
        // By now the result has a text, which lets a test see what the host makes of it when the
        // handler ends by an exception. Messages are sent before the throw for the same use.
        std::string kind = args->Find("-kind")->GetStringValue();
        if (CCmdArgument* messages = args->Find("-messages")) {
            for (int i = 0; i < messages->GetNumElements(); ++i)
                CAppMgr::SendMsg(MsgError, messages->GetElement(i).GetStringValue());
        }
        if (kind == "runtime")
            throw std::runtime_error("the handler gave up");
        if (kind == "logic")
            throw std::logic_error("a logic error");
        if (kind == "value")
            throw CTclValueError("thrown as a value error");
        if (kind == "length") {
            // What a text of 3 GB made into a Tcl value would throw.
            result->AppendText("x");
            // 3 << 30 is 3221225472, more than the 2147483647 a 32-bit signed length can hold. The
            // size_t operand keeps the shift itself from overflowing an int, and no text of that
            // size has to be allocated.
            TclLength(std::size_t{3} << 30);
        }
        // Reached for any kind not named above. An int does not derive from std::exception, so a
        // handler for that type will not catch it.
        throw 42;
    }

    /// Reads -list: its length, then element -index when given.
    TAppStatus CmdList(CCmdArguments* args, CTclResultObj* result)
    {
        CCmdArgument* list = args->Find("-list");
        int length = list->GetNumElements();
        result->MakeList();
        // The length comes first, so the list {a b c} with -index 1 gives 3 and b, and without
        // -index just 3.
        result->AppendAsListElement(length);
        // The index is passed on unchecked; CmdData makes the same call with 5 and -1 on a list of
        // two.
        if (CCmdArgument* index = args->Find("-index"))
            result->AppendAsListElement(list->GetElement(index->GetIntValue()));
        return AppStatusOk;
    }

    /// Reads the positional value as -as int, double or bool.
    TAppStatus CmdValue(CCmdArguments* args, CTclResultObj* result)
    {
        // Any word other than int or double is read as a boolean.
        std::string as = args->Find("-as")->GetStringValue();
        CCmdArgument* value = args->GetBlankSwitchArg(0);
        if (as == "int")
            result->AppendInt(value->GetIntValue());
        else if (as == "double")
            result->AppendDouble(value->GetDoubleValue());
        else
            result->AppendText(value->GetBoolValue() ? "true" : "false");
        return AppStatusOk;
    }

    /// Evaluates -script, plus the awkward words with -awkward and the
    /// elements of -words, each appended as one word. Returns
    /// {ok|failed result out}: out is the result object passed in.
    TAppStatus CmdEval(CCmdArguments* args, CTclResultObj* result)
    {
        // The starting text is a marker: if it comes back as the third element, the evaluation did
        // not write to this object. It is declared before eval, which is given its address, and so
        // outlives it.
        CTclDataObj out("untouched");
        CTclEvalObj eval(args->Find("-script")->GetStringValue(), &out);
        if (args->Find("-awkward") != nullptr) {
            // Each of these has to reach the script as exactly one word, the empty string
            // included.
            for (const char* word : kAwkwardWords)
                eval.AppendText(word);
            eval.AppendInt(-7);
            eval.AppendDouble(0.25);
            // The text is itself a list of two elements, but must arrive as a single word.
            eval.AppendObject(CTclDataObj("{a b} c"));
        }
        if (CCmdArgument* words = args->Find("-words")) {
            for (int i = 0; i < words->GetNumElements(); ++i)
                eval.AppendObject(words->GetElement(i));
        }
        // Presence alone counts: -global has no default, so the lookup gives null when the call
        // leaves it out.
        bool ok = eval.Evaluate(args->Find("-global") != nullptr);
        result->MakeList();
        // A failed script is reported as data and the command itself still succeeds, so the caller
        // gets all three elements in both cases.
        result->AppendAsListElement(ok ? "ok" : "failed");
        result->AppendAsListElement(eval.GetResult().GetResultMessage());
        result->AppendAsListElement(out);
        return AppStatusOk;
    }

    /// Value semantics of CTclDataObj, as name/value pairs.
    TAppStatus CmdData(CCmdArguments*, CTclResultObj* result)
    {
        result->MakeList();
        // Adds two elements for each call, a name and a value, so the finished result can be read
        // as a dict.
        auto report = [result](const char* name, const CTclDataObj& value) {
            result->AppendAsListElement(name);
            result->AppendAsListElement(value);
        };

        CTclDataObj original("x y");
        CTclDataObj copy(original);
        copy.AppendText("z");
        // Reported after copy was changed: if both shared one value changed in place, the z would
        // show up here too.
        report("original", original);
        report("copy", copy);

        // The same check for assignment: the 3 must appear in assigned and leave original alone.
        CTclDataObj assigned;
        assigned = original;
        assigned.AppendInt(3);
        report("assigned", assigned);

        CTclDataObj moved(std::move(copy));
        report("moved", moved);
        // The moved-from object is read here, so a move has to leave it in a state that can still
        // be reported.
        report("movedFrom", copy);

        CTclResultObj text;
        text = "abc";
        text.AppendText(" def");
        text.AppendInt(5);
        text.AppendDouble(1.5);
        // An unbalanced brace is not a valid list, so this works only if the appended value is
        // taken as plain text.
        text.AppendObject(CTclDataObj("{x"));
        // Source and target are one object; the append must take the value as it was before it
        // began to grow.
        text.AppendObject(text);
        report("resultText", text);

        // No MakeList call here: the list has to come about through the appends, with "a b" kept
        // as one element beside 7.
        CTclResultObj listed;
        listed.AppendAsListElement("a b");
        listed.AppendAsListElement(7);
        report("resultList", listed);

        // Made from a plain text that reads as a two-element list. Indexes 5 and -1 lie outside
        // it, and index 1 gives b.
        CTclDataObj list("a b");
        report("pastEnd", list.GetElement(5));
        report("negative", list.GetElement(-1));
        report("second", list.GetElement(1));

        // The self-append again, this time on an object that was made a list first.
        CTclDataObj self;
        self.MakeList();
        self.AppendText("p");
        self.AppendObject(self);
        report("self", self);

        CTclDataObj number(42);
        report("int", number);
        // 42 / 8 is 5.25, which std::to_string writes with six decimals as 5.250000. The integer
        // object has to be readable as a double for this.
        report("double", CTclDataObj(std::to_string(number.GetDoubleValue() / 8)));
        return AppStatusOk;
    }

    TAppStatus CmdCounter(CCmdArguments*, CTclResultObj* result)
    {
        // Incremented before use, so the first call gives 1.
        result->AppendInt(++m_counter);
        return AppStatusOk;
    }

    /// Looks up each switch name of -find in order, evaluates -eval, then
    /// asks the host -next times which switch a missing-switch message
    /// would name; returns those answers. Its own switches carry defaults,
    /// so only the -find lookups can miss.
    TAppStatus CmdLookup(CCmdArguments* args, CTclResultObj* result)
    {
        CCmdArgument* names = args->Find("-find");
        // This switch and -eval are read before the lookups below, so no lookup of the command's
        // own comes between those and the script.
        const int next = args->Find("-next")->GetIntValue();
        const std::string script = args->Find("-eval")->GetStringValue();
        // The returned pointers are dropped: what matters is the trace a failed lookup leaves in
        // the host.
        for (int i = 0; i < names->GetNumElements(); ++i)
            args->Find(names->GetElement(i).GetStringValue());
        if (!script.empty()) {
            CTclEvalObj eval(script, nullptr);
            // A failing script ends the command before the host is asked, with no list made.
            if (!eval.Evaluate(true))
                return AppStatusFailed;
        }
        result->MakeList();
        // Asks anew each time, so the list has exactly -next entries and shows whether repeated
        // questions get different answers.
        for (int i = 0; i < next; ++i)
            result->AppendAsListElement(CAppMgr::NextMissingSwitch());
        return AppStatusOk;
    }

private:
    // Belongs to the application object, so the count lasts as long as that object and starts
    // again from 0 with a new one.
    int m_counter = 0;
};

using appkit::Boolean;
using appkit::FileIn;
using appkit::String;
using appkit::kHasDefault;
using appkit::kNoDefault;
using appkit::kOptional;
using appkit::kRequired;
using appkit::ParamRow;
using appkit::TGlobal;

// The switch names must match those in kSwitches, or CmdEcho would not find them. A row with an
// empty name describes a positional word.
const ParamRow kEcho[] = {
    String("-report", "report", "The report", kRequired, kNoDefault, ""),
    String("-rows", "rows", "Rows to add", kOptional, kHasDefault, "10"),
    FileIn("-section", "file", "The section file", kOptional, kHasDefault, false, "main.xml"),
    Boolean("-flag", "A flag", kOptional, kNoDefault, false),
    String("", "name", "A name", kOptional, kNoDefault, ""),
};
const ParamRow kTable[] = {
    String("-report", "report", "The report", kOptional, kNoDefault, ""),
    String("-section", "section", "The section", kOptional, kNoDefault, ""),
    String("-table", "table", "The table", kOptional, kNoDefault, ""),
    Boolean("-lastreport", "Use the last report", kOptional, kNoDefault, false),
};
// Both names are empty, so the order of the rows tells the two apart: first is position 0, second
// is position 1.
const ParamRow kPositional[] = {
    String("", "first", "Required", kRequired, kNoDefault, ""),
    String("", "second", "Optional", kOptional, kHasDefault, "dflt"),
};
// Defaults are given as text and turned into numbers by GetIntValue in the handler.
const ParamRow kStatus[] = {
    String("-status", "status", "Status to return", kOptional, kHasDefault, "1"),
    String("-type", "type", "Message type", kOptional, kHasDefault, "2"),
    String("-messages", "list", "Messages to send", kOptional, kNoDefault, ""),
    String("-result", "text", "Result text", kOptional, kNoDefault, ""),
    String("-eval", "script", "Run first", kOptional, kNoDefault, ""),
};
const ParamRow kThrow[] = {
    String("-kind", "kind", "What to throw", kOptional, kHasDefault, "runtime"),
    String("-messages", "list", "Messages to send", kOptional, kNoDefault, ""),
};
// With the empty default, a call without -list reports a length of 0.
const ParamRow kList[] = {
    String("-list", "list", "The list", kOptional, kHasDefault, ""),
    String("-index", "index", "An element", kOptional, kNoDefault, ""),
};
const ParamRow kValue[] = {
    String("-as", "type", "int, double or bool", kOptional, kHasDefault, "int"),
    String("", "value", "The value", kRequired, kNoDefault, ""),
};
// -script is required because CmdEval dereferences it unchecked; the other three are tested for
// null.
const ParamRow kEval[] = {
    String("-script", "script", "Leading words", kRequired, kNoDefault, ""),
    Boolean("-awkward", "Append awkward words", kOptional, kNoDefault, false),
    String("-words", "list", "More words", kOptional, kNoDefault, ""),
    Boolean("-global", "At global level", kOptional, kNoDefault, false),
};
// -gamma is required and carries a default: a call never lacks it.
const ParamRow kLookup[] = {
    String("-find", "list", "Switches to look up", kOptional, kHasDefault, ""),
    String("-next", "count", "Answers to ask for", kOptional, kHasDefault, "1"),
    String("-eval", "script", "Run between", kOptional, kHasDefault, ""),
    String("-alpha", "alpha", "Optional", kOptional, kNoDefault, ""),
    String("-beta", "beta", "Required", kRequired, kNoDefault, ""),
    String("-gamma", "gamma", "Required, defaulted", kRequired, kHasDefault, "g"),
};

// Stands after the class because it takes the addresses of its member functions, and before
// Register, which uses it. Commands without parameters have {} in the last place. HostEcho is
// marked Global and HostCounter NotGlobal; the others leave the setting Unset, so all three cases
// occur.
const appkit::CommandRow<CHostTestApp> kCommands[] = {
    {"HostEcho", "Echoes the arguments it received", TGlobal::Global, &CHostTestApp::CmdEcho,
     kEcho},
    {"HostTable", "Adds a table", TGlobal::Unset, &CHostTestApp::CmdTable, kTable},
    {"HostPositional", "Lists its positional arguments", TGlobal::Unset,
     &CHostTestApp::CmdPositional, kPositional},
    {"HostNoArgs", "Takes nothing", TGlobal::Unset, &CHostTestApp::CmdNoArgs, {}},
    {"HostStatus", "Returns the status it is given", TGlobal::Unset, &CHostTestApp::CmdStatus,
     kStatus},
    {"HostThrow", "Throws", TGlobal::Unset, &CHostTestApp::CmdThrow, kThrow},
    {"HostList", "Reads a list", TGlobal::Unset, &CHostTestApp::CmdList, kList},
    {"HostValue", "Reads a typed value", TGlobal::Unset, &CHostTestApp::CmdValue, kValue},
    {"HostEval", "Evaluates a command built word by word", TGlobal::Unset,
     &CHostTestApp::CmdEval, kEval},
    {"HostData", "Value semantics", TGlobal::Unset, &CHostTestApp::CmdData, {}},
    {"HostCounter", "Counts its calls", TGlobal::NotGlobal, &CHostTestApp::CmdCounter, {}},
    {"HostLookup", "Names the switches its lookups missed", TGlobal::Unset,
     &CHostTestApp::CmdLookup, kLookup},
};

}  // namespace

int CHostTestApp::Register()
{
    Log("InitApp");
    // Being set is enough to leave before anything is registered. std::atoi gives 0 for a text
    // that is no number, an empty one included. InitApp has been logged by then, so a failed start
    // shows up in the log too.
    if (const char* status = std::getenv("APPMGR_TEST_INITFAIL"))
        return std::atoi(status);
    // Not published: the commands of a test, not for users' scripts.
    return appkit::RegisterApp(this, "HostTest", "Commands that exercise the host", kCommands,
                               false);
}

// Placed outside the unnamed namespace, whose names have internal linkage and could not be seen
// from outside the plug-in.
APPMGR_PLUGIN(CHostTestApp)
