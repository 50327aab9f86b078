// The host of the file-reader fuzz targets, set up as the unit tests' test
// environment does it: a real interpreter, the host initialised in it.
#include "fuzz/FuzzHost.h"
#include "host/AppMgr.h"

#include <tcl.h>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int Appmgr_Init(Tcl_Interp* interp);

namespace {

Tcl_Interp* gInterp = nullptr;
int gInputFd = -1;
std::string gInput;
std::string gFolder;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz host: %s\n", what.c_str());
    std::abort();
}

void RemoveScratch()
{
    rmdir(gFolder.c_str());
}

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

    // The input lives in memory, in a file of its own per process that the
    // readers open by name as they open any file: /proc/self/fd/N.
    gInputFd = memfd_create("xmlapp_fuzz_input", MFD_CLOEXEC);
    if (gInputFd < 0)
        Fail("cannot make an input file in memory");
    gInput = "/proc/self/fd/" + std::to_string(gInputFd);

    // What a target writes goes to a folder of its own per process, so
    // parallel runs never share a file.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp")
                          + "/xmlapp_fuzz_XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr)
        Fail("cannot make a scratch folder from " + pattern);
    gFolder = pattern;
    std::atexit(RemoveScratch);
}

const std::string& WriteInput(const uint8_t* data, size_t size)
{
    // A short write would fuzz a different file than the one reported.
    if (ftruncate(gInputFd, 0) != 0)
        Fail("cannot empty " + gInput);
    for (size_t done = 0; done < size;) {
        const ssize_t written = pwrite(gInputFd, data + done, size - done, static_cast<off_t>(done));
        if (written <= 0)
            Fail("cannot write " + gInput);
        done += static_cast<size_t>(written);
    }
    return gInput;
}

}  // namespace

namespace fuzzhost {

std::string ScratchPath(const std::string& name)
{
    return gFolder + "/" + name;
}

}  // namespace fuzzhost

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    Start((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = WriteInput(data, size);
    CAppMgrInterpScope scope(gInterp);
    return fuzzhost::TestFile(path);
}
