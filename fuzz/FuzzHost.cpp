// The host of the file-reader fuzz targets, set up as the unit tests' test
// environment does it: a real interpreter, the host initialised in it.
#include "fuzz/FuzzHost.h"

#include <tcl.h>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

extern "C" int Appmgr_Init(Tcl_Interp* interp);

namespace {

Tcl_Interp* gInterp = nullptr;
std::string gFolder;
std::string gInput;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz host: %s\n", what.c_str());
    std::abort();
}

void RemoveScratch()
{
    std::remove(gInput.c_str());
    rmdir(gFolder.c_str());
}

}  // namespace

namespace fuzzhost {

void Start(const char* argv0)
{
    char self[PATH_MAX] = {0};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    Tcl_FindExecutable(n > 0 ? self : argv0);
    // Held for the whole process, as the plug-in's report store holds it
    // once a report exists: each reader's own start and stop then only
    // count, and a run costs a seventh of a full platform start.
    try {
        xercesc::XMLPlatformUtils::Initialize();
    } catch (const xercesc::XMLException&) {
        Fail("the XML platform does not start");
    }
    gInterp = Tcl_CreateInterp();
    if (Appmgr_Init(gInterp) != TCL_OK)
        Fail(std::string("Appmgr_Init: ") + Tcl_GetStringResult(gInterp));
    if (Tcl_EvalEx(gInterp, "proc ::AppMgr::Message {type text} {}", -1, TCL_EVAL_GLOBAL) != TCL_OK)
        Fail(std::string("redefining AppMgr::Message: ") + Tcl_GetStringResult(gInterp));

    // One folder per process, so parallel runs never share an input file.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp")
                          + "/xmlapp_fuzz_XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr)
        Fail("cannot make a scratch folder from " + pattern);
    gFolder = pattern;
    gInput = gFolder + "/input.xml";
    std::atexit(RemoveScratch);
}

Tcl_Interp* Interp()
{
    return gInterp;
}

const std::string& WriteInput(const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(gInput.c_str(), "wb");
    if (file == nullptr)
        Fail("cannot open " + gInput);
    const bool written = std::fwrite(data, 1, size, file) == size;
    // A short write would fuzz a different file than the one reported.
    if (std::fclose(file) != 0 || !written)
        Fail("cannot write " + gInput);
    return gInput;
}

}  // namespace fuzzhost
