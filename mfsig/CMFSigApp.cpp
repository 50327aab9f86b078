// The signature front end's handlers: check a signature file, describe its
// function or an instance, locate the instance that fits a call, and forget
// the files kept. Every command reads its file through the cache, whole: the
// three refuse a file with problems alike, each problem placed.
#include "mfsig/CMFSigApp.h"

#include "host/TclDataObj.h"
#include "mfsig/CallLists.h"
#include "signature/CXMLMFCall.h"
#include "signature/CXMLMFInstanceObject.h"
#include "signature/CXMLMFMatcher.h"
#include "util/ArgumentCheck.h"
#include "util/FilePath.h"
#include "util/Findings.h"

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// The findings of a signature file, as verify_xml gives them. They are
/// all about the file, so they share the words of its name.
CTclDataObj SignatureFindings(const std::vector<CXMLMFFinding>& found)
{
    CTclDataObj findings;
    findings.MakeList();
    if (found.empty())
        return findings;
    const CFindingWords words(found.front().file);
    for (const CXMLMFFinding& finding : found)
        findings.AppendObject(words.Dict(FindingNumber(finding.line),
                                         FindingNumber(finding.column),
                                         CTclDataObj(finding.element),
                                         CTclDataObj(finding.message)));
    return findings;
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

/// The file of path, read whole (kept by the cache), or null when it cannot
/// be used: every finding has been said to the host, each a message "FILE:
/// LINE:COLUMN: text" (the parser's went there as they came), and they are
/// the error's -findings. What the file's holder reads stays valid even if a
/// script called back makes the cache forget it.
std::shared_ptr<const CXMLMFSignatureFile> ReadSignature(CSignatureCache& cache,
                                                         const std::string& path)
{
    std::shared_ptr<const CXMLMFSignatureFile> file = cache.Get(path);
    if (file->IsSound())
        return file;
    CAppMgr::SetErrorOptions(FindingsOption(SignatureFindings(file->GetFindings())));
    if (file->GetOutcome() == CXMLMFSignatureFile::TOutcome::Refused) {
        // PARSE FILE LINE COLUMN, the place of the parser's first report.
        std::vector<std::string> reason{"PARSE", path, "", ""};
        const std::vector<CXMLMFFinding>& findings = file->GetFindings();
        if (!findings.empty() && findings.front().line > 0) {
            reason[2] = std::to_string(findings.front().line);
            reason[3] = std::to_string(findings.front().column);
        }
        CAppMgr::SetErrorReason(reason);
        return nullptr;
    }
    CAppMgr::SetErrorReason({"BADSIGNATURE", path});
    for (const CXMLMFFinding& finding : file->GetFindings())
        CAppMgr::SendMsg(MsgError, finding.Text());
    return nullptr;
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
        CAppMgr::SendError({"NOFORM"}, e.what());
        return AppStatusFailed;
    }
}

/// One reason as a dict: instance, argument (its position, empty for a
/// count or a fit), name, property ("fits" for an instance that fits), value
/// and wants; every key always there.
CTclDataObj ReasonDict(const CXMLMFReason& reason)
{
    const CXMLMFMisfit& misfit = reason.misfit;
    CTclDataObj dict;
    dict.MakeList();
    const auto entry = [&dict](const char* key, const std::string& value) {
        dict.AppendAsListElement(key);
        dict.AppendAsListElement(value);
    };
    entry("instance", reason.instance->GetName());
    entry("argument", reason.fits || misfit.argument == 0 ? std::string()
                                                           : std::to_string(misfit.argument));
    entry("name", reason.fits ? std::string() : misfit.name);
    entry("property", reason.fits ? std::string("fits") : misfit.property);
    entry("value", reason.fits ? std::string() : misfit.value);
    entry("wants", reason.fits ? std::string() : misfit.wants);
    return dict;
}

CTclDataObj ReasonList(const std::vector<CXMLMFReason>& reasons)
{
    CTclDataObj list;
    list.MakeList();
    for (const CXMLMFReason& reason : reasons)
        list.AppendAsListElement(ReasonDict(reason));
    return list;
}

/// The second line of a call that fits nothing: why the nearest instance
/// does not fit, as "instance "fir": input 1 (x): word 40, wants is-less-than=33".
std::string NearestText(const CXMLMFReason& reason)
{
    const CXMLMFMisfit& misfit = reason.misfit;
    std::string text = "nearest instance \"" + reason.instance->GetName() + "\": ";
    const char* const side = misfit.input ? "input" : "output";
    if (misfit.argument != 0)
        text += std::string(side) + " " + std::to_string(misfit.argument) + " ("
                + misfit.name + "): ";
    else
        text += std::string(side) + "s: ";
    if (misfit.property == "inputs" || misfit.property == "outputs")
        return text + misfit.value + " given, wants " + misfit.wants;
    return text + misfit.property + " " + (misfit.value.empty() ? "{}" : misfit.value)
           + ", wants " + (misfit.wants.empty() ? "{}" : misfit.wants);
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
        const std::shared_ptr<const CXMLMFSignatureFile> read = ReadSignature(m_cache, path);
        if (!read)
            return AppStatusFailed;
        *result = read->GetFunction().GetName();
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
        const std::shared_ptr<const CXMLMFSignatureFile> read = ReadSignature(m_cache, path);
        if (!read)
            return AppStatusFailed;

        const CXMLMFFunctionObject& function = read->GetFunction();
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
                CAppMgr::SendError({"NOINSTANCE", name, function.GetName()},
                                   "no instance \"" + name + "\" in function \""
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
    const bool explain = args->Find("-explain") != nullptr;
    if (IsInvalidPointer(file, kWhere) || IsInvalidPointer(inputs, kWhere)
        || IsInvalidPointer(outputs, kWhere))
        return AppStatusBadArgument;
    const std::vector<std::string> inputSkips = ReadNames(args->Find("-skipinputs"));
    const std::vector<std::string> outputSkips = ReadNames(args->Find("-skipoutputs"));

    return Guarded([&] {
        // The call is read before the file: a call that cannot be read is
        // refused whatever the file holds.
        std::string problem;
        std::string refused;
        for (const auto& [name, skips] : {std::pair<const char*, const std::vector<std::string>*>(
                                              "-skipinputs", &inputSkips),
                                          {"-skipoutputs", &outputSkips}}) {
            if (!CheckSkipNames(*skips, problem, &refused)) {
                CAppMgr::SendError({"BADSKIP", name, refused}, problem);
                return AppStatusFailed;
            }
        }
        std::unique_ptr<CXMLMFCall> call = ReadCall(*inputs, inputSkips, *outputs, outputSkips,
                                                    TCallReading::Strict, &problem);
        if (!call) {
            CAppMgr::SendError({"BADCALL"}, problem);
            return AppStatusFailed;
        }

        std::string path;
        if (!ResolveInputFile(file->GetStringValue(), path, result))
            return AppStatusFailed;
        m_platform.HoldForReaders();
        const std::shared_ptr<const CXMLMFSignatureFile> read = ReadSignature(m_cache, path);
        if (!read)
            return AppStatusFailed;
        const CXMLMFFunctionObject& function = read->GetFunction();

        CXMLMFMatcher matcher(function);
        // Asked of the call as it came: locating adapts it.
        const std::vector<CXMLMFReason> reasons =
            explain ? matcher.Explain(*call) : std::vector<CXMLMFReason>();
        const CXMLMFLocation location = matcher.Locate(*call);
        if (location.instance == nullptr) {
            // The strict test sees no flag of the collecting find, and
            // nothing was applied: the call is still as it came.
            const std::vector<CXMLMFReason> why = explain ? reasons : matcher.Explain(*call);
            CAppMgr::SendError({"NOFIT", function.GetName()},
                               "no instance of \"" + function.GetName() + "\" fits the call");
            if (const CXMLMFReason* nearest = CXMLMFMatcher::Nearest(why))
                CAppMgr::SendMsg(MsgError, NearestText(*nearest));
            if (explain) {
                CTclDataObj options;
                options.MakeList();
                options.AppendAsListElement("-reasons");
                options.AppendAsListElement(ReasonList(reasons));
                CAppMgr::SetErrorOptions(options);
            }
            return AppStatusFailed;
        }

        CTclDataObj matched;
        matched.MakeList();
        for (const CXMLMFInstanceObject* each : location.matched)
            matched.AppendAsListElement(each->GetName());

        result->MakeList();
        const auto entry = [result](const char* key, const CTclDataObj& value) {
            result->AppendAsListElement(key);
            result->AppendAsListElement(value);
        };
        entry("function", CTclDataObj(function.GetName()));
        entry("instance", CTclDataObj(location.instance->GetName()));
        entry("matched", matched);
        entry("applied", CTclDataObj(location.applied ? 1 : 0));
        entry("inputs", WriteCallArguments(call->GetInputs()));
        entry("outputs", WriteCallArguments(call->GetOutputs()));
        entry("inputnames", TextList(location.inputNames));
        entry("outputnames", TextList(location.outputNames));
        entry("changes", TextList(location.changes));
        entry("messages", TextList(location.messages));
        if (explain)
            entry("reasons", ReasonList(reasons));
        return AppStatusOk;
    });
}

/*
 *----------------------------------------------------------------------
 * CmdForget --
 *
 *	mfsig::forget ?path?: drops the signature file kept for path (under
 *	each name it was read by), or every one kept.
 *
 * Results:
 *	AppStatusOk with how many kept files were dropped.
 *
 * Side effects:
 *	The next command on a dropped file reads it again.
 *----------------------------------------------------------------------
 */
TAppStatus CMFSigApp::CmdForget(CCmdArguments* args, CTclResultObj* result)
{
    const CCmdArgument* path = args->GetBlankSwitchArg(0);
    if (path == nullptr) {
        *result = std::to_string(m_cache.ForgetAll());
        return AppStatusOk;
    }
    const std::string given = path->GetStringValue();
    if (!IsUsablePath(given))
        return AppStatusFailed;
    // Named as the commands name a file they read.
    *result = std::to_string(m_cache.Forget(MakeFilePath(given.c_str(), nullptr)));
    return AppStatusOk;
}
