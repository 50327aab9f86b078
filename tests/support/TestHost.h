// The host of the unit tests: one real Tcl interpreter with the host
// initialised, for module code that calls the host, and helpers that stand
// in for the host's procedures.
#pragma once

#include "host/AppMgr.h"
#include "host/AppmgrPackage.h"

#include <gtest/gtest.h>
#include <tcl.h>

#include <climits>
#include <string>
#include <unistd.h>
#include <vector>

namespace testhost {

namespace impl {

/// The interpreter Interp gives out; null before the first use and after DeleteInterp.
inline Tcl_Interp*& InterpSlot()
{
    static Tcl_Interp* interp = nullptr;
    return interp;
}

}  // namespace impl

/// The one interpreter of the test binary, made on first use; a host that
/// does not start fails the test that asked. Module code reaches it only
/// inside a CAppMgrInterpScope.
inline Tcl_Interp* Interp()
{
    Tcl_Interp*& interp = impl::InterpSlot();
    if (interp != nullptr)
        return interp;
    char self[PATH_MAX] = {0};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    Tcl_FindExecutable(n > 0 ? self : nullptr);
    interp = Tcl_CreateInterp();
    if (Appmgr_Init(interp) != TCL_OK)
        ADD_FAILURE() << "Appmgr_Init: " << Tcl_GetStringResult(interp);
    return interp;
}

/// Deletes the interpreter, so the host's delete callbacks run before the
/// process ends; a later Interp makes a new one.
inline void DeleteInterp()
{
    Tcl_Interp*& interp = impl::InterpSlot();
    if (interp != nullptr)
        Tcl_DeleteInterp(interp);
    interp = nullptr;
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
