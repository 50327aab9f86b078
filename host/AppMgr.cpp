// Applications, commands and parameters as plug-ins declare them, the parser
// of command calls, the one place that calls a handler, and the way its
// messages take: into the call's error, or out when the call succeeds.
#include "host/AppMgr.h"

#include "host/HostRegistry.h"

#include <tcl.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>

using appmgr::CAppRecord;
using appmgr::CCommandRecord;
using appmgr::CFrameScope;
using appmgr::CHostFrame;
using appmgr::CLoadedPlugin;

// ------------------------------------------------------------ declarations

CCmdParameter::CCmdParameter(TParamKind kind, const std::string& switchName,
                             const std::string& name, const std::string& description,
                             bool required, bool hasDefault, const std::string& defaultValue)
    : m_kind(kind), m_switch(switchName), m_name(name), m_description(description),
      m_required(required), m_hasDefault(hasDefault), m_default(defaultValue)
{
}

CAppCommand::CAppCommand(const std::string& name, const std::string& description,
                         TAppCmdHandler handler)
    : m_name(name), m_description(description), m_handler(handler)
{
}

CCmdParameter* CAppCommand::NewStringParameter(const std::string& switchName,
                                               const std::string& name,
                                               const std::string& description, bool required,
                                               bool hasDefault, const std::string& defaultValue)
{
    return new CCmdParameter(TParamKind::String, switchName, name, description, required,
                             hasDefault, defaultValue);
}

// A boolean is present or absent; it never carries a default.
CCmdParameter* CAppCommand::NewBooleanParameter(const std::string& switchName,
                                                const std::string& description, bool required,
                                                bool /*hasDefault*/, bool /*defaultValue*/)
{
    return new CCmdParameter(TParamKind::Boolean, switchName, std::string(), description,
                             required, false, std::string());
}

// Whether the file exists is the module's check, as every other check of a value.
CCmdParameter* CAppCommand::NewFileInParameter(const std::string& switchName,
                                               const std::string& name,
                                               const std::string& description, bool required,
                                               bool hasDefault, bool /*mustExist*/,
                                               const std::string& defaultValue)
{
    return new CCmdParameter(TParamKind::FileIn, switchName, name, description, required,
                             hasDefault, defaultValue);
}

void CAppCommand::AddParameter(CCmdParameter* parameter)
{
    if (parameter != nullptr)
        m_parameters.emplace_back(parameter);
}

bool CAppCommand::IsGlobalCommand()
{
    m_global = true;
    return m_global;
}

bool CAppCommand::IsNotGlobalCommand()
{
    m_global = false;
    return m_global;
}

CTarselApp::CTarselApp(CTarselAppCallBack* handler, const std::string& name,
                       const std::string& description)
    : m_handler(handler), m_name(name), m_description(description)
{
}

CAppCommand* CTarselApp::AddCommand(const std::string& name, const std::string& description,
                                    TAppCmdHandler handler)
{
    m_commands.push_back(std::make_unique<CAppCommand>(name, description, handler));
    return m_commands.back().get();
}

// ------------------------------------------------------------- CCmdArguments

// Find is a query, but hands out the argument for the handler to read and
// modify: the arguments belong to the call, not to the const view of them.
// What it did not find is the call's record too, kept for the messages.
CCmdArgument* CCmdArguments::Find(std::string_view switchName) const
{
    for (const CCmdArgument& argument : m_switches)
        if (argument.GetParameter()->GetSwitch() == switchName)
            return const_cast<CCmdArgument*>(&argument);
    m_missed.emplace_back(switchName);
    return nullptr;
}

bool CCmdArguments::Has(const CCmdParameter* parameter) const
{
    for (const CCmdArgument& argument : m_switches)
        if (argument.GetParameter() == parameter)
            return true;
    return false;
}

CCmdArgument* CCmdArguments::GetBlankSwitchArg(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_positional.size()))
        return nullptr;
    return const_cast<CCmdArgument*>(&m_positional[static_cast<size_t>(index)]);
}

// A switch given twice: the last one counts.
void CCmdArguments::SetSwitch(const CCmdParameter* parameter, Tcl_Obj* value)
{
    for (CCmdArgument& argument : m_switches) {
        if (argument.GetParameter() == parameter) {
            argument = CCmdArgument(parameter, value);
            return;
        }
    }
    m_switches.emplace_back(parameter, value);
}

void CCmdArguments::AddPositional(const CCmdParameter* parameter, Tcl_Obj* value)
{
    m_positional.emplace_back(parameter, value);
}

void CCmdArguments::Clear()
{
    m_switches.clear();
    m_positional.clear();
    m_missed.clear();
}

// ----------------------------------------------------------------- dispatch

namespace {

using appmgr::SetErrorCode;

const char* CommandName(const CCommandRecord* record)
{
    return record->command->GetName().c_str();
}

int UsageError(Tcl_Interp* interp, const CCommandRecord* record, Tcl_Obj* const objv[])
{
    Tcl_WrongNumArgs(interp, 1, objv, record->usage.empty() ? nullptr : record->usage.c_str());
    SetErrorCode(interp, {"APPMGR", "USAGE", CommandName(record)});
    return TCL_ERROR;
}

/*
 *----------------------------------------------------------------------
 * ParseWords --
 *
 *	Reads the words of a call into args: "-switch value", a boolean switch
 *	alone, "--", and positional words in order; then the defaults of the
 *	omitted parameters that declare one.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with Tcl's usage wording and the code
 *	{APPMGR USAGE command}.
 *----------------------------------------------------------------------
 */
int ParseWords(Tcl_Interp* interp, const CCommandRecord* record, int objc,
               Tcl_Obj* const objv[], CCmdArguments& args)
{
    const size_t numSwitches = record->switches.size();
    // Which switches the call gave; beyond 64 switches the defaults below
    // fall back to a lookup by name.
    std::uint64_t given = 0;
    size_t numPositional = 0;
    bool switchesEnded = false;

    for (int i = 1; i < objc; ++i) {
        Tcl_Obj* word = objv[i];
        if (!switchesEnded) {
            int length;
            const char* text = Tcl_GetStringFromObj(word, &length);
            if (text[0] == '-') {
                if (length == 2 && text[1] == '-') {
                    switchesEnded = true;
                    continue;
                }
                if (numSwitches == 0)
                    return UsageError(interp, record, objv);
                int index;
                // Tcl caches the table's address in the word, so the table
                // must stay put and unchanged: it is interned for the process.
                if (Tcl_GetIndexFromObjStruct(interp, word, record->switchNames,
                                              sizeof(char*), "switch", 0, &index) != TCL_OK) {
                    SetErrorCode(interp, {"APPMGR", "USAGE", CommandName(record)});
                    return TCL_ERROR;
                }
                const appmgr::CSwitchSlot& slot = record->switches[static_cast<size_t>(index)];
                if (index < 64)
                    given |= std::uint64_t(1) << index;
                if (slot.parameter->GetKind() == TParamKind::Boolean) {
                    args.SetSwitch(slot.parameter, record->trueValue.GetTclObj());
                    continue;
                }
                if (i + 1 >= objc) {
                    Tcl_SetObjResult(interp, Tcl_ObjPrintf("missing value for switch \"%s\"",
                                                           slot.parameter->GetSwitch().c_str()));
                    SetErrorCode(interp, {"APPMGR", "USAGE", CommandName(record)});
                    return TCL_ERROR;
                }
                args.SetSwitch(slot.parameter, objv[++i]);
                continue;
            }
        }
        if (numPositional >= record->positional.size())
            return UsageError(interp, record, objv);
        args.AddPositional(record->positional[numPositional++].parameter, word);
    }

    for (size_t index = 0; index < numSwitches; ++index) {
        const appmgr::CSwitchSlot& slot = record->switches[index];
        if (!slot.hasDefault)
            continue;
        bool present = index < 64 ? (given >> index) & 1 : args.Has(slot.parameter);
        if (!present)
            args.SetSwitch(slot.parameter, slot.defaultValue.GetTclObj());
    }
    // GetBlankSwitchArg counts from 0, so defaults fill only an unbroken tail.
    for (; numPositional < record->positional.size(); ++numPositional) {
        const appmgr::CPositionalSlot& slot = record->positional[numPositional];
        if (!slot.hasDefault)
            break;
        args.AddPositional(slot.parameter, slot.defaultValue.GetTclObj());
    }
    return TCL_OK;
}

/// Kept free below Tcl's limit for the note on messages left out.
constexpr std::size_t kLengthNoteRoom = 256;

/// The message of an error raised for a status: the messages sent during
/// the call, one per line; else the result text; else "command failed".
/// One message is the error as it is, uncopied.
Tcl_Obj* StatusMessage(const std::vector<CTclDataObj>& messages, const CTclResultObj& result)
{
    if (messages.size() == 1)
        return messages.front().GetTclObj();
    if (!messages.empty()) {
        // Tcl panics on a value past its limit: the messages that fit, then
        // what was left out, and why.
        Tcl_Obj* text = Tcl_NewObj();
        std::size_t length = 0;
        for (size_t i = 0; i < messages.size(); ++i) {
            const std::size_t more = (i > 0 ? 1 : 0) + messages[i].GetStringView().size();
            if (length + more > static_cast<std::size_t>(INT_MAX) - kLengthNoteRoom) {
                std::size_t rest = 0;
                for (size_t j = i; j < messages.size(); ++j)
                    rest += 1 + messages[j].GetStringView().size();
                const std::string note = "\n" + std::to_string(messages.size() - i)
                                         + " more messages left out: "
                                         + CTclLengthError(length + rest).what();
                Tcl_AppendToObj(text, note.data(), static_cast<int>(note.size()));
                break;
            }
            if (i > 0)
                Tcl_AppendToObj(text, "\n", 1);
            Tcl_AppendObjToObj(text, messages[i].GetTclObj());
            length += more;
        }
        return text;
    }
    std::string_view text = result.GetStringView();
    if (!text.empty())
        return Tcl_NewStringObj(text.data(), static_cast<int>(text.size()));
    return Tcl_NewStringObj("command failed", -1);
}

/// An exception's text as a Tcl value; one too long for a value says so.
Tcl_Obj* ExceptionText(const char* what)
{
    const std::size_t length = std::strlen(what);
    if (length > static_cast<std::size_t>(INT_MAX))
        return Tcl_NewStringObj(CTclLengthError(length).what(), -1);
    return Tcl_NewStringObj(what, static_cast<int>(length));
}

int Fail(Tcl_Interp* interp, Tcl_Obj* message, std::initializer_list<const char*> code,
         const std::vector<std::string>& reason = {})
{
    // A failed evaluation inside the handler may have left error state
    // behind; the error raised here is the call's own.
    Tcl_ResetResult(interp);
    Tcl_SetObjResult(interp, message);
    SetErrorCode(interp, code, reason);
    return TCL_ERROR;
}

/// Adds the entries of the dict extra (an exception's own options, such as
/// -findings) to the options of the error just raised; returns TCL_ERROR.
/// A value that is no dict adds nothing.
int AddReturnOptions(Tcl_Interp* interp, Tcl_Obj* extra)
{
    int size = 0;
    if (Tcl_DictObjSize(nullptr, extra, &size) != TCL_OK || size == 0)
        return TCL_ERROR;
    Tcl_Obj* options = Tcl_NewObj();
    Tcl_IncrRefCount(options);
    Tcl_DictObjPut(nullptr, options, Tcl_NewStringObj("-code", -1), Tcl_NewIntObj(TCL_ERROR));
    Tcl_DictObjPut(nullptr, options, Tcl_NewStringObj("-level", -1), Tcl_NewIntObj(0));
    Tcl_Obj* raised = Tcl_GetReturnOptions(interp, TCL_ERROR);
    Tcl_IncrRefCount(raised);
    Tcl_Obj* errorKey = Tcl_NewStringObj("-errorcode", -1);
    Tcl_IncrRefCount(errorKey);
    Tcl_Obj* errorCode = nullptr;
    Tcl_DictObjGet(nullptr, raised, errorKey, &errorCode);
    if (errorCode != nullptr)
        Tcl_DictObjPut(nullptr, options, errorKey, errorCode);
    Tcl_DecrRefCount(errorKey);
    Tcl_DecrRefCount(raised);
    Tcl_DictSearch search;
    Tcl_Obj* key;
    Tcl_Obj* value;
    int done = 0;
    Tcl_DictObjFirst(nullptr, extra, &search, &key, &value, &done);
    for (; !done; Tcl_DictObjNext(&search, &key, &value, &done))
        Tcl_DictObjPut(nullptr, options, key, value);
    Tcl_DictObjDone(&search);
    Tcl_SetReturnOptions(interp, options);
    Tcl_DecrRefCount(options);
    return TCL_ERROR;
}

/// Keeps the plug-in from going while one of its handlers runs.
class CBusy {
public:
    explicit CBusy(CLoadedPlugin* plugin) : m_plugin(plugin) { ++m_plugin->busy; }
    ~CBusy() { --m_plugin->busy; }
    CBusy(const CBusy&) = delete;
    CBusy& operator=(const CBusy&) = delete;

private:
    CLoadedPlugin* m_plugin;
};

/// Writes the output a call held, in order.
void WriteHeld(const appmgr::CCommandCall& call)
{
    for (const appmgr::CHeldLine& line : call.held)
        appmgr::WriteLine(line.channel, line.text.GetTclObj());
}

/*
 *----------------------------------------------------------------------
 * CallHandler --
 *
 *	Calls the command's handler with the parsed arguments, the current
 *	interpreter set for it, and turns its status or exception into the
 *	command's result.
 *
 * Results:
 *	TCL_OK with the handler's result text for AppStatusOk; otherwise
 *	TCL_ERROR with the message and code the host defines for it.
 *
 * Side effects:
 *	The output held during the call (AppMgr::Print) is written when the
 *	handler returned AppStatusOk, and dropped when it returned another
 *	status or threw a message error: then the messages are the error,
 *	said once. After any other exception, whose text is the error, the
 *	output is written.
 *----------------------------------------------------------------------
 */
int CallHandler(Tcl_Interp* interp, CCommandRecord* record, CCmdArguments& args)
{
    CAppRecord* owner = record->owner;
    CTarselAppCallBack* handlerObject = owner->app->GetHandlerObject();
    const TAppCmdHandler handler = record->command->GetHandler();
    const char* name = CommandName(record);

    CTclResultObj result;
    appmgr::CCommandCall call;
    call.args = &args;
    CHostFrame frame;
    frame.interp = interp;
    frame.plugin = owner->plugin;
    frame.call = &call;

    TAppStatus status;
    try {
        CFrameScope scope(frame);
        CBusy busy(owner->plugin);
        try {
            status = (handlerObject->*handler)(&args, &result);
        } catch (const CTclLengthError& e) {
            // A text too long for Tcl is a failure like any other: said as
            // a message, after those sent before it.
            CAppMgr::SendError({"TOOLONG"}, e.what());
            status = AppStatusFailed;
        }
    } catch (const CTclValueError& e) {
        // The error is the exception's own text, not the messages sent
        // before it: those are said as output, so nothing is lost.
        WriteHeld(call);
        std::vector<std::string> reason;
        if (!e.GetSwitch().empty())
            reason.push_back(e.GetSwitch());
        return Fail(interp, ExceptionText(e.what()), {"APPMGR", "BADVALUE", name}, reason);
    } catch (const CTclMessageError& e) {
        // Its text is the catalogued message whose output was held; the
        // handler that raised it may have said why (SetErrorReason).
        Fail(interp, e.GetMessage().GetTclObj(), {"APPMGR", "EXCEPTION", name}, call.errorReason);
        return AddReturnOptions(interp, e.GetOptions().GetTclObj());
    } catch (const std::exception& e) {
        WriteHeld(call);
        return Fail(interp, ExceptionText(e.what()), {"APPMGR", "EXCEPTION", name});
    } catch (...) {
        WriteHeld(call);
        return Fail(interp, Tcl_NewStringObj("unknown exception", -1),
                    {"APPMGR", "EXCEPTION", name});
    }

    switch (status) {
    case AppStatusOk:
        // Before the result is set: a channel may be a script's (chan create).
        WriteHeld(call);
        Tcl_SetObjResult(interp, result.GetTclObj());
        return TCL_OK;
    case AppStatusFailed:
        Fail(interp, StatusMessage(call.messages, result), {"APPMGR", "FAILED", "2", name},
             call.errorReason);
        return AddReturnOptions(interp, call.errorOptions.GetTclObj());
    case AppStatusBadArgument:
        Fail(interp, StatusMessage(call.messages, result), {"APPMGR", "BADARGUMENT", "4", name},
             call.errorReason);
        return AddReturnOptions(interp, call.errorOptions.GetTclObj());
    default: {
        char number[16];
        std::snprintf(number, sizeof number, "%d", static_cast<int>(status));
        Fail(interp, StatusMessage(call.messages, result), {"APPMGR", "STATUS", number, name},
             call.errorReason);
        return AddReturnOptions(interp, call.errorOptions.GetTclObj());
    }
    }
}

/*
 *----------------------------------------------------------------------
 * PluginObjCmd --
 *
 *	The Tcl command procedure of every plug-in command.
 *----------------------------------------------------------------------
 */
int PluginObjCmd(ClientData clientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    CCommandRecord* record = static_cast<CCommandRecord*>(clientData);
    // The record's argument storage is reused; a nested call of the same
    // command (through a script the handler evaluates) gets its own.
    std::unique_ptr<CCmdArguments> args = std::move(record->spare);
    if (args == nullptr)
        args = std::make_unique<CCmdArguments>();

    int code = ParseWords(interp, record, objc, objv, *args);
    if (code == TCL_OK)
        code = CallHandler(interp, record, *args);

    args->Clear();
    if (record->spare == nullptr)
        record->spare = std::move(args);
    return code;
}

void PluginCmdDeleted(ClientData clientData)
{
    static_cast<CCommandRecord*>(clientData)->token = nullptr;
}

std::unique_ptr<CCommandRecord> NewCommandRecord(CAppRecord* owner, const CAppCommand& command)
{
    auto record = std::make_unique<CCommandRecord>();
    record->owner = owner;
    record->command = &command;

    std::vector<std::string> names;
    for (const auto& parameter : command.GetParameters()) {
        bool hasDefault =
            parameter->HasDefault() && parameter->GetKind() != TParamKind::Boolean;
        CTclDataObj value(hasDefault ? parameter->GetDefault() : std::string());
        if (parameter->IsPositional()) {
            record->positional.push_back({parameter.get(), hasDefault, value});
        } else {
            names.push_back(parameter->GetSwitch());
            record->switches.push_back({parameter.get(), hasDefault, value});
        }
    }
    record->switchNames = appmgr::InternSwitchTable(names);
    record->usage = appmgr::UsageOf(command);
    return record;
}

/// Owner of applications made while no plug-in is loading: they can never
/// be registered, but the pointer NewApp returned stays valid.
std::vector<std::unique_ptr<CTarselApp>>& Orphans()
{
    static auto* orphans = new std::vector<std::unique_ptr<CTarselApp>>;
    return *orphans;
}

CAppRecord* RecordOf(CLoadedPlugin* plugin, const CTarselApp* app)
{
    for (const auto& record : plugin->apps)
        if (record->app.get() == app)
            return record.get();
    return nullptr;
}

/// True when making command "name" for application appName would replace a
/// command that is not that application's own; *holder is then the
/// application that made it, or empty for a command no application made.
bool IsTaken(Tcl_Interp* interp, const std::string& name, const std::string& appName,
             std::string* holder)
{
    // Tcl_CreateObjCommand puts a name without "::" in the global namespace.
    Tcl_Command token = Tcl_FindCommand(interp, name.c_str(), nullptr, TCL_GLOBAL_ONLY);
    if (token == nullptr)
        return false;
    Tcl_CmdInfo info;
    holder->clear();
    if (Tcl_GetCommandInfoFromToken(token, &info) && info.objProc == PluginObjCmd) {
        const CAppRecord* owner = static_cast<const CCommandRecord*>(info.objClientData)->owner;
        if (owner->app->GetName() == appName)
            return false;
        *holder = owner->app->GetName();
    }
    return true;
}

void WriteToStderr(TMsgType type, const std::string& text)
{
    const char* prefix = type == MsgInfo ? "Info" : type == MsgWarning ? "Warning" : "Error";
    std::fprintf(stderr, "%s: %s\n", prefix, text.c_str());
}

}  // namespace

namespace appmgr {

CCommandRecord* CommandRecordOf(Tcl_Interp* interp, Tcl_Obj* name)
{
    Tcl_Command token = Tcl_GetCommandFromObj(interp, name);
    Tcl_CmdInfo info;
    if (token == nullptr || !Tcl_GetCommandInfoFromToken(token, &info)
        || info.objProc != PluginObjCmd)
        return nullptr;
    return static_cast<CCommandRecord*>(info.objClientData);
}

std::string ParameterWord(const CCmdParameter& parameter)
{
    if (parameter.IsPositional())
        return parameter.GetName().empty() ? "arg" : parameter.GetName();
    if (parameter.GetKind() == TParamKind::Boolean)
        return parameter.GetSwitch();
    return parameter.GetSwitch() + " value";
}

bool CarriesDefault(const CCmdParameter& parameter)
{
    return parameter.HasDefault() && parameter.GetKind() != TParamKind::Boolean;
}

std::string UsageOf(const CAppCommand& command)
{
    std::string usage;
    for (const auto& parameter : command.GetParameters()) {
        const std::string word = ParameterWord(*parameter);
        if (!usage.empty())
            usage += ' ';
        usage += parameter->IsRequired() && !CarriesDefault(*parameter) ? word : "?" + word + "?";
    }
    return usage;
}

// As puts does it: the text, then the line end, each through the channel's
// own encoding and buffering, so the line interleaves with the script's.
bool WriteLine(int channel, Tcl_Obj* text)
{
    Tcl_Channel target = Tcl_GetStdChannel(channel);
    if (target == nullptr)
        return false;
    if (Tcl_WriteObj(target, text) < 0)
        return false;
    return Tcl_WriteChars(target, "\n", 1) >= 0;
}

bool HoldLine(int channel, Tcl_Obj* text)
{
    CHostFrame* frame = CurrentFrame();
    if (frame == nullptr || frame->call == nullptr)
        return false;
    frame->call->held.push_back({channel, CTclDataObj(text)});
    return true;
}

}  // namespace appmgr

// ------------------------------------------------------------------- CAppMgr

CTarselApp* CAppMgr::NewApp(CTarselAppCallBack* handler, const std::string& name,
                            const std::string& description, bool /*requiresLicense*/,
                            const std::string& /*licenseFeature*/, bool /*published*/)
{
    auto app = std::make_unique<CTarselApp>(handler, name, description);
    CTarselApp* result = app.get();
    CHostFrame* frame = appmgr::CurrentFrame();
    if (frame == nullptr || frame->plugin == nullptr) {
        static std::mutex orphansMutex;
        std::lock_guard<std::mutex> lock(orphansMutex);
        Orphans().push_back(std::move(app));
        return result;
    }
    auto record = std::make_unique<CAppRecord>();
    record->plugin = frame->plugin;
    record->app = std::move(app);
    frame->plugin->apps.push_back(std::move(record));
    return result;
}

bool CAppMgr::RegisterCommands(CTarselApp* app)
{
    CHostFrame* frame = appmgr::CurrentFrame();
    if (app == nullptr || frame == nullptr || frame->interp == nullptr || frame->plugin == nullptr)
        return false;
    CAppRecord* record = RecordOf(frame->plugin, app);
    if (record == nullptr || app->GetHandlerObject() == nullptr)
        return false;
    for (const auto& command : app->GetCommands())
        if (command->GetHandler() == nullptr)
            return false;

    Tcl_Interp* interp = frame->interp;
    // Every name is checked before the first change: a refused application
    // leaves no command behind, and keeps those it had.
    for (const auto& command : app->GetCommands()) {
        std::string holder;
        if (!IsTaken(interp, command->GetName(), app->GetName(), &holder))
            continue;
        if (frame->taken != nullptr && frame->taken->command.empty())
            *frame->taken = {command->GetName(), app->GetName(), holder};
        return false;
    }

    // A second InitApp, or a second registration, replaces the earlier
    // commands of this application name. Their records stay (see
    // CCommandRecord): one of them may be running this very registration.
    for (const auto& plugin : frame->plugin->host->plugins) {
        for (const auto& other : plugin->apps) {
            if (other->registered && other->app->GetName() == app->GetName()) {
                appmgr::DeleteCommands(interp, other.get());
                other->registered = false;
            }
        }
    }
    appmgr::DeleteCommands(interp, record);

    for (const auto& command : app->GetCommands()) {
        record->commands.push_back(NewCommandRecord(record, *command));
        CCommandRecord* commandRecord = record->commands.back().get();
        commandRecord->token = Tcl_CreateObjCommand(interp, command->GetName().c_str(),
                                                    PluginObjCmd, commandRecord,
                                                    PluginCmdDeleted);
    }
    record->registered = true;
    if (frame->registered != nullptr)
        frame->registered->push_back(app->GetName());
    return true;
}

/*
 *----------------------------------------------------------------------
 * CAppMgr::SendMsg --
 *
 *	Calls "AppMgr::Message type text" in the current interpreter as a
 *	list of words, leaving its result and error state as they were.
 *	During a command call the text is also kept for the error the call
 *	may raise. When the procedure fails, the text goes to stderr as the
 *	host's own procedure would put it (held likewise during a call);
 *	without an interpreter, straight to the process's stderr.
 *----------------------------------------------------------------------
 */
void CAppMgr::SendMsg(TMsgType type, const std::string& text)
{
    CHostFrame* frame = appmgr::CurrentFrame();
    appmgr::CCommandCall* call = frame != nullptr ? frame->call : nullptr;
    Tcl_Interp* interp = frame != nullptr ? frame->interp : nullptr;
    if (interp == nullptr || Tcl_InterpDeleted(interp)) {
        if (call != nullptr)
            call->messages.emplace_back(text);
        WriteToStderr(type, text);
        return;
    }

    // One Tcl copy of the text, shared by the error and the procedure.
    CTclDataObj message(text);
    if (call != nullptr)
        call->messages.push_back(message);

    Tcl_Obj* words[3] = {
        Tcl_NewStringObj("AppMgr::Message", -1),
        Tcl_NewIntObj(static_cast<int>(type)),
        message.GetTclObj(),
    };
    for (Tcl_Obj* word : words)
        Tcl_IncrRefCount(word);
    Tcl_InterpState saved = Tcl_SaveInterpState(interp, TCL_OK);
    if (Tcl_EvalObjv(interp, 3, words, TCL_EVAL_GLOBAL) != TCL_OK) {
        const char* prefix = type == MsgInfo ? "Info" : type == MsgWarning ? "Warning" : "Error";
        Tcl_Obj* line = Tcl_ObjPrintf("%s: ", prefix);
        Tcl_IncrRefCount(line);
        Tcl_AppendObjToObj(line, message.GetTclObj());
        if (!appmgr::HoldLine(TCL_STDERR, line))
            appmgr::WriteLine(TCL_STDERR, line);
        Tcl_DecrRefCount(line);
    }
    Tcl_RestoreInterpState(interp, saved);
    for (Tcl_Obj* word : words)
        Tcl_DecrRefCount(word);
}

std::string CAppMgr::NextMissingSwitch()
{
    CHostFrame* frame = appmgr::CurrentFrame();
    if (frame == nullptr || frame->call == nullptr || frame->call->args == nullptr)
        return std::string();
    appmgr::CCommandCall& call = *frame->call;
    const std::vector<std::string>& missed = call.args->GetMissedSwitches();
    if (call.missedNamed >= missed.size())
        return std::string();
    return missed[call.missedNamed++];
}

void CAppMgr::SetErrorOptions(const CTclDataObj& options)
{
    CHostFrame* frame = appmgr::CurrentFrame();
    if (frame != nullptr && frame->call != nullptr)
        frame->call->errorOptions = options;
}

void CAppMgr::SetErrorReason(const std::vector<std::string>& words)
{
    CHostFrame* frame = appmgr::CurrentFrame();
    if (frame != nullptr && frame->call != nullptr)
        frame->call->errorReason = words;
}

void CAppMgr::SendError(const std::vector<std::string>& reason, const std::string& text)
{
    SetErrorReason(reason);
    SendMsg(MsgError, text);
}

std::vector<std::string> CAppMgr::PosixReason(int error)
{
    // Tcl names the error from errno; the caller's is given back after.
    const int saved = errno;
    errno = error;
    std::vector<std::string> reason{"POSIX", Tcl_ErrnoId(), Tcl_ErrnoMsg(error)};
    errno = saved;
    return reason;
}

// -------------------------------------------------------------- CCmdArgument

namespace {

/// Runs read; a CTclValueError from it is thrown again naming the argument.
template <class Read> auto NamingArgument(const CCmdParameter* parameter, Read read)
{
    try {
        return read();
    } catch (const CTclValueError& e) {
        if (parameter == nullptr)
            throw;
        const bool positional = parameter->IsPositional();
        const std::string name = positional ? parameter->GetName() : parameter->GetSwitch();
        throw CTclValueError(std::string(e.what()) + "\nfor " + (positional ? "argument " : "switch ")
                                 + name,
                             name);
    }
}

}  // namespace

int CCmdArgument::GetIntValue() const
{
    return NamingArgument(m_parameter, [this] { return CTclDataObj::GetIntValue(); });
}

bool CCmdArgument::GetBoolValue() const
{
    return NamingArgument(m_parameter, [this] { return CTclDataObj::GetBoolValue(); });
}

double CCmdArgument::GetDoubleValue() const
{
    return NamingArgument(m_parameter, [this] { return CTclDataObj::GetDoubleValue(); });
}

int CCmdArgument::GetNumElements() const
{
    return NamingArgument(m_parameter, [this] { return CTclDataObj::GetNumElements(); });
}

CTclDataObj CCmdArgument::GetElement(int index) const
{
    return NamingArgument(m_parameter, [this, index] { return CTclDataObj::GetElement(index); });
}

void CCmdArgument::GetElementViews(std::vector<std::string_view>& texts) const
{
    NamingArgument(m_parameter, [this, &texts] { CTclDataObj::GetElementViews(texts); });
}

std::mutex& CAppMgr::ProcessLock()
{
    // Constant-initialised and with nothing to destroy: usable at any point
    // of the process's teardown.
    static std::mutex lock;
    return lock;
}
