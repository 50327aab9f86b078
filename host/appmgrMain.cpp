// The appmgr shell: tclsh with the host and plug-in packages loaded.
//
//   appmgr ?-package NAME? ... ?-nopackage? ?SCRIPT ?ARG ...??
//
// By default the shell loads the packages of the plug-ins built to be its
// default (appmgr_add_plugin ... SHELL; in this project, xmlapp). Each
// "-package NAME" loads NAME instead, in the order given; "-nopackage" loads
// none but those, so "appmgr -nopackage" is the host alone. The options come
// first and are taken off before Tcl sees the command line: SCRIPT, argv,
// argv0 and the prompt are what tclsh makes of the rest.
#include "host/AppmgrPackage.h"

#include <tcl.h>

#include <cstdio>
#include <cstring>
#include <signal.h>
#include <vector>

namespace {

// Written by CMake: the packages of the plug-ins that asked to be the
// shell's default, as a Tcl list.
const char kDefaultPackages[] = APPMGR_SHELL_PACKAGES;

const char kUsage[] = "usage: appmgr ?-package name? ... ?-nopackage? ?script ?arg ...??";

/// What the command line asked for. Set by main before Tcl_Main, which
/// gives AppInit nothing but the interpreter.
struct CShellPackages {
    bool named = false;              ///< -package or -nopackage was given
    std::vector<const char*> names;  ///< the -package names, in order
};
CShellPackages g_shell;

// build/bin/appmgr finds build/lib, an installed bin/appmgr finds lib/.
// The library folder's index is read directly: "package require" alone would
// first read the index of every package on the system's search path.
const char kStartup[] = R"tcl({packages} {
    set dir [file join [file dirname [file dirname \
        [file normalize [info nameofexecutable]]]] lib]
    lappend ::auto_path $dir
    if {[file readable [file join $dir pkgIndex.tcl]]} {
        source [file join $dir pkgIndex.tcl]
    }
    foreach package $packages {
        package require $package
    }
})tcl";

/*
 *----------------------------------------------------------------------
 * AppInit --
 *
 *	Tcl, the host, then the packages. Tcl_Main only reports a failed
 *	AppInit and carries on, so a shell without its packages ends here.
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

    Tcl_Obj* packages;
    if (g_shell.named) {
        packages = Tcl_NewListObj(0, nullptr);
        for (const char* name : g_shell.names)
            Tcl_ListObjAppendElement(nullptr, packages, Tcl_NewStringObj(name, -1));
    } else {
        packages = Tcl_NewStringObj(kDefaultPackages, -1);
    }
    // One command of three words: a package name is never parsed again.
    Tcl_Obj* words[3] = {Tcl_NewStringObj("apply", -1), Tcl_NewStringObj(kStartup, -1),
                         packages};
    for (Tcl_Obj* word : words)
        Tcl_IncrRefCount(word);
    const int code = Tcl_EvalObjv(interp, 3, words, TCL_EVAL_GLOBAL);
    for (Tcl_Obj* word : words)
        Tcl_DecrRefCount(word);
    if (code != TCL_OK) {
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

    int first = 1;
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "-nopackage") == 0) {
            g_shell.named = true;
        } else if (std::strcmp(argv[first], "-package") == 0) {
            if (first + 1 == argc) {
                std::fprintf(stderr, "appmgr: option \"-package\" needs a package name\n%s\n",
                             kUsage);
                return 1;
            }
            g_shell.named = true;
            g_shell.names.push_back(argv[++first]);
        } else {
            break;
        }
    }

    std::vector<char*> rest{argv[0]};
    rest.insert(rest.end(), argv + first, argv + argc);
    rest.push_back(nullptr);
    Tcl_Main(static_cast<int>(rest.size()) - 1, rest.data(), AppInit);
    return 0;
}
