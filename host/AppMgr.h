// The application-manager interface that plug-ins compile against: statuses,
// message types, applications, commands, parameters and parsed arguments.
#pragma once

#include "host/AppMgrExport.h"
#include "host/AppStatus.h"
#include "host/TclDataObj.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class CCmdArguments;
struct Tcl_Interp;

/// Makes interp the one that host calls work on (CAppMgr, CTclEvalObj, value
/// reads) while the object lives; scopes nest. The host opens one around
/// InitApp, ExitApp and every handler call; unit tests open one to run module
/// code against a real interpreter outside a command.
class APPMGR_API CAppMgrInterpScope {
public:
    explicit CAppMgrInterpScope(Tcl_Interp* interp);
    ~CAppMgrInterpScope();
    CAppMgrInterpScope(const CAppMgrInterpScope&) = delete;
    CAppMgrInterpScope& operator=(const CAppMgrInterpScope&) = delete;

private:
    std::unique_ptr<struct CAppMgrInterpFrame> m_frame;
};

/// Base class of an application's handler object.
class APPMGR_API CTarselAppCallBack {
public:
    CTarselAppCallBack() = default;
    CTarselAppCallBack(const CTarselAppCallBack&) = delete;
    CTarselAppCallBack& operator=(const CTarselAppCallBack&) = delete;
    virtual ~CTarselAppCallBack() = default;
};

/// A command handler: a member of a CTarselAppCallBack-derived object.
typedef TAppStatus (CTarselAppCallBack::*TAppCmdHandler)(CCmdArguments*, CTclResultObj*);

enum class TParamKind { String, Boolean, FileIn };

/// One declared parameter of a command. A parameter with an empty switch is
/// positional: the n-th such parameter is the n-th word that is not a switch.
class APPMGR_API CCmdParameter {
public:
    CCmdParameter(TParamKind kind, const std::string& switchName, const std::string& name,
                  const std::string& description, bool required, bool hasDefault,
                  const std::string& defaultValue);

    TParamKind GetKind() const { return m_kind; }
    const std::string& GetSwitch() const { return m_switch; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    bool IsRequired() const { return m_required; }
    /// An omitted string or file parameter with a default carries the default.
    bool HasDefault() const { return m_hasDefault; }
    const std::string& GetDefault() const { return m_default; }
    bool IsPositional() const { return m_switch.empty(); }

private:
    TParamKind m_kind;
    std::string m_switch;
    std::string m_name;
    std::string m_description;
    bool m_required;
    bool m_hasDefault;
    std::string m_default;
};

/// One command of an application, with its parameters in declaration order.
class APPMGR_API CAppCommand {
public:
    CAppCommand(const std::string& name, const std::string& description, TAppCmdHandler handler);
    CAppCommand(const CAppCommand&) = delete;
    CAppCommand& operator=(const CAppCommand&) = delete;

    // Factories: the caller owns the result until it hands it to AddParameter.
    CCmdParameter* NewStringParameter(const std::string& switchName, const std::string& name,
                                      const std::string& description, bool required,
                                      bool hasDefault, const std::string& defaultValue);
    /// A boolean is present or absent: the host gives an omitted one no
    /// default, whatever hasDefault and defaultValue say.
    CCmdParameter* NewBooleanParameter(const std::string& switchName,
                                       const std::string& description, bool required,
                                       bool hasDefault,     ///< declares defaultValue
                                       bool defaultValue);  ///< the value when omitted
    /// Whether the file exists is the module's check, as every other check
    /// of a value: the host does not read mustExist.
    CCmdParameter* NewFileInParameter(const std::string& switchName, const std::string& name,
                                      const std::string& description, bool required,
                                      bool hasDefault,
                                      bool mustExist,  ///< the file must be there when called
                                      const std::string& defaultValue);
    /// Takes ownership; parameters keep the order of these calls.
    void AddParameter(CCmdParameter* parameter);

    /// Recorded for help only: whether the command is meant to be called at
    /// global level. Returns the new setting.
    bool IsGlobalCommand();
    bool IsNotGlobalCommand();

    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    TAppCmdHandler GetHandler() const { return m_handler; }
    bool IsGlobal() const { return m_global; }
    const std::vector<std::unique_ptr<CCmdParameter>>& GetParameters() const { return m_parameters; }

private:
    std::string m_name;
    std::string m_description;
    TAppCmdHandler m_handler;
    bool m_global = false;
    std::vector<std::unique_ptr<CCmdParameter>> m_parameters;
};

/// An application: a handler object and its commands.
class APPMGR_API CTarselApp {
public:
    CTarselApp(CTarselAppCallBack* handler, const std::string& name,
               const std::string& description);
    CTarselApp(const CTarselApp&) = delete;
    CTarselApp& operator=(const CTarselApp&) = delete;

    /// The command is owned by the application.
    CAppCommand* AddCommand(const std::string& name, const std::string& description,
                            TAppCmdHandler handler);

    CTarselAppCallBack* GetHandlerObject() const { return m_handler; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    const std::vector<std::unique_ptr<CAppCommand>>& GetCommands() const { return m_commands; }

private:
    CTarselAppCallBack* m_handler;  // owned by the plug-in
    std::string m_name;
    std::string m_description;
    std::vector<std::unique_ptr<CAppCommand>> m_commands;
};

/// One argument of a call: the word the script gave, or a declared default.
class APPMGR_API CCmdArgument : public CTclDataObj {
public:
    CCmdArgument(const CCmdParameter* parameter, Tcl_Obj* value)
        : CTclDataObj(value), m_parameter(parameter) {}
    const CCmdParameter* GetParameter() const { return m_parameter; }

    // The reads of CTclDataObj, whose CTclValueError also names the switch
    // (or the positional argument): Tcl's message, then a second line
    // "for switch -count", and the switch in the error code.
    int GetIntValue() const;
    bool GetBoolValue() const;
    double GetDoubleValue() const;
    int GetNumElements() const;
    CTclDataObj GetElement(int index) const;
    void GetElementViews(std::vector<std::string_view>& texts) const;

private:
    const CCmdParameter* m_parameter;
};

/// The parsed arguments of one command call.
class APPMGR_API CCmdArguments {
public:
    /// The argument of a switch (exact switch text, "-report"), or null when
    /// the call omitted it and it declares no default. A lookup that finds
    /// nothing is remembered for the call (GetMissedSwitches), so that the
    /// message about a missing switch can name it.
    CCmdArgument* Find(std::string_view switchName) const;
    /// The index-th positional argument, from 0, or null.
    CCmdArgument* GetBlankSwitchArg(int index) const;
    int GetNumBlankSwitchArgs() const { return static_cast<int>(m_positional.size()); }
    /// The switch names of this call's lookups that found nothing, in the
    /// order of the lookups; a name looked up twice is there twice.
    const std::vector<std::string>& GetMissedSwitches() const { return m_missed; }

    // Filled by the host's parser.
    void SetSwitch(const CCmdParameter* parameter, Tcl_Obj* value);
    void AddPositional(const CCmdParameter* parameter, Tcl_Obj* value);
    /// Whether the call set parameter; unlike Find, not remembered.
    bool Has(const CCmdParameter* parameter) const;
    /// Drops every argument and the missed lookups, and keeps the storage
    /// for the next call.
    void Clear();

private:
    std::vector<CCmdArgument> m_switches;
    std::vector<CCmdArgument> m_positional;
    mutable std::vector<std::string> m_missed;
};

/// The host itself. Every call works on the interpreter that is running the
/// current command or loading the current plug-in.
class APPMGR_API CAppMgr {
public:
    /// Creates the application that receives the commands; an earlier
    /// application of the same name in this interpreter is replaced when the
    /// new one registers. The host owns the result. The last three values
    /// describe the application to a host that acts on them; this one keeps
    /// none of them.
    static CTarselApp* NewApp(CTarselAppCallBack* handler, const std::string& name,
                              const std::string& description,
                              bool requiresLicense,  ///< runs only where a licence allows it
                              const std::string& licenseFeature,  ///< that licence; empty if none
                              bool published);  ///< its commands are meant for users' scripts
    /// Creates the application's Tcl commands; true when they are usable.
    /// False, and nothing made, when a name is taken by a command that is
    /// not this application's (another application's, a script's); during
    /// AppMgr::LoadApp that fails the load.
    static bool RegisterCommands(CTarselApp* app);
    /// Calls the Tcl procedure AppMgr::Message with type and text, at once.
    /// During a command call the text is also kept for the error the call
    /// may raise; the host's own AppMgr::Message then holds its output until
    /// the call ends, to print it only if the call succeeds.
    static void SendMsg(TMsgType type, const std::string& text);
    /// The switch that the running command's next required-switch message
    /// is about: each call gives the next of the call's lookups that found
    /// nothing (CCmdArguments::Find, in lookup order) that no earlier call
    /// gave. A handler that looks up its switches first and then checks
    /// them in the same order so has each missing one named. Empty outside
    /// a command call, and once every missed lookup was given.
    static std::string NextMissingSwitch();
    /// Return options (a dict, such as "-findings LIST") for the error the
    /// running command raises should its handler return a failing status;
    /// the host adds them to the error's options. The last call counts;
    /// outside a command call it does nothing.
    static void SetErrorOptions(const CTclDataObj& options);
    /// Why the running command fails, for a script to switch on: the words
    /// are appended to the error code the host gives a failing status, after
    /// its own, so {APPMGR FAILED 2 DeleteReport} becomes
    /// {APPMGR FAILED 2 DeleteReport NOREPORT r} and every trap written for
    /// the shorter code still matches. The first word is the reason, upper
    /// case (doc/commands.md lists them), the rest its details. The last
    /// call counts: a failure said after another is the one that ends the
    /// command. A status that succeeds drops it; outside a command call it
    /// does nothing.
    static void SetErrorReason(const std::vector<std::string>& words);
    /// SetErrorReason(reason), then SendMsg(MsgError, text): the usual way
    /// to say why a command fails.
    static void SendError(const std::vector<std::string>& reason, const std::string& text);
    /// The reason of a system error as Tcl writes it in its own error codes:
    /// {POSIX EACCES {permission denied}}.
    static std::vector<std::string> PosixReason(int error);
    /// One lock for the whole process, for state that plug-ins share through
    /// a common library (the XML library's platform count): each plug-in is
    /// a shared object of its own, so a lock it kept itself would be one per
    /// plug-in.
    static std::mutex& ProcessLock();
};
