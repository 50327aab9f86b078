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

/// One parameter: a file read by the command, or a string (a Tcl list here).
struct ParameterRow {
    // True makes MakeParameter build a file parameter, false a string parameter.
    bool isFile;
    const char* switchName;
    const char* name;
    const char* description;
    bool required;
};

// Rows are filled by position, so the member order here must match the initialisers in kCommands.
// The name and table pointers are borrowed from static data and stay valid after Register returns.
struct CommandRow {
    const char* name;
    const char* description;
    // A member pointer, so it needs a CMFSigApp object to be called on.
    TAppStatus (CMFSigApp::*handler)(CCmdArguments*, CTclResultObj*);
    const ParameterRow* parameters;
    std::size_t parameterCount;
};

const ParameterRow kCheckSignature[] = {
    {true, "-file", "file", "Map-function signature file to check.", kRequired},
};
const ParameterRow kDescribeSignature[] = {
    {true, "-file", "file", "Map-function signature file to describe.", kRequired},
    {false, "-instance", "instance", "Name of the instance to describe instead of the function.",
     kOptional},
};
const ParameterRow kLocateInstance[] = {
    {true, "-file", "file", "Map-function signature file of the function called.", kRequired},
    {false, "-inputs", "inputs", "The call's actual inputs, one list each.", kRequired},
    {false, "-outputs", "outputs", "The call's actual outputs, one list each.", kRequired},
    {false, "-skipinputs", "skipinputs",
     "Properties of the inputs not to test: quantization, shape, constant.", kOptional},
    {false, "-skipoutputs", "skipoutputs",
     "Properties of the outputs not to test: quantization, shape, constant.", kOptional},
};

// Expands to two initialisers, filling parameters and parameterCount together so the count follows
// the table: kLocateInstance has five rows and gives 5. It needs a real array, since sizeof on a
// pointer would give a wrong count.
#define ROWS(table) table, sizeof(table) / sizeof(table[0])

const CommandRow kCommands[] = {
    {"CheckSignature", "Checks a map-function signature file and returns its function's name.",
     &CMFSigApp::CmdCheckSignature, ROWS(kCheckSignature)},
    {"DescribeSignature", "Describes the function of a signature file, or one of its instances.",
     &CMFSigApp::CmdDescribeSignature, ROWS(kDescribeSignature)},
    {"LocateInstance", "Finds the instance that fits a call and adapts the call to it.",
     &CMFSigApp::CmdLocateInstance, ROWS(kLocateInstance)},
};

#undef ROWS

// Creates the parameter through the command it will belong to. Only the file factory takes
// kMustExist; both get kNoDefault with an empty default text.
CCmdParameter* MakeParameter(CAppCommand* command, const ParameterRow& row)
{
    if (row.isFile)
        return command->NewFileInParameter(row.switchName, row.name, row.description,
                                           row.required, kNoDefault, kMustExist, "");
    return command->NewStringParameter(row.switchName, row.name, row.description, row.required,
                                       kNoDefault, "");
}

// What NewApp records of MFSigApp: no licence, commands for users' scripts.
constexpr bool kRequiresLicense = false;
const char kLicenseFeature[] = "";
constexpr bool kPublished = true;

}  // namespace

// Builds the whole application from kCommands first and hands it to RegisterCommands once, at the
// end. A new command needs only a parameter table and a row.
int CMFSigApp::Register()
{
    CTarselApp* app = CAppMgr::NewApp(this, "MFSigApp", "Map-function signature interface",
                                      kRequiresLicense, kLicenseFeature, kPublished);
    for (const CommandRow& row : kCommands) {
        // The cast turns a CMFSigApp member pointer into the host's handler type. That is sound
        // only because the object given to NewApp is itself a CMFSigApp.
        CAppCommand* command = app->AddCommand(row.name, row.description,
                                               static_cast<TAppCmdHandler>(row.handler));
        command->IsNotGlobalCommand();
        // Parameters are added in table order, so DescribeSignature gets -file and then -instance.
        for (std::size_t i = 0; i < row.parameterCount; ++i)
            command->AddParameter(MakeParameter(command, row.parameters[i]));
    }
    return CAppMgr::RegisterCommands(app) ? AppStatusOk : AppStatusNotRegistered;
}
