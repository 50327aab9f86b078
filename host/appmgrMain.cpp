// The appmgr shell: tclsh with the host and plug-in packages loaded.
//
//   appmgr ?-package NAME? ... ?-nopackage? ?-encoding NAME? ?SCRIPT ?ARG ...??
//
// By default the shell loads the packages of the plug-ins built to be its
// default (appmgr_add_plugin ... SHELL; in this project, xmlapp). Each
// "-package NAME" loads NAME instead, in the order given; "-nopackage" loads
// none but those, so "appmgr -nopackage" is the host alone. SCRIPT is read
// as UTF-8, whatever the locale, unless "-encoding NAME" names another
// encoding. The options come first and are taken off before Tcl sees the
// command line: argv, argv0 and the prompt are what tclsh makes of the rest.
//
// Without a script the shell sources ~/.appmgrrc, as tclsh does ~/.tclshrc,
// and reads commands from stdin; at a terminal, with the tclreadline package
// there, through readline, with its history kept in ~/.appmgr_history.
#include "host/AppmgrPackage.h"

#include <tcl.h>

#include <cstdio>
#include <cstring>
#include <signal.h>
#include <vector>

namespace {

// Written by CMake: the packages of the plug-ins that asked to be the
// shell's default, as a Tcl list; where the installed package folders are,
// relative to the installed shell's folder, and their names, as a Tcl list.
const char kDefaultPackages[] = APPMGR_SHELL_PACKAGES;
const char kInstalledTclDir[] = APPMGR_INSTALLED_TCLDIR;
const char kInstalledFolders[] = APPMGR_INSTALLED_FOLDERS;

const char kUsage[] =
    "usage: appmgr ?-package name? ... ?-nopackage? ?-encoding name? ?script ?arg ...??";

/// What the command line asked for. Set by main before Tcl_Main, which
/// gives AppInit nothing but the interpreter.
struct CShellPackages {
    bool named = false;              ///< -package or -nopackage was given
    std::vector<const char*> names;  ///< the -package names, in order
};
CShellPackages g_shell;

// build/bin/appmgr finds build/lib, whose one index serves every package;
// an installed bin/appmgr finds its package folders where they were
// installed beside it, by way of any links to it, as the dynamic linker does.
// The indexes are read directly: "package require" alone would first read
// the index of every package on the system's search path.
const char kStartup[] = R"tcl({packages tclDir folders} {
    set exe [file normalize [info nameofexecutable]]
    while {![catch {file type $exe} type] && $type eq "link"} {
        set exe [file normalize [file join [file dirname $exe] [file readlink $exe]]]
    }
    set bin [file dirname $exe]
    set installed [file normalize [file join $bin $tclDir]]
    if {[file readable [file join $installed [lindex $folders 0] pkgIndex.tcl]]} {
        set top $installed
    } else {
        set top [file join [file dirname $bin] lib]
        set folders {{}}
    }
    lappend ::auto_path $top
    foreach folder $folders {
        set dir [file join $top $folder]
        if {[file readable [file join $dir pkgIndex.tcl]]} {
            source [file join $dir pkgIndex.tcl]
        }
    }
    foreach package $packages {
        package require $package
    }
})tcl";

// The prompt through readline: the rc file is read once tclreadline is
// there, so that it may set the package up, and the loop ends the process.
const char kReadlineLoop[] = R"tcl({} {
    set history .appmgr_history
    if {[info exists ::env(HOME)]} {
        set history [file join $::env(HOME) $history]
    }
    ::tclreadline::Loop $history
})tcl";

/// Evaluates "apply LAMBDA ?ARG ...?" at global level: one command whose
/// words are never parsed again.
int ApplyGlobal(Tcl_Interp* interp, const char* lambda, std::vector<Tcl_Obj*> args)
{
    args.insert(args.begin(), {Tcl_NewStringObj("apply", -1), Tcl_NewStringObj(lambda, -1)});
    for (Tcl_Obj* word : args)
        Tcl_IncrRefCount(word);
    const int code =
        Tcl_EvalObjv(interp, static_cast<int>(args.size()), args.data(), TCL_EVAL_GLOBAL);
    for (Tcl_Obj* word : args)
        Tcl_DecrRefCount(word);
    return code;
}

/// The interactive prompt through tclreadline, when stdin is a terminal and
/// the package loads; it never returns then. Otherwise it returns at once
/// and Tcl_Main reads the rc file and gives its plain prompt.
void ReadlinePrompt(Tcl_Interp* interp)
{
    int interactive = 0;
    Tcl_Obj* flag = Tcl_GetVar2Ex(interp, "tcl_interactive", nullptr, TCL_GLOBAL_ONLY);
    if (Tcl_GetStartupScript(nullptr) != nullptr || flag == nullptr ||
        Tcl_GetBooleanFromObj(nullptr, flag, &interactive) != TCL_OK || !interactive)
        return;
    if (Tcl_EvalEx(interp, "package require tclreadline", -1, TCL_EVAL_GLOBAL) != TCL_OK) {
        Tcl_ResetResult(interp);
        return;
    }
    Tcl_SourceRCFile(interp);
    if (ApplyGlobal(interp, kReadlineLoop, {}) != TCL_OK) {
        // The rc file has been read: the plain prompt must not read it again.
        std::fprintf(stderr, "appmgr: %s\n", Tcl_GetStringResult(interp));
        Tcl_UnsetVar(interp, "tcl_rcFileName", TCL_GLOBAL_ONLY);
        Tcl_ResetResult(interp);
    }
}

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
    if (ApplyGlobal(interp, kStartup,
                    {packages, Tcl_NewStringObj(kInstalledTclDir, -1),
                     Tcl_NewStringObj(kInstalledFolders, -1)}) != TCL_OK) {
        std::fprintf(stderr, "appmgr: %s\n", Tcl_GetStringResult(interp));
        Tcl_Exit(1);
    }
    Tcl_SetVar(interp, "tcl_rcFileName", "~/.appmgrrc", TCL_GLOBAL_ONLY);
    ReadlinePrompt(interp);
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
    const char* encoding = "utf-8";
    bool encodingNamed = false;
    for (; first < argc; ++first) {
        const bool package = std::strcmp(argv[first], "-package") == 0;
        const bool encodingOption = std::strcmp(argv[first], "-encoding") == 0;
        if (std::strcmp(argv[first], "-nopackage") == 0) {
            g_shell.named = true;
        } else if (package || encodingOption) {
            if (first + 1 == argc) {
                std::fprintf(stderr, "appmgr: option \"%s\" needs %s\n%s\n", argv[first],
                             package ? "a package name" : "an encoding name", kUsage);
                return 1;
            }
            ++first;
            if (package) {
                g_shell.named = true;
                g_shell.names.push_back(argv[first]);
            } else {
                encoding = argv[first];
                encodingNamed = true;
            }
        } else {
            break;
        }
    }

    // The script is given to Tcl_Main as its startup script, so that it is
    // read in the encoding chosen here; Tcl_Main's own choice would be the
    // system's. A first word with a "-" is no script, as for tclsh.
    if (first < argc && argv[first][0] != '-') {
        Tcl_DString path;
        Tcl_ExternalToUtfDString(nullptr, argv[first], -1, &path);
        Tcl_SetStartupScript(
            Tcl_NewStringObj(Tcl_DStringValue(&path), Tcl_DStringLength(&path)), encoding);
        Tcl_DStringFree(&path);
        ++first;
    } else if (encodingNamed) {
        std::fprintf(stderr, "appmgr: option \"-encoding\" needs a script after it\n%s\n",
                     kUsage);
        return 1;
    }

    std::vector<char*> rest{argv[0]};
    rest.insert(rest.end(), argv + first, argv + argc);
    rest.push_back(nullptr);
    Tcl_Main(static_cast<int>(rest.size()) - 1, rest.data(), AppInit);
    return 0;
}
