// A real Tcl interpreter with the host initialised, for tests of module code
// that calls the host, and helpers to stand in for the host's procedures.
#pragma once

#include "host/AppMgr.h"

#include <gtest/gtest.h>
#include <tcl.h>

#include <climits>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int Appmgr_Init(Tcl_Interp* interp);

namespace testhost {

/// The one interpreter of the test binary, made on first use. Module code
/// reaches it only inside a CAppMgrInterpScope.
inline Tcl_Interp* Interp()
{
    static Tcl_Interp* const interp = [] {
        char self[PATH_MAX] = {0};
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        Tcl_FindExecutable(n > 0 ? self : nullptr);
        Tcl_Interp* created = Tcl_CreateInterp();
        if (Appmgr_Init(created) != TCL_OK)
            ADD_FAILURE() << "Appmgr_Init: " << Tcl_GetStringResult(created);
        return created;
    }();
    return interp;
}

/// Evaluates script at global level; a failing script fails the test.
inline std::string Eval(const std::string& script)
{
    Tcl_Interp* interp = Interp();
    if (Tcl_EvalEx(interp, script.c_str(), -1, TCL_EVAL_GLOBAL) != TCL_OK)
        ADD_FAILURE() << "script failed: " << Tcl_GetStringResult(interp) << "\n" << script;
    return Tcl_GetStringResult(interp);
}

/// The elements of the list held by the global variable name; none when unset.
inline std::vector<std::string> ListVariable(const char* name)
{
    std::vector<std::string> words;
    Tcl_Interp* interp = Interp();
    Tcl_Obj* value = Tcl_GetVar2Ex(interp, name, nullptr, TCL_GLOBAL_ONLY);
    int count = 0;
    Tcl_Obj** items = nullptr;
    if (value == nullptr || Tcl_ListObjGetElements(interp, value, &count, &items) != TCL_OK)
        return words;
    for (int i = 0; i < count; ++i)
        words.emplace_back(Tcl_GetString(items[i]));
    return words;
}

/// Replaces the host's AppMgr::Message, which CAppMgr::SendMsg calls, by a
/// procedure that records each call as the list {type text} in ::sentMessages.
inline void CaptureHostMessages()
{
    Eval("namespace eval ::AppMgr {}\n"
         "proc ::AppMgr::Message {type text} {lappend ::sentMessages [list $type $text]}\n"
         "set ::sentMessages {}");
}

inline std::vector<std::string> SentMessages() { return ListVariable("::sentMessages"); }

}  // namespace testhost
