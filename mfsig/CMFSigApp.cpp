// The signature front end's handlers: check a signature file, describe its
// function or an instance, and locate the instance that fits a call. Each
// reads the file afresh through its own locator, which it owns for the call.
#include "mfsig/CMFSigApp.h"

#include "host/TclDataObj.h"
#include "signature/CXMLMFCall.h"
#include "signature/CXMLMFInstanceLocator.h"
#include "signature/CXMLMFInstanceObject.h"
#include "util/ArgumentCheck.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// The locator, with its messages readable one by one: a message may hold
/// the separator of the joined text itself (an attribute value quoted in it),
/// so cutting GetErrorText apart could split one message in two.
class CLocator : public CXMLMFInstanceLocator {
public:
    explicit CLocator(const std::string& path) : CXMLMFInstanceLocator(path.c_str()) {}
    const CXMLMessageList& GetMessages() const { return m_messages; }
};

/// Sends every message to the host as an error, in list order, so that the
/// Tcl error of a failed command holds them one per line.
void SendMessages(const CXMLMessageList& messages)
{
    for (std::size_t i = 0; i < messages.size(); ++i)
        CAppMgr::SendMsg(MsgError, std::string(messages[i]));
}

/// The messages as a Tcl list, one element each.
CTclDataObj MessageList(const CXMLMessageList& messages)
{
    CTclDataObj list;
    list.MakeList();
    for (std::size_t i = 0; i < messages.size(); ++i)
        list.AppendAsListElement(std::string(messages[i]));
    return list;
}

/// The sentences of a change report as a Tcl list: each starts with a
/// newline and tabs, which are dropped.
CTclDataObj SentenceList(const std::string& report)
{
    CTclDataObj list;
    list.MakeList();
    std::size_t start = report.find('\n');
    while (start != std::string::npos) {
        const std::size_t end = report.find('\n', start + 1);
        const std::size_t text = report.find_first_not_of('\t', start + 1);
        if (text != std::string::npos && (end == std::string::npos || text < end))
            list.AppendAsListElement(report.substr(text, end == std::string::npos
                                                             ? std::string::npos
                                                             : end - text));
        start = end;
    }
    return list;
}

/// The elements of a list argument as texts. A malformed list throws
/// CTclValueError, which the host reports as Tcl does; callers read their
/// lists before anything else, so that nothing is half done then.
std::vector<std::string> ReadNames(const CCmdArgument* list)
{
    std::vector<std::string> names;
    if (list == nullptr)
        return names;
    const int count = list->GetNumElements();
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        names.push_back(list->GetElement(i).GetStringValue());
    return names;
}

/// Reads the function of the loaded file. False when the file gave any
/// message: the parser's have reached the host already, the rest (a failed
/// load, the function's problems) are sent here.
bool ReadSignature(CLocator& locator)
{
    if (locator.GetLoadOutcome() == CXMLBase::TLoadOutcome::Refused)
        return false;
    locator.ProcessDocument();
    if (!locator.HasErrors())
        return true;
    SendMessages(locator.GetMessages());
    return false;
}

/// Runs a command's work. A mode or shape with no written form throws its
/// runtime error when it is described or written: the command fails with
/// that message. A value of the wrong type goes on to the host, which
/// reports it in Tcl's words.
template <class Work> TAppStatus Guarded(Work work)
{
    try {
        return work();
    } catch (const CTclValueError&) {
        throw;
    } catch (const std::runtime_error& e) {
        CAppMgr::SendMsg(MsgError, e.what());
        return AppStatusFailed;
    }
}

}  // namespace

/*
 *----------------------------------------------------------------------
 * CmdCheckSignature --
 *
 *	Loads the signature file named by -file and reads its function.
 *
 * Results:
 *	AppStatusOk with the function's name when the file gave no message;
 *	AppStatusFailed otherwise, and for a file that is not there.
 *	AppStatusBadArgument without -file.
 *
 * Side effects:
 *	The file's messages go to the host, one error each.
 *----------------------------------------------------------------------
 */
TAppStatus CMFSigApp::CmdCheckSignature(CCmdArguments* args, CTclResultObj* result)
{
    static const char kWhere[] = "CmdCheckSignature";
    CCmdArgument* file = args->Find("-file");
    if (IsInvalidPointer(file, kWhere))
        return AppStatusBadArgument;

    return Guarded([&] {
        std::string path;
        if (!ResolveInputFile(file->GetStringValue(), path, result))
            return AppStatusFailed;
        m_platform.HoldForReaders();
        CLocator locator(path);
        if (!ReadSignature(locator))
            return AppStatusFailed;
        *result = locator.GetFunction().GetName();
        return AppStatusOk;
    });
}

/*
 *----------------------------------------------------------------------
 * CmdDescribeSignature --
 *
 *	Describes the function of the signature file named by -file or, with
 *	-instance, the first of its instances of exactly that name.
 *
 * Results:
 *	AppStatusOk with the description text. AppStatusFailed for a file with
 *	messages or not there, an instance name the function does not have,
 *	and a shape with no written form. AppStatusBadArgument without -file.
 *
 * Side effects:
 *	Messages go to the host on failure only.
 *----------------------------------------------------------------------
 */
TAppStatus CMFSigApp::CmdDescribeSignature(CCmdArguments* args, CTclResultObj* result)
{
    static const char kWhere[] = "CmdDescribeSignature";
    CCmdArgument* file = args->Find("-file");
    CCmdArgument* instance = args->Find("-instance");
    if (IsInvalidPointer(file, kWhere))
        return AppStatusBadArgument;

    return Guarded([&] {
        std::string path;
        if (!ResolveInputFile(file->GetStringValue(), path, result))
            return AppStatusFailed;
        m_platform.HoldForReaders();
        CLocator locator(path);
        if (!ReadSignature(locator))
            return AppStatusFailed;

        const CXMLMFFunctionObject& function = locator.GetFunction();
        std::ostringstream text;
        if (instance == nullptr) {
            function.Describe(text);
        } else {
            const std::string name = instance->GetStringValue();
            const CXMLMFInstanceObject* found = nullptr;
            for (const auto& candidate : function.GetInstances()) {
                if (candidate->GetName() == name) {
                    found = candidate.get();
                    break;
                }
            }
            if (found == nullptr) {
                CAppMgr::SendMsg(MsgError, "no instance \"" + name + "\" in function \""
                                               + function.GetName() + "\"");
                return AppStatusFailed;
            }
            found->Describe(text);
        }
        *result = text.str();
        return AppStatusOk;
    });
}

/*
 *----------------------------------------------------------------------
 * CmdLocateInstance --
 *
 *	Finds the instance of the function in -file that fits the call made
 *	of -inputs and -outputs (one argument list each, see CXMLMFCallArg),
 *	the properties named by -skipinputs and -skipoutputs left untested,
 *	and adapts the call to it: a collecting find, which flags what
 *	differs; refine when that did not single one out; apply.
 *
 * Results:
 *	AppStatusOk with a dict: function, instance, matched (every matched
 *	instance's name), applied (1 when the instance accepts the adapted
 *	call), inputs and outputs (the call written back), inputnames and
 *	outputnames (the instance's, repeats included), changes (one
 *	sentence per changed fixed-point property), messages (what the
 *	collecting find reported, such as an ambiguity). AppStatusFailed for
 *	a file with messages or not there, a call that no instance fits, and
 *	a mode with no written form. AppStatusBadArgument without -file,
 *	-inputs or -outputs.
 *
 * Side effects:
 *	Messages go to the host on failure only.
 *----------------------------------------------------------------------
 */
TAppStatus CMFSigApp::CmdLocateInstance(CCmdArguments* args, CTclResultObj* result)
{
    static const char kWhere[] = "CmdLocateInstance";
    CCmdArgument* file = args->Find("-file");
    CCmdArgument* inputs = args->Find("-inputs");
    CCmdArgument* outputs = args->Find("-outputs");
    if (IsInvalidPointer(file, kWhere) || IsInvalidPointer(inputs, kWhere)
        || IsInvalidPointer(outputs, kWhere))
        return AppStatusBadArgument;
    const std::vector<std::string> inputSkips = ReadNames(args->Find("-skipinputs"));
    const std::vector<std::string> outputSkips = ReadNames(args->Find("-skipoutputs"));

    return Guarded([&] {
        std::string path;
        if (!ResolveInputFile(file->GetStringValue(), path, result))
            return AppStatusFailed;
        m_platform.HoldForReaders();
        CLocator locator(path);
        if (!ReadSignature(locator))
            return AppStatusFailed;

        // A malformed argument becomes a null one, which no instance accepts.
        CXMLMFCall call(*inputs, inputSkips, *outputs, outputSkips);
        const bool unique = locator.FindCollecting(call);
        // Refine empties the messages; the ambiguity is reported from here.
        const CTclDataObj collected = MessageList(locator.GetMessages());
        if (!unique || locator.GetMatched().size() != 1)
            locator.Refine(call);
        const CXMLMFFunctionObject& function = locator.GetFunction();
        const CXMLMFInstanceObject* instance = locator.GetLocatedInstance();
        if (instance == nullptr) {
            SendMessages(locator.GetMessages());
            CAppMgr::SendMsg(MsgError,
                             "no instance of \"" + function.GetName() + "\" fits the call");
            return AppStatusFailed;
        }
        const bool applied = locator.Apply(call);

        // Each write appends one list; the report collects the sentences of both.
        std::string report;
        CTclDataObj written;
        written.MakeList();
        call.WriteInputs(written, report);
        call.WriteOutputs(written, report);
        CTclDataObj names;
        names.MakeList();
        instance->WriteInputNames(names);
        instance->WriteOutputNames(names);
        CTclDataObj matched;
        matched.MakeList();
        for (const CXMLMFInstanceObject* each : locator.GetMatched())
            matched.AppendAsListElement(each->GetName());

        result->MakeList();
        const auto entry = [result](const char* key, const CTclDataObj& value) {
            result->AppendAsListElement(key);
            result->AppendAsListElement(value);
        };
        entry("function", CTclDataObj(function.GetName()));
        entry("instance", CTclDataObj(instance->GetName()));
        entry("matched", matched);
        entry("applied", CTclDataObj(applied ? 1 : 0));
        entry("inputs", written.GetElement(0));
        entry("outputs", written.GetElement(1));
        entry("inputnames", names.GetElement(0));
        entry("outputnames", names.GetElement(1));
        entry("changes", SentenceList(report));
        entry("messages", collected);
        return AppStatusOk;
    });
}
