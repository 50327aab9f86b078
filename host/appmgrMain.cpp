// The appmgr shell: tclsh with the host and the XMLApp plug-in loaded.
#include "host/AppmgrPackage.h"

#include <tcl.h>

#include <cstdio>
#include <signal.h>

namespace {

// build/bin/appmgr finds build/lib, an installed bin/appmgr finds lib/.
// The library folder's index is read directly: "package require" alone would
// first read the index of every package on the system's search path.
const char kStartup[] = R"tcl(
apply {{} {
    set dir [file join [file dirname [file dirname \
        [file normalize [info nameofexecutable]]]] lib]
    lappend ::auto_path $dir
    if {[file readable [file join $dir pkgIndex.tcl]]} {
        source [file join $dir pkgIndex.tcl]
    }
}}
package require xmlapp
)tcl";

/*
 *----------------------------------------------------------------------
 * AppInit --
 *
 *	Tcl, the host, then the plug-in. Tcl_Main only reports a failed
 *	AppInit and carries on, so a shell without its plug-in ends here.
 *----------------------------------------------------------------------
 */
int AppInit(Tcl_Interp* interp)
{
    if (Tcl_Init(interp) != TCL_OK)
        return TCL_ERROR;
    if (Appmgr_Init(interp) != TCL_OK)
        return TCL_ERROR;
    // Lets "load {} Appmgr child" set up the host in a child interpreter.
    Tcl_StaticPackage(nullptr, "Appmgr", Appmgr_Init, nullptr);

    if (Tcl_EvalEx(interp, kStartup, -1, TCL_EVAL_GLOBAL) != TCL_OK) {
        std::fprintf(stderr, "appmgr: %s\n", Tcl_GetStringResult(interp));
        Tcl_Exit(1);
    }
    Tcl_SetVar(interp, "tcl_rcFileName", "~/.appmgrrc", TCL_GLOBAL_ONLY);
    return TCL_OK;
}

void IgnoreSignal(int) {}

}  // namespace

int main(int argc, char** argv)
{
    // Past a file size limit (ulimit -f) SIGXFSZ would end the shell, script
    // and all; caught, the write fails with EFBIG and the script sees an error.
    // A handler rather than SIG_IGN, which would pass on to every program the
    // script runs: exec resets handlers, not ignored signals.
    struct sigaction action {};
    action.sa_handler = IgnoreSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
    Tcl_FindExecutable(argv[0]);
    Tcl_Main(argc, argv, AppInit);
    return 0;
}
