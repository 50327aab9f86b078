// The host's bookkeeping: per interpreter, the plug-ins it loaded, their
// applications and the Tcl commands made for them; per thread, which
// interpreter the host is working for; per process, the plug-in libraries
// and the thread whose interpreters hold each.
#pragma once

#include "host/AppMgr.h"

#include <tcl.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace appmgr {

/// InitApp and ExitApp of a plug-in library.
using TPluginEntry = int (*)(void);

struct CAppRecord;
struct CLoadedPlugin;
struct CHostState;

/// A switch of a command as the parser needs it.
struct CSwitchSlot {
    const CCmdParameter* parameter;
    bool hasDefault;           ///< string or file parameter declaring a default
    CTclDataObj defaultValue;
};

/// A positional parameter, in declaration order.
struct CPositionalSlot {
    const CCmdParameter* parameter;
    bool hasDefault;
    CTclDataObj defaultValue;
};

/// The Tcl command made for one CAppCommand; its clientData. Owned by the
/// application record and kept until the plug-in goes, so that a call still
/// running when its command is deleted never reads freed memory.
struct CCommandRecord {
    CAppRecord* owner = nullptr;
    const CAppCommand* command = nullptr;
    Tcl_Command token = nullptr;               ///< null once Tcl deleted the command
    const char* const* switchNames = nullptr;  ///< interned, NULL-terminated
    std::vector<CSwitchSlot> switches;         ///< parallel to switchNames
    std::vector<CPositionalSlot> positional;
    std::string usage;                         ///< for Tcl_WrongNumArgs
    CTclDataObj trueValue{"1"};                ///< what a boolean switch carries
    std::unique_ptr<CCmdArguments> spare;      ///< reused while calls do not nest
};

struct CAppRecord {
    CLoadedPlugin* plugin = nullptr;
    std::unique_ptr<CTarselApp> app;
    /// Live and retired: a record whose command was deleted stays until the
    /// plug-in goes (see CCommandRecord).
    std::vector<std::unique_ptr<CCommandRecord>> commands;
    bool registered = false;  ///< its commands were made and no later app replaced it
};

struct CLoadedPlugin {
    CHostState* host = nullptr;
    std::string path;
    Tcl_LoadHandle handle = nullptr;
    TPluginEntry initApp = nullptr;
    TPluginEntry exitApp = nullptr;
    std::vector<std::unique_ptr<CAppRecord>> apps;
    int busy = 0;  ///< calls into the plug-in running now; it cannot go meanwhile
};

/// Everything the host keeps for one interpreter (its assoc data).
struct CHostState {
    Tcl_Interp* interp = nullptr;
    std::vector<std::unique_ptr<CLoadedPlugin>> plugins;
    /// appmgr.tcl was sourced; until then every Appmgr_Init tries again.
    bool proceduresSourced = false;
};

/// The first command name a load could not register: Tcl_CreateObjCommand
/// would have replaced a command that is not the application's own.
struct CTakenCommand {
    std::string command;      ///< empty while nothing was refused
    std::string application;  ///< the application that asked for it
    std::string holder;       ///< the application that holds it; empty for any other command
};

/// A line the host's own message procedures wrote while a plug-in command
/// ran: kept, not copied, until the command ends.
struct CHeldLine {
    int channel;       ///< TCL_STDOUT or TCL_STDERR
    CTclDataObj text;  ///< without its line end
};

/// What the host keeps for one plug-in command call while its handler runs.
struct CCommandCall {
    /// The texts the handler sent (CAppMgr::SendMsg): the error, should the
    /// call fail.
    std::vector<CTclDataObj> messages;
    /// Output held back (AppMgr::Print): written should the call succeed,
    /// dropped otherwise, so that a text is said once.
    std::vector<CHeldLine> held;
    /// The call's arguments, whose lookups name the switches it lacks.
    const CCmdArguments* args = nullptr;
    /// How many of those missed lookups a message has named already.
    size_t missedNamed = 0;
    /// Options for the error of a failing status (CAppMgr::SetErrorOptions).
    CTclDataObj errorOptions;
    /// The reason and its details, appended to the error code of a failing
    /// status (CAppMgr::SetErrorReason).
    std::vector<std::string> errorReason;
};

/// One level of "the host is working for this interpreter". Frames nest:
/// a handler may evaluate a script that calls another plug-in command.
struct CHostFrame {
    Tcl_Interp* interp = nullptr;  ///< null while the interpreter is being deleted
    CLoadedPlugin* plugin = nullptr;
    CCommandCall* call = nullptr;                    ///< set while a command call runs
    std::vector<std::string>* registered = nullptr;  ///< a load's application names
    CTakenCommand* taken = nullptr;                  ///< a load's refused command
    CHostFrame* outer = nullptr;
};

CHostFrame* CurrentFrame();
inline Tcl_Interp* CurrentInterp()
{
    CHostFrame* frame = CurrentFrame();
    return frame != nullptr ? frame->interp : nullptr;
}

/// Makes a frame current for its lifetime.
class CFrameScope {
public:
    explicit CFrameScope(CHostFrame& frame);
    ~CFrameScope();
    CFrameScope(const CFrameScope&) = delete;
    CFrameScope& operator=(const CFrameScope&) = delete;

private:
    CHostFrame& m_frame;
};

/// The interpreter's state, or null before Appmgr_Init ran in it.
CHostState* HostStateOf(Tcl_Interp* interp);
/// Creates the state; it is released (plug-ins and all) with the interpreter.
CHostState* CreateHostState(Tcl_Interp* interp);

/// Counts one more interpreter of this thread using the library (keyed by its
/// InitApp, which is unique per loaded library). A library serves the
/// interpreters of one thread at a time: false, and nothing counted, while
/// another thread's interpreters hold it or its ExitApp is running there.
/// ReleasePlugin gives the use back.
bool AcquireLibrary(TPluginEntry initApp, TPluginEntry exitApp);
/// True once the exit handler ran: ExitApp is done, nothing is unloaded.
bool ProcessExiting();

CLoadedPlugin* FindPlugin(CHostState* host, TPluginEntry initApp);
/// The plug-in record that registered application name, or null.
CAppRecord* FindRegisteredApp(CHostState* host, const std::string& name);
/// Deletes the Tcl commands of an application; the records stay.
void DeleteCommands(Tcl_Interp* interp, CAppRecord* app);
/// Removes the plug-in's commands, calls ExitApp when no other interpreter
/// uses the library, destroys the records and unloads the library.
void ReleasePlugin(CHostState* host, CLoadedPlugin* plugin);

/// The same table for the same names, for the life of the process: Tcl
/// caches a table's address in every word it looked up in it, so a table
/// must never be freed or reused for other names.
const char* const* InternSwitchTable(const std::vector<std::string>& names);

/// Sets the interpreter's error code to the list of words.
void SetErrorCode(Tcl_Interp* interp, std::initializer_list<const char*> words);
/// The words, then the more words (a failing call's reason).
void SetErrorCode(Tcl_Interp* interp, std::initializer_list<const char*> words,
                  const std::vector<std::string>& more);

/// The record of a plug-in command found by name, or null (AppMgr.cpp).
CCommandRecord* CommandRecordOf(Tcl_Interp* interp, Tcl_Obj* name);

/// The usage words of a command, as Tcl_WrongNumArgs and help show them:
/// "-report value", "-flag", "name"; in "?...?" each one a call may omit
/// (not required, or carrying a default) (AppMgr.cpp).
std::string UsageOf(const CAppCommand& command);
/// How usage and help name a parameter: "-report value" for a string or
/// file switch, "-flag" for a boolean, the name ("arg" if none) for a
/// positional one.
std::string ParameterWord(const CCmdParameter& parameter);
/// True when an omitted parameter takes its default: it is never missing
/// from a call, so usage and help show it optional whatever its required
/// flag says.
bool CarriesDefault(const CCmdParameter& parameter);

/// Writes text and a line end to the standard channel (TCL_STDOUT or
/// TCL_STDERR) of the current thread; false when there is none or the
/// write failed (errno tells why).
bool WriteLine(int channel, Tcl_Obj* text);
/// While a plug-in command call runs, holds text for the channel until the
/// call ends (CCommandCall::held) and gives true; otherwise false, and the
/// caller writes it at once.
bool HoldLine(int channel, Tcl_Obj* text);

}  // namespace appmgr
