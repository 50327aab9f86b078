// The commands of the application "MFSigApp" and their parameters, in
// registration order.
#include "mfsig/CMFSigApp.h"

#include "host/AppPlugin.h"

namespace {

using appkit::Boolean;
using appkit::FileIn;
using appkit::String;
using appkit::kNoDefault;
using appkit::kOptional;
using appkit::kRequired;
using ParameterRow = appkit::ParamRow;
using CommandRow = appkit::CommandRow<CMFSigApp>;
using GlobalCall = appkit::TGlobal;

// The handlers test the file themselves, as the host leaves that to them.
constexpr bool kMustExist = true;

// With no default, a call that leaves out -file has no path to fall back on.
const ParameterRow kCheckSignature[] = {
    FileIn("-file", "file", "Map-function signature file to check.", kRequired, kNoDefault,
           kMustExist, ""),
};
// -instance has no default either, so its absence stays distinct from any name given and selects
// the function as a whole.
const ParameterRow kDescribeSignature[] = {
    FileIn("-file", "file", "Map-function signature file to describe.", kRequired, kNoDefault,
           kMustExist, ""),
    String("-instance", "instance", "Name of the instance to describe instead of the function.",
           kOptional, kNoDefault, ""),
};
// The two skip lists are separate so that a property can be ignored on one side only: -skipinputs
// shape still leaves the shapes of the outputs tested.
const ParameterRow kLocateInstance[] = {
    FileIn("-file", "file", "Map-function signature file of the function called.", kRequired,
           kNoDefault, kMustExist, ""),
    String("-inputs", "inputs", "The call's actual inputs, one list each.", kRequired,
           kNoDefault, ""),
    String("-outputs", "outputs", "The call's actual outputs, one list each.", kRequired,
           kNoDefault, ""),
    String("-skipinputs", "skipinputs",
           "Properties of the inputs not to test: quantization, shape, constant.", kOptional,
           kNoDefault, ""),
    String("-skipoutputs", "skipoutputs",
           "Properties of the outputs not to test: quantization, shape, constant.", kOptional,
           kNoDefault, ""),
    Boolean("-explain", "Adds reasons: why each instance does or does not fit the call as given.",
            kOptional, kNoDefault, false),
};
// The empty option name lets the path stand by itself, as in mfsig::forget sig.xml. It is a String
// without the must-exist flag of the FileIn rows, since a file already deleted from disk can still
// be kept under its name and has to be forgettable.
const ParameterRow kForget[] = {
    String("", "path", "The signature file to forget; without it, every file kept is forgotten.",
           kOptional, kNoDefault, ""),
};

// Each row pairs a handler with its parameter array by hand. All handlers share one type and so do
// the arrays' rows, so a mismatched pair would still compile.
const CommandRow kCommands[] = {
    {"CheckSignature", "Checks a map-function signature file and returns its function's name.",
     GlobalCall::NotGlobal, &CMFSigApp::CmdCheckSignature, kCheckSignature},
    {"DescribeSignature", "Describes the function of a signature file, or one of its instances.",
     GlobalCall::NotGlobal, &CMFSigApp::CmdDescribeSignature, kDescribeSignature},
    {"LocateInstance", "Finds the instance that fits a call and adapts the call to it.",
     GlobalCall::NotGlobal, &CMFSigApp::CmdLocateInstance, kLocateInstance},
    {"mfsig::forget", "Forgets signature files kept from earlier commands, so that they are read again.",
     GlobalCall::NotGlobal, &CMFSigApp::CmdForget, kForget},
};

}  // namespace

// Passes this along because the table holds member pointers, which need an object to be called on.
// The result of RegisterApp is returned unchanged, and a new command needs only its row in
// kCommands, not a change here.
int CMFSigApp::Register()
{
    return appkit::RegisterApp(this, "MFSigApp", "Map-function signature interface", kCommands);
}
