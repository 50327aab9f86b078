// RegisterOnDemandApp: registers the functions of an application-library file.
#include "xmlapp/XMLCommandSet.h"

#include "host/TclDataObj.h"
#include "ondemand/CXMLTSLReader.h"
#include "util/ArgumentCheck.h"

#include <string>

namespace {

const char kRegisterProcedure[] = "AppMgr::RegisterOnDemandFunction";

// One call of the host procedure. Every value is a word of its own, so a
// name or path with blanks, braces or "$" arrives exactly as the file has it.
// A rejection is reported with the host procedure's own reason, so the
// script can tell which function failed and why.
bool RegisterEntry(const OnDemandFunctionEntry& entry)
{
    CTclEvalObj command(kRegisterProcedure, nullptr);
    command.AppendText(entry.name);
    command.AppendText(entry.prettyName);
    command.AppendText(entry.dll);
    command.AppendText(entry.xmlfile);
    // No aliases means no fifth word, not an empty one.
    if (!entry.aliases.empty()) {
        CTclDataObj aliases;
        for (const std::string& alias : entry.aliases)
            aliases.AppendText(alias);
        command.AppendObject(aliases);
    }
    if (command.Evaluate(false))
        return true;
    const std::string why = command.GetResult().GetResultMessage();
    CAppMgr::SendError({"REGISTRATION", entry.name, why},
                       "registering on-demand function \"" + entry.name + "\" failed: " + why);
    return false;
}

}  // namespace

TAppStatus CXMLCommandSet::CmdRegisterOnDemandApp(CCmdArguments* args, CTclResultObj* result)
{
    CCmdArgument* file = args->GetBlankSwitchArg(0);
    if (file == nullptr) {
        CAppMgr::SendError({"NOARGUMENT"},
                           "RegisterOnDemandApp needs the path of an application-library file");
        return AppStatusFailed;
    }

    std::string path;
    if (!ResolveInputFile(file->GetStringValue(), path, result))
        return AppStatusFailed;

    // A file the parser refused has been reported to the host by the reader,
    // and an exception out of the load is said here: either way the file
    // yields no entry, and so nothing that failed to register. The entries
    // are registered only once the whole file is read: one the parser
    // refuses at its end registers nothing.
    m_platform.HoldForReaders();
    CXMLTSLReader reader(path.c_str());
    reader.Read();
    switch (reader.GetLoadOutcome()) {
    case CXMLBase::TLoadOutcome::Failed:
        CAppMgr::SendMsg(MsgError, reader.GetErrorText());
        return AppStatusOk;
    case CXMLBase::TLoadOutcome::Refused:
        return AppStatusOk;
    case CXMLBase::TLoadOutcome::Loaded:
        break;
    }
    for (std::size_t i = 0; i < reader.GetEntryCount(); ++i) {
        // The registrations before this one stand; the rest are not tried.
        if (!RegisterEntry(reader.GetEntry(i)))
            return AppStatusFailed;
    }
    return AppStatusOk;
}
