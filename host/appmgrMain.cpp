// The appmgr shell: tclsh with the host and plug-in packages loaded.
//
//   appmgr ?-package NAME? ... ?-nopackage? ?-encoding NAME? ?SCRIPT ?ARG ...??
//   appmgr --help | --version
//
// By default the shell loads the packages of the plug-ins built to be its
// default (appmgr_add_plugin ... SHELL; in this project, xmlapp). Each
// "-package NAME" loads NAME instead, in the order given; "-nopackage" loads
// none but those, so "appmgr -nopackage" is the host alone. SCRIPT is read
// as UTF-8, whatever the locale, unless "-encoding NAME" names another
// encoding. The options come first and are taken off before Tcl sees the
// command line: argv, argv0 and the prompt are what tclsh makes of the rest.
// Any other word with a "-" before the script is an error (exit status 2),
// never a script dropped for a prompt.
//
// A script that ends in an error not caught prints the error, as tclsh does,
// and then, when the error carries -findings (verify_xml's, a signature
// file's), one line per finding as compilers write them: FILE:LINE:COLUMN:
// message.
//
// Without a script the shell sources ~/.appmgrrc, as tclsh does ~/.tclshrc,
// and reads commands from stdin; at a terminal, with the tclreadline package
// there, through readline, with its history kept in ~/.appmgr_history.
#include "check/CheckFormat.h"
#include "host/AppmgrPackage.h"

#include <tcl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <string>
#include <string_view>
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

const char kHelp[] =
    "Runs a Tcl script in a Tcl 8.6 shell with the XMLApp plug-ins loaded; without a\n"
    "script, reads commands from stdin (at a terminal, a prompt).\n"
    "\n"
    "  -package NAME    load package NAME instead of the default (xmlapp); repeatable\n"
    "  -nopackage       load no package but the host's\n"
    "  -encoding NAME   read the script in encoding NAME instead of utf-8\n"
    "  --help           print this text and exit\n"
    "  --version        print the versions of the shell, Tcl and each package, and exit\n"
    "\n"
    "In the shell, AppMgr::help lists the commands and AppMgr::help COMMAND describes one.\n"
    "The reference of every command is doc/commands.md (installed in share/doc/xmlapp);\n"
    "see also appmgr(1).";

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

/// Writes text to channel. A file name and a message may each be as long as
/// a Tcl value holds, so their line may not be: it goes in pieces that end
/// on a character's first byte.
void WriteText(Tcl_Channel channel, std::string_view text)
{
    constexpr std::size_t kPiece = std::size_t{1} << 30;
    while (!text.empty()) {
        std::size_t length = text.size();
        if (length > kPiece) {
            length = kPiece;
            while (length > 1 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
                --length;
        }
        if (Tcl_WriteChars(channel, text.data(), static_cast<int>(length)) < 0)
            return;
        text.remove_prefix(length);
    }
}

/// Prints the -findings of an error's return options on stderr, a line
/// each, as appmgr-check's gcc format writes them: "FILE:LINE:COLUMN:
/// error: message" ("FILE: error: message" for a finding without a place),
/// after the error itself. A finding names no rule, so no "[RULE]".
/// Nothing for options without them.
void PrintFindings(Tcl_Obj* options)
{
    Tcl_Obj* findings = nullptr;
    Tcl_Obj* key = Tcl_NewStringObj("-findings", -1);
    Tcl_IncrRefCount(key);
    const int found = Tcl_DictObjGet(nullptr, options, key, &findings);
    Tcl_DecrRefCount(key);
    int count = 0;
    Tcl_Obj** items = nullptr;
    Tcl_Channel channel = Tcl_GetStdChannel(TCL_STDERR);
    if (found != TCL_OK || findings == nullptr || channel == nullptr
        || Tcl_ListObjGetElements(nullptr, findings, &count, &items) != TCL_OK)
        return;
    for (int i = 0; i < count; ++i) {
        const auto field = [&](const char* name) {
            Tcl_Obj* value = nullptr;
            Tcl_Obj* word = Tcl_NewStringObj(name, -1);
            Tcl_IncrRefCount(word);
            Tcl_DictObjGet(nullptr, items[i], word, &value);
            Tcl_DecrRefCount(word);
            int length = 0;
            const char* text = value != nullptr ? Tcl_GetStringFromObj(value, &length) : "";
            return std::string(text, static_cast<std::size_t>(length));
        };
        const auto number = [&](const char* name) {
            return std::strtoull(field(name).c_str(), nullptr, 10);  // empty: 0, unknown
        };
        WriteText(channel, GccLine(field("file"), number("line"), number("column"), true,
                                   field("message"), nullptr) + "\n");
    }
}

/// Runs the startup script as Tcl_Main would, and ends the process through
/// "exit" as it does; an error not caught is printed, then its findings.
[[noreturn]] void RunScript(Tcl_Interp* interp, Tcl_Obj* path, const char* encoding)
{
    int status = 0;
    Tcl_IncrRefCount(path);
    if (Tcl_FSEvalFileEx(interp, path, encoding) != TCL_OK) {
        Tcl_Obj* options = Tcl_GetReturnOptions(interp, TCL_ERROR);
        Tcl_IncrRefCount(options);
        Tcl_Obj* info = nullptr;
        Tcl_Obj* key = Tcl_NewStringObj("-errorinfo", -1);
        Tcl_IncrRefCount(key);
        Tcl_DictObjGet(nullptr, options, key, &info);
        Tcl_DecrRefCount(key);
        if (Tcl_Channel channel = Tcl_GetStdChannel(TCL_STDERR)) {
            if (info != nullptr)
                Tcl_WriteObj(channel, info);
            Tcl_WriteChars(channel, "\n", 1);
        }
        PrintFindings(options);
        Tcl_DecrRefCount(options);
        status = 1;
    }
    Tcl_DecrRefCount(path);
    // As Tcl_Main ends: through the script's own "exit", if it redefined it.
    if (!Tcl_InterpDeleted(interp) && !Tcl_LimitExceeded(interp)) {
        Tcl_Obj* command = Tcl_ObjPrintf("exit %d", status);
        Tcl_IncrRefCount(command);
        Tcl_EvalObjEx(interp, command, TCL_EVAL_GLOBAL);
        Tcl_DecrRefCount(command);
    }
    Tcl_Exit(status);
}

/// --version: the shell's, Tcl's, and the version of each package the
/// shell's indexes provide, a line each.
int PrintVersions(Tcl_Interp* interp)
{
    static const char kVersions[] = R"tcl({version tclDir folders startup} {
        set before [package names]
        apply $startup {} $tclDir $folders
        set lines [list "appmgr shell $version" "Tcl [info patchlevel]"]
        foreach name [lsort [package names]] {
            if {$name in $before || $name eq "Tcl"} continue
            set versions [package versions $name]
            if {$versions eq ""} continue
            lappend lines "$name [lindex [lsort -command {package vcompare} $versions] end]"
        }
        join $lines \n
    })tcl";
    if (Tcl_Init(interp) != TCL_OK
        || ApplyGlobal(interp, kVersions,
                       {Tcl_NewStringObj(APPMGR_VERSION, -1), Tcl_NewStringObj(kInstalledTclDir, -1),
                        Tcl_NewStringObj(kInstalledFolders, -1), Tcl_NewStringObj(kStartup, -1)})
               != TCL_OK) {
        std::fprintf(stderr, "appmgr: %s\n", Tcl_GetStringResult(interp));
        return 1;
    }
    std::printf("%s\n", Tcl_GetStringResult(interp));
    return 0;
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
    // A script is run here, not by Tcl_Main, so that an error it does not
    // catch can be followed by its findings.
    const char* encoding = nullptr;
    if (Tcl_Obj* script = Tcl_GetStartupScript(&encoding))
        RunScript(interp, script, encoding);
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

    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf("%s\n       appmgr --help | --version\n\n%s\n", kUsage, kHelp);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        Tcl_Interp* interp = Tcl_CreateInterp();
        const int status = PrintVersions(interp);
        Tcl_DeleteInterp(interp);
        return status;
    }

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
        } else if (std::strcmp(argv[first], "--help") == 0
                   || std::strcmp(argv[first], "--version") == 0) {
            std::fprintf(stderr, "appmgr: option \"%s\" stands alone\n%s\n", argv[first], kUsage);
            return 2;
        } else if (argv[first][0] == '-') {
            // A misspelt option would otherwise be taken for Tcl's and the
            // script after it dropped for a prompt reading stdin.
            std::fprintf(stderr, "appmgr: unknown option \"%s\"\n%s\n", argv[first], kUsage);
            return 2;
        } else {
            break;
        }
    }

    // The script is given to Tcl_Main as its startup script, so that it is
    // read in the encoding chosen here; Tcl_Main's own choice would be the
    // system's. AppInit runs it. Every word with a "-" before it is an
    // option, so the first other word is the script.
    if (first < argc) {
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
