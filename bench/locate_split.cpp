// The in-process split of bench/locate_bench: what one LocateInstance call
// costs in loading the signature file and in matching the call, each timed
// alone around the library's own calls, without the shell in between.
//
// usage: locate_split FILE CASE TARGET INPUTS LOADS CALLS
//   CASE    fit (the call fits instance iTARGET as it is) or adapt (every
//           input's word is too long: the collecting find matches nothing,
//           refine singles the instance out, apply narrows the words)
//   LOADS   how often the file is loaded, read and released
//   CALLS   how many calls are matched against one loaded file
// Prints "parse_us=P read_us=R release_us=L match_us=M" (totals); exit
// status 1 when the file has problems or the call does not locate iTARGET.
#include "host/AppMgr.h"
#include "host/AppmgrPackage.h"
#include "host/TclDataObj.h"
#include "mfsig/CallLists.h"
#include "signature/CXMLMFCall.h"
#include "signature/CXMLMFInstanceLocator.h"
#include "signature/CXMLMFInstanceObject.h"
#include "xml/CXMLPlatformGuard.h"

#include <tcl.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long long Microseconds(Clock::duration d)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
}

// The same lists locate_bench's script passes: inputs a1 ... aN, vectors of
// TARGET + 2 columns, word 16 (fit) or 40 (adapt), fractional 8.
CTclDataObj Inputs(bool fit, int target, int inputs)
{
    std::string text;
    for (int j = 1; j <= inputs; ++j)
        text += "{a" + std::to_string(j) + " fi {1 " + std::to_string(target + 2)
                + "} {fixed floor wrap {" + (fit ? "16" : "40") + " 8}} {}} ";
    return CTclDataObj(text);
}

// One LocateInstance without the command around it, as mfsig's handler does
// it: the call read, located, and written back.
bool Locate(const CXMLMFFunctionObject& function, const CTclDataObj& inputs,
            const CTclDataObj& outputs, std::string& located, std::size_t& sentences)
{
    std::string problem;
    std::unique_ptr<CXMLMFCall> call =
        ReadCall(inputs, {}, outputs, {}, TCallReading::Strict, &problem);
    if (!call)
        return false;
    CXMLMFMatcher matcher(function);
    const CXMLMFLocation location = matcher.Locate(*call);
    if (location.instance == nullptr)
        return false;
    const CTclDataObj writtenInputs = WriteCallArguments(call->GetInputs());
    const CTclDataObj writtenOutputs = WriteCallArguments(call->GetOutputs());
    const CTclDataObj names = TextList(location.inputNames);
    located = location.instance->GetName();
    sentences = location.changes.size();
    return location.applied;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: locate_split FILE fit|adapt TARGET INPUTS LOADS CALLS\n");
        return 2;
    }
    const char* file = argv[1];
    const bool fit = std::string(argv[2]) == "fit";
    const int target = std::atoi(argv[3]);
    const int inputCount = std::atoi(argv[4]);
    const int loads = std::atoi(argv[5]);
    const int calls = std::atoi(argv[6]);

    Tcl_FindExecutable(argv[0]);
    Tcl_Interp* interp = Tcl_CreateInterp();
    if (Appmgr_Init(interp) != TCL_OK) {
        std::fprintf(stderr, "locate_split: %s\n", Tcl_GetStringResult(interp));
        return 1;
    }
    int status = 0;
    {
        CAppMgrInterpScope scope(interp);
        // Held for the run, as the plug-in holds it: no load starts the platform.
        CXMLPlatformGuard platform;
        std::string error;
        if (!platform.Acquire(error)) {
            std::fprintf(stderr, "locate_split: %s\n", error.c_str());
            return 1;
        }

        Clock::duration parse{}, read{}, release{}, match{};
        for (int i = 0; i < loads; ++i) {
            const Clock::time_point t0 = Clock::now();
            auto locator = std::make_unique<CXMLMFInstanceLocator>(file);
            const Clock::time_point t1 = Clock::now();
            locator->ProcessDocument();
            const Clock::time_point t2 = Clock::now();
            if (locator->HasErrors()) {
                std::fprintf(stderr, "locate_split: %s\n", locator->GetErrorText().c_str());
                return 1;
            }
            locator.reset();
            const Clock::time_point t3 = Clock::now();
            parse += t1 - t0;
            read += t2 - t1;
            release += t3 - t2;
        }

        CXMLMFInstanceLocator locator(file);
        locator.ProcessDocument();
        const CTclDataObj inputs = Inputs(fit, target, inputCount);
        const CTclDataObj outputs("{y fi {1 1} {} {}}");
        const std::string expected = "i" + std::to_string(target);
        const std::size_t expectedSentences = fit ? 0 : 2 * static_cast<std::size_t>(inputCount);
        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < calls; ++i) {
            std::string located;
            std::size_t sentences = 0;
            if (!Locate(locator.GetFunction(), inputs, outputs, located, sentences) || located != expected
                || sentences != expectedSentences) {
                std::fprintf(stderr, "locate_split: call %d located \"%s\" with %zu sentences\n", i,
                             located.c_str(), sentences);
                status = 1;
                break;
            }
        }
        match = Clock::now() - t0;
        std::printf("parse_us=%lld read_us=%lld release_us=%lld match_us=%lld\n",
                    Microseconds(parse), Microseconds(read), Microseconds(release),
                    Microseconds(match));
    }
    Tcl_DeleteInterp(interp);
    return status;
}
