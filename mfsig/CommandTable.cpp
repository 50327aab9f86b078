// The commands of the application "MFSigApp" and their parameters, in
// registration order.
#include "mfsig/CMFSigApp.h"

#include <cstddef>

namespace {

// The host's factories take their flags as plain bools; the rows name them.
constexpr bool kRequired = true, kOptional = false;
constexpr bool kNoDefault = false;
// The handlers test the file themselves, as the host leaves that to them.
constexpr bool kMustExist = true;

/// One parameter: a file read by the command, a string (a Tcl list here),
/// or a switch alone.
enum class TKind { File, String, Flag };
struct ParameterRow {
    TKind kind;
    const char* switchName;
    const char* name;
    const char* description;
    bool required;
};

struct CommandRow {
    const char* name;
    const char* description;
    TAppStatus (CMFSigApp::*handler)(CCmdArguments*, CTclResultObj*);
    const ParameterRow* parameters;
    std::size_t parameterCount;
};

const ParameterRow kCheckSignature[] = {
    {TKind::File, "-file", "file", "Map-function signature file to check.", kRequired},
};
const ParameterRow kDescribeSignature[] = {
    {TKind::File, "-file", "file", "Map-function signature file to describe.", kRequired},
    {TKind::String, "-instance", "instance", "Name of the instance to describe instead of the function.",
     kOptional},
};
const ParameterRow kLocateInstance[] = {
    {TKind::File, "-file", "file", "Map-function signature file of the function called.", kRequired},
    {TKind::String, "-inputs", "inputs", "The call's actual inputs, one list each.", kRequired},
    {TKind::String, "-outputs", "outputs", "The call's actual outputs, one list each.", kRequired},
    {TKind::String, "-skipinputs", "skipinputs",
     "Properties of the inputs not to test: quantization, shape, constant.", kOptional},
    {TKind::String, "-skipoutputs", "skipoutputs",
     "Properties of the outputs not to test: quantization, shape, constant.", kOptional},
    {TKind::Flag, "-explain", "explain",
     "Adds reasons: why each instance does or does not fit the call as given.", kOptional},
};

const ParameterRow kForget[] = {
    {TKind::String, "", "path",
     "The signature file to forget; without it, every file kept is forgotten.", kOptional},
};

#define ROWS(table) table, sizeof(table) / sizeof(table[0])

const CommandRow kCommands[] = {
    {"CheckSignature", "Checks a map-function signature file and returns its function's name.",
     &CMFSigApp::CmdCheckSignature, ROWS(kCheckSignature)},
    {"DescribeSignature", "Describes the function of a signature file, or one of its instances.",
     &CMFSigApp::CmdDescribeSignature, ROWS(kDescribeSignature)},
    {"LocateInstance", "Finds the instance that fits a call and adapts the call to it.",
     &CMFSigApp::CmdLocateInstance, ROWS(kLocateInstance)},
    {"mfsig::forget", "Forgets signature files kept from earlier commands, so that they are read again.",
     &CMFSigApp::CmdForget, ROWS(kForget)},
};

#undef ROWS

CCmdParameter* MakeParameter(CAppCommand* command, const ParameterRow& row)
{
    if (row.kind == TKind::File)
        return command->NewFileInParameter(row.switchName, row.name, row.description,
                                           row.required, kNoDefault, kMustExist, "");
    if (row.kind == TKind::Flag)
        return command->NewBooleanParameter(row.switchName, row.description, row.required,
                                            kNoDefault, false);
    return command->NewStringParameter(row.switchName, row.name, row.description, row.required,
                                       kNoDefault, "");
}

// What NewApp records of MFSigApp: no licence, commands for users' scripts.
constexpr bool kRequiresLicense = false;
const char kLicenseFeature[] = "";
constexpr bool kPublished = true;

}  // namespace

int CMFSigApp::Register()
{
    CTarselApp* app = CAppMgr::NewApp(this, "MFSigApp", "Map-function signature interface",
                                      kRequiresLicense, kLicenseFeature, kPublished);
    for (const CommandRow& row : kCommands) {
        CAppCommand* command = app->AddCommand(row.name, row.description,
                                               static_cast<TAppCmdHandler>(row.handler));
        command->IsNotGlobalCommand();
        for (std::size_t i = 0; i < row.parameterCount; ++i)
            command->AddParameter(MakeParameter(command, row.parameters[i]));
    }
    return CAppMgr::RegisterCommands(app) ? AppStatusOk : AppStatusNotRegistered;
}
