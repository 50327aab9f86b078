// The kit for plug-in authors, the C++ half of appmgr_add_plugin: a
// command table of rows, one call that registers an application with it, and
// APPMGR_PLUGIN(Class), which writes the two entry points. A plug-in is its
// command table, its handlers and that one line:
//
//     const appkit::CommandRow<CMyApp> kCommands[] = {
//         {"Hello", "Greets someone.", appkit::TGlobal::NotGlobal, &CMyApp::CmdHello,
//          kHelloParameters},
//     };
//     int CMyApp::Register()
//     {
//         return appkit::RegisterApp(this, "MyApp", "What it does", kCommands);
//     }
//     APPMGR_PLUGIN(CMyApp)   // in one source file of the plug-in
#pragma once

#include "host/AppMgr.h"

#include <cstddef>

namespace appkit {

/// The host factory a parameter is made by.
enum class TParam { String, Boolean, FileIn };

/// Whether help records the command as meant for global level; Unset leaves
/// the host's default.
enum class TGlobal { Unset, Global, NotGlobal };

// The host's factories take their flags as plain bools; rows name them.
constexpr bool kRequired = true, kOptional = false;
constexpr bool kHasDefault = true, kNoDefault = false;

/// One parameter as its factory takes it; a flag its factory does not take stays false.
struct ParamRow {
    TParam factory;
    const char* switchName;
    const char* name;
    const char* description;
    bool required;
    bool hasDefault;
    bool mustExist;     // FileIn
    bool defaultValue;  // Boolean
    const char* defaultText;
};

// One maker per host factory, its arguments in the factory's order.
constexpr ParamRow String(const char* switchName, const char* name, const char* description,
                          bool required, bool hasDefault, const char* defaultText)
{
    return {TParam::String, switchName, name, description, required, hasDefault, false, false,
            defaultText};
}
constexpr ParamRow Boolean(const char* switchName, const char* description, bool required,
                           bool hasDefault, bool defaultValue)
{
    return {TParam::Boolean, switchName, nullptr, description, required, hasDefault, false,
            defaultValue, nullptr};
}
constexpr ParamRow FileIn(const char* switchName, const char* name, const char* description,
                          bool required, bool hasDefault, bool mustExist, const char* defaultText)
{
    return {TParam::FileIn, switchName, name, description, required, hasDefault, mustExist,
            false, defaultText};
}

/// A command's parameters: a table of rows, or none ({}).
struct ParamList {
    constexpr ParamList() = default;
    template <std::size_t N>
    constexpr ParamList(const ParamRow (&table)[N]) : rows(table), count(N) {}  // NOLINT: implicit on purpose

    const ParamRow* rows = nullptr;
    std::size_t count = 0;
};

/// One command of an application whose handler object is an App.
template <class App> struct CommandRow {
    const char* name;
    const char* description;
    TGlobal global;
    TAppStatus (App::*handler)(CCmdArguments*, CTclResultObj*);
    ParamList parameters;
};

/// The parameter a row describes, made by its factory for command.
inline CCmdParameter* MakeParameter(CAppCommand* command, const ParamRow& row)
{
    switch (row.factory) {
    case TParam::String:
        return command->NewStringParameter(row.switchName, row.name, row.description,
                                           row.required, row.hasDefault, row.defaultText);
    case TParam::Boolean:
        return command->NewBooleanParameter(row.switchName, row.description, row.required,
                                            row.hasDefault, row.defaultValue);
    case TParam::FileIn:
        return command->NewFileInParameter(row.switchName, row.name, row.description,
                                           row.required, row.hasDefault, row.mustExist,
                                           row.defaultText);
    }
    return nullptr;
}

/// Registers the application name, handled by app, with the commands of the
/// table in its order. Returns the status for InitApp: 1, or 3 when the host
/// refused the commands. Published applications are for users' scripts; no
/// plug-in here asks for a licence.
template <class App, std::size_t N>
int RegisterApp(App* app, const char* name, const char* description,
                const CommandRow<App> (&commands)[N], bool published = true)
{
    CTarselApp* application = CAppMgr::NewApp(app, name, description, false, "", published);
    for (const CommandRow<App>& row : commands) {
        CAppCommand* command = application->AddCommand(
            row.name, row.description, static_cast<TAppCmdHandler>(row.handler));
        if (row.global == TGlobal::Global)
            command->IsGlobalCommand();
        else if (row.global == TGlobal::NotGlobal)
            command->IsNotGlobalCommand();
        for (std::size_t i = 0; i < row.parameters.count; ++i)
            command->AddParameter(MakeParameter(command, row.parameters.rows[i]));
    }
    return CAppMgr::RegisterCommands(application) ? AppStatusOk : AppStatusNotRegistered;
}

}  // namespace appkit

/// The plug-in's two entry points for the handler class Class: InitApp
/// makes the one Class object (default-constructed, kept across a second
/// InitApp) and returns its Register(); ExitApp destroys it and returns 1.
/// Class needs a default constructor and int Register(). Only ExitApp
/// destroys the object, never the process's exit: a library another thread
/// holds at exit keeps what that thread's commands use (the host runs the
/// ExitApp of the libraries the exiting thread holds).
#define APPMGR_PLUGIN(Class)                                                    \
    namespace {                                                                 \
    /* Plain pointer, no destructor at the process's exit. */                   \
    Class* g_appmgrPluginObject = nullptr;                                      \
    }                                                                           \
    extern "C" __attribute__((visibility("default"))) int InitApp()             \
    {                                                                           \
        if (g_appmgrPluginObject == nullptr)                                    \
            g_appmgrPluginObject = new Class();                                 \
        return g_appmgrPluginObject->Register();                                \
    }                                                                           \
    extern "C" __attribute__((visibility("default"))) int ExitApp()             \
    {                                                                           \
        delete g_appmgrPluginObject;                                            \
        g_appmgrPluginObject = nullptr;                                         \
        return 1;                                                               \
    }
