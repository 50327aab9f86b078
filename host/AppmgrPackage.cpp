// The Tcl package "appmgr": Appmgr_Init, the host commands (LoadApp,
// UnloadApp, help) and the procedures the host provides by default. A
// plug-in's own procedures and catalogue entries come with its package.
#include "host/AppmgrPackage.h"

#include "host/AppMgr.h"
#include "host/HostRegistry.h"

#include <tcl.h>

#include <algorithm>
#include <atomic>
#include <exception>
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

    Tcl_Obj* names = Tcl_NewListObj(0, nullptr);
    for (const std::string& name : registered)
        Tcl_ListObjAppendElement(nullptr, names,
                                 Tcl_NewStringObj(name.data(), static_cast<int>(name.size())));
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

void AppendLine(Tcl_Obj* text, const std::string& line)
{
    if (Tcl_GetCharLength(text) > 0)
        Tcl_AppendToObj(text, "\n", 1);
    Tcl_AppendToObj(text, line.data(), static_cast<int>(line.size()));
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

void DescribeCommand(Tcl_Obj* text, const CCommandRecord& record)
{
    const CAppCommand& command = *record.command;
    AppendLine(text, command.GetName() + ": " + command.GetDescription());
    AppendLine(text, "usage: " + command.GetName()
                         + (record.usage.empty() ? "" : " " + record.usage));
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& parameter : command.GetParameters()) {
        std::string left;
        if (parameter->IsPositional())
            left = parameter->GetName().empty() ? "arg" : parameter->GetName();
        else if (parameter->GetKind() == TParamKind::Boolean)
            left = parameter->GetSwitch();
        else
            left = parameter->GetSwitch() + " value";
        std::string right = parameter->GetDescription();
        if (parameter->IsRequired())
            right += " (required)";
        if (parameter->HasDefault() && parameter->GetKind() != TParamKind::Boolean)
            right += " (default: \"" + parameter->GetDefault() + "\")";
        rows.emplace_back(left, right);
    }
    AppendTable(text, rows);
}

/*
 *----------------------------------------------------------------------
 * HelpObjCmd --
 *
 *	AppMgr::help ?COMMAND?
 *
 * Results:
 *	Without COMMAND: each application with its commands and their
 *	descriptions. With COMMAND: its usage, switches, descriptions and
 *	defaults; a name that is no plug-in command is an error.
 *----------------------------------------------------------------------
 */
int HelpObjCmd(ClientData clientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    CHostState* host = static_cast<CHostState*>(clientData);
    if (objc > 2) {
        Tcl_WrongNumArgs(interp, 1, objv, "?command?");
        return TCL_ERROR;
    }
    Tcl_Obj* text = Tcl_NewObj();
    if (objc == 2) {
        const CCommandRecord* record = appmgr::CommandRecordOf(interp, objv[1]);
        if (record == nullptr) {
            Tcl_DecrRefCount(text);
            const char* name = Tcl_GetString(objv[1]);
            Tcl_SetObjResult(interp, Tcl_ObjPrintf("unknown command \"%s\"", name));
            SetErrorCode(interp, {"APPMGR", "LOOKUP", "COMMAND", name});
            return TCL_ERROR;
        }
        DescribeCommand(text, *record);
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
    Tcl_SetObjResult(interp, text);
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
};

// The procedures a script may redefine: tests capture messages with them,
// a deployment points them at its own log or catalogue.
const char kDefaultProcedures[] = R"tcl(
namespace eval ::AppMgr {
    variable onDemandFunctions {}
    # Name -> position in onDemandFunctions, so that a registration finds
    # its earlier entry without a scan of the list.
    variable onDemandIndex {}
    # Package name -> 1 once the package's Tcl side ran in this interpreter
    # (host/PluginIndex.tcl.in).
    variable sourced
    array set sourced {}
}

# Where CAppMgr::SendMsg sends a plug-in's message; 2 is an error.
proc ::AppMgr::Message {type text} {
    switch -- $type {
        0 {set kind Info}
        1 {set kind Warning}
        default {set kind Error}
    }
    puts stderr "$kind: $text"
}

proc ::AppMgr::RegisterOnDemandFunction {name prettyName dll xmlfile {aliases {}}} {
    variable onDemandFunctions
    variable onDemandIndex
    if {$name eq ""} {
        return -code error -errorcode {APPMGR ONDEMAND EMPTYNAME} \
            "on-demand function name must not be empty"
    }
    set entry [dict create name $name prettyName $prettyName dll $dll \
        xmlfile $xmlfile aliases $aliases]
    # Each name is in the list once, so the index has one key per entry
    # unless a script set the list itself; then it is read afresh, and the
    # first entry of a name counts, as a scan would find it.
    if {[dict size $onDemandIndex] != [llength $onDemandFunctions]} {
        set onDemandIndex {}
        set position 0
        foreach existing $onDemandFunctions {
            set key [dict get $existing name]
            if {![dict exists $onDemandIndex $key]} {
                dict set onDemandIndex $key $position
            }
            incr position
        }
    }
    # A name registered again replaces its earlier registration in place.
    if {[dict exists $onDemandIndex $name]} {
        lset onDemandFunctions [dict get $onDemandIndex $name] $entry
        return
    }
    dict set onDemandIndex $name [llength $onDemandFunctions]
    lappend onDemandFunctions $entry
    return
}

proc ::AppMgr::OnDemandFunctions {} {
    variable onDemandFunctions
    return $onDemandFunctions
}

namespace eval ::Messaging {
    # Message ID -> text; %1, %2, ... stand for the parameters. Each plug-in
    # package adds its own entries.
    variable catalogue {}
}

# Fill textVar template params --
#   Appends template to the variable, each %N replaced by element N of
#   params (element 0 is a placeholder). Where digits follow "%", the longest
#   run of them that names an element counts, so %12 is element 12, and with
#   fewer elements element 1 followed by "2"; other text stays as it is.
#   Values are appended as they are, never converted: [string map] would
#   make a copy of twice its size of every value, and a value can be the
#   hundreds of megabytes of a verification's findings.
proc ::Messaging::Fill {textVar template params} {
    upvar 1 $textVar text
    set last [expr {[llength $params] - 1}]
    set from 0
    foreach match [regexp -all -inline -indices {%[1-9][0-9]*} $template] {
        lassign $match start end
        set digits [string range $template $start+1 $end]
        while {$digits ne "" && $digits > $last} {
            set digits [string range $digits 0 end-1]
        }
        if {$digits eq ""} {
            continue
        }
        append text [string range $template $from $start-1]
        append text [lindex $params $digits]
        set from [expr {$start + 1 + [string length $digits]}]
    }
    append text [string range $template $from end]
}

# Formats "?FILE?:?LINE?: SEVERITY: ID: TEXT" and returns it. Element 0 of
# -params is a placeholder; %1 is element 1.
proc ::Messaging::Message {args} {
    variable catalogue
    set toStream 1
    for {set i 0} {$i < [llength $args]} {incr i} {
        set option [tcl::prefix match -message option \
            {-dontsendtostream -fileinfo -msgid -params -severity} [lindex $args $i]]
        if {$option eq "-dontsendtostream"} {
            set toStream 0
            continue
        }
        if {$i + 1 == [llength $args]} {
            return -code error -errorcode {TCL WRONGARGS} \
                "missing value for option \"$option\""
        }
        set value($option) [lindex $args [incr i]]
    }
    if {![info exists value(-severity)] || ![info exists value(-msgid)]} {
        return -code error -errorcode {TCL WRONGARGS} "wrong # args: should be\
            \"Messaging::Message ?-dontsendtostream? -severity S -msgid ID\
            ?-fileinfo {FILE ?LINE?}? ?-params LIST?\""
    }
    set severity $value(-severity)
    set id $value(-msgid)
    # Not through expr, which would try the list as a number and so give it
    # a string form: a copy of every parameter.
    set params {}
    if {[info exists value(-params)]} {
        set params $value(-params)
    }

    # An empty file name means the message is about no file in particular.
    set text "$severity: $id: "
    if {[info exists value(-fileinfo)] && [lindex $value(-fileinfo) 0] ne ""} {
        lassign $value(-fileinfo) file line
        set text [expr {$line eq "" ? "$file: $text" : "$file:$line: $text"}]
    }
    if {[dict exists $catalogue $id]} {
        Fill text [dict get $catalogue $id] $params
    } else {
        append text "unknown message ID, parameters:"
        foreach param [lrange $params 1 end] {
            append text " \"$param\""
        }
    }
    if {$toStream} {
        puts [expr {$severity in {error error_and_continue} ? "stderr" : "stdout"}] $text
    }
    return $text
}
)tcl";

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
 *	default procedures; then provides the package. A second call for the
 *	same interpreter only provides the package again, so procedures a
 *	script redefined meanwhile stay as they are.
 *----------------------------------------------------------------------
 */
extern "C" int Appmgr_Init(Tcl_Interp* interp)
{
    if (!InitStubs(interp))
        return TCL_ERROR;
    if (appmgr::HostStateOf(interp) == nullptr) {
        CHostState* host = appmgr::CreateHostState(interp);
        for (const CHostCommand& command : kHostCommands)
            Tcl_CreateObjCommand(interp, command.name, command.proc, host, nullptr);
        if (Tcl_EvalEx(interp, kDefaultProcedures, -1, TCL_EVAL_GLOBAL) != TCL_OK)
            return TCL_ERROR;
    }
    return Tcl_PkgProvide(interp, "appmgr", APPMGR_VERSION);
}
