// The Tcl package "appmgr": Appmgr_Init, the host commands (LoadApp,
// UnloadApp, help, Print), and the sourcing of the procedures the host
// provides by default, which live in appmgr.tcl beside the library. A
// plug-in's own procedures and catalogue entries come with its package.
#include "host/AppmgrPackage.h"

#include "host/AppMgr.h"
#include "host/HostRegistry.h"

#include <dlfcn.h>
#include <tcl.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using appmgr::CAppRecord;
using appmgr::CCommandRecord;
using appmgr::CFrameScope;
using appmgr::CHostFrame;
using appmgr::CHostState;
using appmgr::CLoadedPlugin;
using appmgr::CTakenCommand;
using appmgr::TPluginEntry;

namespace {

using appmgr::SetErrorCode;

/// Runs the plug-in's InitApp with this interpreter current. Returns its
/// status; the first command name the host refused goes to *taken; an
/// exception (a plug-in bug: it crossed an extern "C" entry) becomes 0 and
/// its text goes to *thrown.
int CallInitApp(Tcl_Interp* interp, CLoadedPlugin* plugin, std::vector<std::string>* registered,
                CTakenCommand* taken, std::string* thrown)
{
    CHostFrame frame;
    frame.interp = interp;
    frame.plugin = plugin;
    frame.registered = registered;
    frame.taken = taken;
    CFrameScope scope(frame);
    ++plugin->busy;
    int status = 0;
    try {
        status = plugin->initApp();
    } catch (const std::exception& e) {
        *thrown = e.what();
    } catch (...) {
        *thrown = "unknown exception";
    }
    --plugin->busy;
    return status;
}

/*
 *----------------------------------------------------------------------
 * LoadAppObjCmd --
 *
 *	AppMgr::LoadApp PATH: loads a plug-in library and calls its InitApp.
 *	A library already loaded into this interpreter is not loaded again;
 *	its InitApp runs again and replaces its applications. A library
 *	serves the interpreters of one thread at a time: its static state
 *	assumes one thread.
 *
 * Results:
 *	The names of the applications InitApp registered. A missing library
 *	or entry point, a library that interpreters of another thread hold,
 *	a command name that a command other than the application's own holds
 *	({APPMGR LOAD TAKEN command path}; never replaced), or an InitApp that
 *	does not return 1, is an error with the code {APPMGR LOAD ...}; a
 *	failed first load is undone. A failed reload leaves a refused
 *	application's earlier commands as they were.
 *----------------------------------------------------------------------
 */
int LoadAppObjCmd(ClientData clientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    CHostState* host = static_cast<CHostState*>(clientData);
    if (objc != 2) {
        Tcl_WrongNumArgs(interp, 1, objv, "path");
        return TCL_ERROR;
    }
    Tcl_Obj* path = objv[1];
    const char* pathText = Tcl_GetString(path);

    // The entry points are looked up one by one so that the error code
    // tells a missing library from a missing entry point.
    static const char* const kNoSymbols[] = {nullptr};
    Tcl_LoadHandle handle = nullptr;
    if (Tcl_LoadFile(interp, path, kNoSymbols, 0, nullptr, &handle) != TCL_OK) {
        SetErrorCode(interp, {"APPMGR", "LOAD", "LIBRARY", pathText});
        return TCL_ERROR;
    }
    static const char* const kEntryNames[] = {"InitApp", "ExitApp"};
    TPluginEntry entries[2];
    for (int i = 0; i < 2; ++i) {
        void* symbol = Tcl_FindSymbol(interp, handle, kEntryNames[i]);
        if (symbol == nullptr) {
            Tcl_Obj* message = Tcl_GetObjResult(interp);
            Tcl_IncrRefCount(message);
            Tcl_FSUnloadFile(interp, handle);
            Tcl_SetObjResult(interp, message);
            Tcl_DecrRefCount(message);
            SetErrorCode(interp, {"APPMGR", "LOAD", "SYMBOL", kEntryNames[i], pathText});
            return TCL_ERROR;
        }
        entries[i] = reinterpret_cast<TPluginEntry>(symbol);
    }

    CLoadedPlugin* plugin = appmgr::FindPlugin(host, entries[0]);
    const bool fresh = plugin == nullptr;
    if (fresh && !appmgr::AcquireLibrary(entries[0], entries[1])) {
        Tcl_FSUnloadFile(interp, handle);
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("plug-in \"%s\" is in use by another thread:"
                                               " a plug-in serves the interpreters of one"
                                               " thread at a time",
                                               pathText));
        SetErrorCode(interp, {"APPMGR", "LOAD", "THREAD", pathText});
        return TCL_ERROR;
    }
    if (fresh) {
        auto owned = std::make_unique<CLoadedPlugin>();
        owned->host = host;
        owned->path = pathText;
        owned->handle = handle;
        owned->initApp = entries[0];
        owned->exitApp = entries[1];
        plugin = owned.get();
        host->plugins.push_back(std::move(owned));
    } else {
        // The first handle keeps the library mapped.
        Tcl_FSUnloadFile(interp, handle);
    }

    std::vector<std::string> registered;
    CTakenCommand taken;
    std::string thrown;
    int status = CallInitApp(interp, plugin, &registered, &taken, &thrown);
    // Refused even when InitApp ignored the refusal and returned 1: the
    // plug-in would run without a command it counts on.
    if (!taken.command.empty()) {
        if (fresh)
            appmgr::ReleasePlugin(host, plugin);
        const std::string reason = taken.holder.empty()
                                       ? std::string("a command of that name exists")
                                       : "application \"" + taken.holder + "\" holds it";
        Tcl_ResetResult(interp);
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("plug-in \"%s\" cannot register command \"%s\" of"
                                               " application \"%s\": %s",
                                               pathText, taken.command.c_str(),
                                               taken.application.c_str(), reason.c_str()));
        SetErrorCode(interp, {"APPMGR", "LOAD", "TAKEN", taken.command.c_str(), pathText});
        return TCL_ERROR;
    }
    if (status != AppStatusOk) {
        if (fresh)
            appmgr::ReleasePlugin(host, plugin);
        Tcl_ResetResult(interp);
        if (thrown.empty())
            Tcl_SetObjResult(interp,
                             Tcl_ObjPrintf("InitApp of \"%s\" returned %d", pathText, status));
        else
            Tcl_SetObjResult(interp, Tcl_ObjPrintf("InitApp of \"%s\" threw: %s", pathText,
                                                   thrown.c_str()));
        SetErrorCode(interp, {"APPMGR", "LOAD", "INITAPP", pathText});
        return TCL_ERROR;
    }

    // A name that is a Tcl command's is no longer than a Tcl value.
    Tcl_Obj* names = Tcl_NewListObj(0, nullptr);
    for (const std::string& name : registered)
        Tcl_ListObjAppendElement(nullptr, names, Tcl_NewStringObj(name.c_str(), -1));
    Tcl_SetObjResult(interp, names);
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 * UnloadAppObjCmd --
 *
 *	AppMgr::UnloadApp NAME: removes every command of the plug-in that
 *	registered application NAME, calls its ExitApp (unless another
 *	interpreter still uses the library) and unloads it.
 *
 * Results:
 *	Empty. An unknown NAME, or a plug-in one of whose commands is running
 *	now, is an error.
 *----------------------------------------------------------------------
 */
int UnloadAppObjCmd(ClientData clientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    CHostState* host = static_cast<CHostState*>(clientData);
    if (objc != 2) {
        Tcl_WrongNumArgs(interp, 1, objv, "name");
        return TCL_ERROR;
    }
    const char* name = Tcl_GetString(objv[1]);
    CAppRecord* app = appmgr::FindRegisteredApp(host, name);
    if (app == nullptr) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("unknown application \"%s\"", name));
        SetErrorCode(interp, {"APPMGR", "LOOKUP", "APPLICATION", name});
        return TCL_ERROR;
    }
    // Its handler would return into an unloaded library.
    if (app->plugin->busy > 0) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf(
                                     "cannot unload application \"%s\" while it is running", name));
        SetErrorCode(interp, {"APPMGR", "BUSY", name});
        return TCL_ERROR;
    }
    appmgr::ReleasePlugin(host, app->plugin);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

/// Appends a line; CTclLengthError for one that would take text past a Tcl
/// value's limit (a plug-in's description may be any length).
void AppendLine(Tcl_Obj* text, const std::string& line)
{
    int length;
    Tcl_GetStringFromObj(text, &length);
    const std::size_t separator = length > 0 ? 1 : 0;
    const int added = TclLength(line.size());
    TclLength(static_cast<std::size_t>(length) + separator + line.size());
    if (separator > 0)
        Tcl_AppendToObj(text, "\n", 1);
    Tcl_AppendToObj(text, line.data(), added);
}

/// Two columns: the left padded to the widest entry.
void AppendTable(Tcl_Obj* text, const std::vector<std::pair<std::string, std::string>>& rows)
{
    size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    for (const auto& row : rows) {
        std::string line = "  " + row.first;
        if (!row.second.empty())
            line += std::string(width - row.first.size() + 2, ' ') + row.second;
        AppendLine(text, line);
    }
}

/// The name and description, the usage line, then a row per parameter. A
/// parameter that carries a default is never missing from a call: it shows
/// the default, and is not "(required)", as the usage line has it optional.
void DescribeCommand(Tcl_Obj* text, const CAppCommand& command, const std::string& usage)
{
    AppendLine(text, command.GetName() + ": " + command.GetDescription());
    AppendLine(text, "usage: " + command.GetName() + (usage.empty() ? "" : " " + usage));
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& parameter : command.GetParameters()) {
        const std::string left = appmgr::ParameterWord(*parameter);
        const bool carriesDefault = appmgr::CarriesDefault(*parameter);
        std::string right = parameter->GetDescription();
        if (parameter->IsRequired() && !carriesDefault)
            right += " (required)";
        if (carriesDefault)
            right += " (default: \"" + parameter->GetDefault() + "\")";
        rows.emplace_back(left, right);
    }
    AppendTable(text, rows);
}

/// The host's own commands and procedures a user may call, described as a
/// plug-in declares its commands, so that help shows them the same way.
/// Built once and never freed, as the interned switch tables.
const std::vector<std::unique_ptr<CAppCommand>>& HostCommandHelp()
{
    static const auto* commands = [] {
        auto* table = new std::vector<std::unique_ptr<CAppCommand>>;
        auto command = [table](const char* name, const char* description) {
            table->push_back(std::make_unique<CAppCommand>(name, description, nullptr));
            return table->back().get();
        };
        auto word = [](CAppCommand* of, const char* name, const char* description,
                       bool required) {
            of->AddParameter(of->NewStringParameter("", name, description, required, false, ""));
        };
        CAppCommand* c;

        c = command("AppMgr::LoadApp", "Loads a plug-in library and calls its InitApp; returns"
                                       " the applications it registered.");
        word(c, "path", "The plug-in library", true);

        c = command("AppMgr::UnloadApp", "Removes the commands of the plug-in that registered"
                                         " an application, calls its ExitApp, unloads it.");
        word(c, "name", "The application", true);

        c = command("AppMgr::help",
                    "Lists the applications and their commands, or describes one command.");
        word(c, "command", "The command to describe", false);

        command("AppMgr::OnDemandFunctions",
                "Returns the on-demand registrations recorded so far, one dict each (name,"
                " prettyName, dll, xmlfile, aliases).");

        c = command("AppMgr::RegisterOnDemandFunction",
                    "Records an on-demand function; a name registered again replaces its"
                    " entry.");
        word(c, "name", "The function's name, not empty", true);
        word(c, "prettyName", "The name users see", true);
        word(c, "dll", "The library that holds the function", true);
        word(c, "xmlfile", "The function's XML file", true);
        c->AddParameter(c->NewStringParameter("", "aliases", "Other names of the function",
                                              false, true, ""));

        c = command("AppMgr::Message",
                    "Says a plug-in's message on stderr: \"Error: text\", \"Warning: text\" or"
                    " \"Info: text\". During a plug-in command, when it ends, and only if it"
                    " succeeds; a failed command's messages are its error.");
        word(c, "type", "0 info, 1 warning, 2 error (any other number too)", true);
        word(c, "text", "The message", true);

        c = command("AppMgr::Print",
                    "Writes the text and a line end to stdout or stderr. During a plug-in"
                    " command, when it ends, and only if it succeeds.");
        word(c, "channel", "stdout or stderr", true);
        word(c, "text", "The text", true);

        c = command("Messaging::Message",
                    "Formats a message of the catalogue and returns it; also writes it, as"
                    " AppMgr::Print does, to stderr for error and error_and_continue, to stdout"
                    " otherwise.");
        c->AddParameter(c->NewBooleanParameter("-dontsendtostream",
                                               "Returns the text without writing it", false,
                                               false, false));
        c->AddParameter(c->NewStringParameter(
            "-severity", "severity", "info, warning, debug, error or error_and_continue", true,
            false, ""));
        c->AddParameter(c->NewStringParameter("-msgid", "msgid", "The message ID", true, false,
                                              ""));
        c->AddParameter(c->NewStringParameter("-fileinfo", "fileinfo",
                                              "The file the message is about: {FILE ?LINE?}",
                                              false, false, ""));
        c->AddParameter(c->NewStringParameter(
            "-params", "params", "The values of %1, %2, ...; element 0 is a placeholder", false,
            false, ""));
        return table;
    }();
    return *commands;
}

/// The host command of that name ("::" in front or not), or null.
const CAppCommand* FindHostCommandHelp(const char* name)
{
    if (name[0] == ':' && name[1] == ':')
        name += 2;
    for (const auto& command : HostCommandHelp())
        if (command->GetName() == name)
            return command.get();
    return nullptr;
}

/*
 *----------------------------------------------------------------------
 * HelpObjCmd --
 *
 *	AppMgr::help ?COMMAND?
 *
 * Results:
 *	Without COMMAND: each application with its commands and their
 *	descriptions, then the host's own commands. With COMMAND: its usage, switches, descriptions and
 *	defaults, for a plug-in command or one of the host's own; any other
 *	name is an error.
 *----------------------------------------------------------------------
 */
int HelpText(ClientData clientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    CHostState* host = static_cast<CHostState*>(clientData);
    if (objc > 2) {
        Tcl_WrongNumArgs(interp, 1, objv, "?command?");
        return TCL_ERROR;
    }
    Tcl_Obj* text = Tcl_NewObj();
    if (objc == 2) {
        const char* name = Tcl_GetString(objv[1]);
        if (const CCommandRecord* record = appmgr::CommandRecordOf(interp, objv[1])) {
            DescribeCommand(text, *record->command, record->usage);
        } else if (const CAppCommand* command = FindHostCommandHelp(name)) {
            DescribeCommand(text, *command, appmgr::UsageOf(*command));
        } else {
            Tcl_DecrRefCount(text);
            Tcl_SetObjResult(interp, Tcl_ObjPrintf("unknown command \"%s\"", name));
            SetErrorCode(interp, {"APPMGR", "LOOKUP", "COMMAND", name});
            return TCL_ERROR;
        }
        Tcl_SetObjResult(interp, text);
        return TCL_OK;
    }

    for (const auto& plugin : host->plugins) {
        for (const auto& app : plugin->apps) {
            if (!app->registered)
                continue;
            AppendLine(text, app->app->GetName() + ": " + app->app->GetDescription());
            std::vector<std::pair<std::string, std::string>> rows;
            for (const auto& record : app->commands)
                if (record->token != nullptr)
                    rows.emplace_back(record->command->GetName(),
                                      record->command->GetDescription());
            AppendTable(text, rows);
        }
    }
    if (Tcl_GetCharLength(text) == 0)
        Tcl_AppendToObj(text, "no applications loaded", -1);
    // The host's own commands last, under the heading of their section in
    // doc/commands.md.
    AppendLine(text, "Host commands");
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& command : HostCommandHelp())
        rows.emplace_back(command->GetName(), command->GetDescription());
    AppendTable(text, rows);
    Tcl_SetObjResult(interp, text);
    return TCL_OK;
}

int HelpObjCmd(ClientData clientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    // No C++ exception crosses a Tcl frame.
    try {
        return HelpText(clientData, interp, objc, objv);
    } catch (const CTclLengthError& e) {
        Tcl_SetObjResult(interp, Tcl_NewStringObj(e.what(), -1));
        SetErrorCode(interp, {"APPMGR", "LENGTH", "AppMgr::help"});
        return TCL_ERROR;
    }
}

/*
 *----------------------------------------------------------------------
 * PrintObjCmd --
 *
 *	AppMgr::Print CHANNEL TEXT: writes TEXT and a line end to stdout or
 *	stderr, as puts does. While a plug-in command runs, the line is held
 *	instead, without a copy, and written when the command ends if it
 *	succeeds; if it fails the line is dropped, for the messages of a
 *	failed command are its error. The host's own AppMgr::Message and
 *	Messaging::Message write through it, so a text is said once.
 *
 * Results:
 *	Empty. A channel other than stdout and stderr, or a write that fails
 *	at once, is an error.
 *----------------------------------------------------------------------
 */
int PrintObjCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    static const char* const kChannels[] = {"stderr", "stdout", nullptr};
    static const int kStdChannels[] = {TCL_STDERR, TCL_STDOUT};
    if (objc != 3) {
        Tcl_WrongNumArgs(interp, 1, objv, "channel text");
        return TCL_ERROR;
    }
    int index;
    if (Tcl_GetIndexFromObj(interp, objv[1], kChannels, "channel", TCL_EXACT, &index) != TCL_OK)
        return TCL_ERROR;
    const int channel = kStdChannels[index];
    if (appmgr::HoldLine(channel, objv[2]))
        return TCL_OK;
    if (Tcl_GetStdChannel(channel) == nullptr) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("can not find channel named \"%s\"",
                                               kChannels[index]));
        return TCL_ERROR;
    }
    if (!appmgr::WriteLine(channel, objv[2])) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("error writing \"%s\": %s", kChannels[index],
                                               Tcl_PosixError(interp)));
        return TCL_ERROR;
    }
    return TCL_OK;
}

struct CHostCommand {
    const char* name;
    Tcl_ObjCmdProc* proc;
};

const CHostCommand kHostCommands[] = {
    {"AppMgr::LoadApp", LoadAppObjCmd},
    {"AppMgr::UnloadApp", UnloadAppObjCmd},
    {"AppMgr::help", HelpObjCmd},
    {"AppMgr::Print", PrintObjCmd},
};


/// The switches of Messaging::Message as its help declares them, for the
/// procedure to parse by: "switches" (sorted, for prefix matching), "flags"
/// (those that take no value), "required" and "usage".
Tcl_Obj* MessageSyntax()
{
    const CAppCommand* command = FindHostCommandHelp("Messaging::Message");
    std::vector<std::string> switches;
    Tcl_Obj* flags = Tcl_NewListObj(0, nullptr);
    Tcl_Obj* required = Tcl_NewListObj(0, nullptr);
    for (const auto& parameter : command->GetParameters()) {
        const std::string& name = parameter->GetSwitch();
        switches.push_back(name);
        if (parameter->GetKind() == TParamKind::Boolean)
            Tcl_ListObjAppendElement(nullptr, flags, Tcl_NewStringObj(name.c_str(), -1));
        else if (parameter->IsRequired())
            Tcl_ListObjAppendElement(nullptr, required, Tcl_NewStringObj(name.c_str(), -1));
    }
    std::sort(switches.begin(), switches.end());
    Tcl_Obj* sorted = Tcl_NewListObj(0, nullptr);
    for (const std::string& name : switches)
        Tcl_ListObjAppendElement(nullptr, sorted, Tcl_NewStringObj(name.c_str(), -1));
    const std::string usage = command->GetName() + " " + appmgr::UsageOf(*command);
    Tcl_Obj* syntax = Tcl_NewDictObj();
    Tcl_DictObjPut(nullptr, syntax, Tcl_NewStringObj("switches", -1), sorted);
    Tcl_DictObjPut(nullptr, syntax, Tcl_NewStringObj("flags", -1), flags);
    Tcl_DictObjPut(nullptr, syntax, Tcl_NewStringObj("required", -1), required);
    Tcl_DictObjPut(nullptr, syntax, Tcl_NewStringObj("usage", -1),
                   Tcl_NewStringObj(usage.c_str(), -1));
    return syntax;
}

/// Sources appmgr.tcl from the folder this library was loaded from (the
/// build's library folder, or the installed package folder), at global
/// level, after handing it the syntax of Messaging::Message.
int SourceHostProcedures(Tcl_Interp* interp)
{
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&Appmgr_Init), &info) == 0 || info.dli_fname == nullptr) {
        Tcl_SetObjResult(interp,
                         Tcl_NewStringObj("cannot find the folder of libappmgr", -1));
        return TCL_ERROR;
    }
    if (Tcl_EvalEx(interp, "namespace eval ::Messaging {}", -1, TCL_EVAL_GLOBAL) != TCL_OK
        || Tcl_SetVar2Ex(interp, "::Messaging::messageSyntax", nullptr, MessageSyntax(),
                         TCL_LEAVE_ERR_MSG) == nullptr)
        return TCL_ERROR;
    std::string folder = info.dli_fname;
    const std::size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
    // The library's own name is in the system encoding; Tcl reads it back so.
    Tcl_DString native;
    Tcl_ExternalToUtfDString(nullptr, folder.c_str(), -1, &native);
    Tcl_Obj* script = Tcl_NewListObj(0, nullptr);
    Tcl_ListObjAppendElement(nullptr, script, Tcl_NewStringObj("source", -1));
    Tcl_ListObjAppendElement(nullptr, script, Tcl_NewStringObj("-encoding", -1));
    Tcl_ListObjAppendElement(nullptr, script, Tcl_NewStringObj("utf-8", -1));
    Tcl_Obj* path = Tcl_NewStringObj(Tcl_DStringValue(&native), Tcl_DStringLength(&native));
    Tcl_AppendToObj(path, "/appmgr.tcl", -1);
    Tcl_DStringFree(&native);
    Tcl_ListObjAppendElement(nullptr, script, path);
    Tcl_IncrRefCount(script);
    const int code = Tcl_EvalObjEx(interp, script, TCL_EVAL_GLOBAL);
    Tcl_DecrRefCount(script);
    return code;
}

/// Tcl_InitStubs sets the library's process-wide stub table pointers. Set
/// once: writing them again from a second thread's Appmgr_Init would race
/// with the calls the first thread makes through them. Later interpreters,
/// served by the same Tcl, only check its version.
bool InitStubs(Tcl_Interp* interp)
{
    static std::mutex mutex;
    static std::atomic<bool> ready{false};
    if (!ready.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!ready.load(std::memory_order_relaxed)) {
            if (Tcl_InitStubs(interp, "8.6", 0) == nullptr)
                return false;
            ready.store(true, std::memory_order_release);
            return true;
        }
    }
    return Tcl_PkgRequireEx(interp, "Tcl", "8.6", 0, nullptr) != nullptr;
}

}  // namespace

/*
 *----------------------------------------------------------------------
 * Appmgr_Init --
 *
 *	Initialises the host in interp: its state, the host commands and the
 *	default procedures, sourced from appmgr.tcl; then provides the
 *	package. A second call for the same interpreter only provides the
 *	package again, so procedures a script redefined meanwhile stay as
 *	they are.
 *----------------------------------------------------------------------
 */
extern "C" int Appmgr_Init(Tcl_Interp* interp)
{
    if (!InitStubs(interp))
        return TCL_ERROR;
    CHostState* host = appmgr::HostStateOf(interp);
    if (host == nullptr) {
        host = appmgr::CreateHostState(interp);
        for (const CHostCommand& command : kHostCommands)
            Tcl_CreateObjCommand(interp, command.name, command.proc, host, nullptr);
    }
    // A load that could not source them failed; a later one must not
    // provide the package without them.
    if (!host->proceduresSourced) {
        if (SourceHostProcedures(interp) != TCL_OK)
            return TCL_ERROR;
        host->proceduresSourced = true;
    }
    return Tcl_PkgProvide(interp, "appmgr", APPMGR_VERSION);
}
