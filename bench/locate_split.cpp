// The in-process half of bench/locate_bench: what a first LocateInstance on
// a signature file costs without the shell, next to a bare Xerces SAX parse
// of the same file, and what each call after it costs once the file is read.
//
// usage: locate_split FILE CASE TARGET INPUTS REPEATS CALLS
//   CASE     fit (the call fits instance iTARGET as it is) or adapt (every
//            input's word is too long: refine singles the instance out, apply
//            narrows the words)
//   REPEATS  how often the file is parsed and read (medians are printed)
//   CALLS    how many calls are located against the file read once
// Prints "sax_us=S first_us=F read_us=R stream_us=T call_us=C", medians in
// microseconds:
//   sax    Xerces' SAX2 reader with its default settings and a handler that
//          does nothing, parsing FILE: the floor of any streaming reader
//   first  the file read whole as the front end reads it (streamed into
//          elements, the function read, every problem looked for), then the
//          call read, located and written back
//   read   the reading alone
//   stream of the reading, the parse into elements alone (no function read)
//   call   one call against the function read once: read, located, written
// Exit status 1 when the file has problems or the call does not locate iTARGET.
#include "host/AppMgr.h"
#include "host/AppmgrPackage.h"
#include "host/TclDataObj.h"
#include "mfsig/CallLists.h"
#include "signature/CXMLMFCall.h"
#include "signature/CXMLMFInstanceObject.h"
#include "signature/CXMLMFMatcher.h"
#include "signature/CXMLMFSignatureReader.h"
#include "xml/CXMLPlatformGuard.h"

#include <tcl.h>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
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
// it once the file is read: the call read, located, and written back.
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

// A bare SAX2 parse: the library's reader as it comes, a handler that does
// nothing. True when the parse ran through.
bool SaxParse(const char* file)
{
    using namespace xercesc;
    std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader());
    DefaultHandler handler;
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    try {
        reader->parse(file);
    } catch (...) {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: locate_split FILE fit|adapt TARGET INPUTS REPEATS CALLS\n");
        return 2;
    }
    const char* file = argv[1];
    const bool fit = std::string(argv[2]) == "fit";
    const int target = std::atoi(argv[3]);
    const int inputCount = std::atoi(argv[4]);
    const int repeats = std::max(1, std::atoi(argv[5]));
    const int calls = std::max(1, std::atoi(argv[6]));

    Tcl_FindExecutable(argv[0]);
    Tcl_Interp* interp = Tcl_CreateInterp();
    if (Appmgr_Init(interp) != TCL_OK) {
        std::fprintf(stderr, "locate_split: %s\n", Tcl_GetStringResult(interp));
        return 1;
    }
    int status = 0;
    {
        CAppMgrInterpScope scope(interp);
        // Held for the run, as the plug-in holds it: no reading starts the platform.
        CXMLPlatformGuard platform;
        std::string error;
        if (!platform.Acquire(error)) {
            std::fprintf(stderr, "locate_split: %s\n", error.c_str());
            return 1;
        }
        const CTclDataObj inputs = Inputs(fit, target, inputCount);
        const CTclDataObj outputs("{y fi {1 1} {} {}}");
        const std::string expected = "i" + std::to_string(target);
        const std::size_t expectedSentences = fit ? 0 : 2 * static_cast<std::size_t>(inputCount);
        const auto check = [&](bool applied, const std::string& located, std::size_t sentences) {
            if (applied && located == expected && sentences == expectedSentences)
                return true;
            std::fprintf(stderr, "locate_split: located \"%s\" with %zu sentences\n",
                         located.c_str(), sentences);
            return false;
        };

        // Interleaved, so that a slow spell of the machine hits each alike.
        std::vector<double> sax, first, read, stream;
        for (int i = 0; i < repeats; ++i) {
            const Clock::time_point s0 = Clock::now();
            {
                CXMLMFSignatureReader reader(file);
                reader.Read();
            }
            stream.push_back(Microseconds(Clock::now() - s0));
            const Clock::time_point t0 = Clock::now();
            if (!SaxParse(file)) {
                std::fprintf(stderr, "locate_split: the SAX parse failed\n");
                return 1;
            }
            const Clock::time_point t1 = Clock::now();
            const std::unique_ptr<CXMLMFSignatureFile> signature = CXMLMFSignatureFile::Read(file);
            const Clock::time_point t2 = Clock::now();
            if (!signature->IsSound()) {
                std::fprintf(stderr, "locate_split: the file has problems\n");
                return 1;
            }
            std::string located;
            std::size_t sentences = 0;
            const bool applied = Locate(signature->GetFunction(), inputs, outputs, located, sentences);
            const Clock::time_point t3 = Clock::now();
            if (!check(applied, located, sentences))
                return 1;
            sax.push_back(Microseconds(t1 - t0));
            read.push_back(Microseconds(t2 - t1));
            first.push_back(Microseconds(t3 - t1));
        }

        const std::unique_ptr<CXMLMFSignatureFile> signature = CXMLMFSignatureFile::Read(file);
        std::vector<double> each;
        each.reserve(static_cast<std::size_t>(calls));
        for (int i = 0; i < calls; ++i) {
            std::string located;
            std::size_t sentences = 0;
            const Clock::time_point t0 = Clock::now();
            const bool applied = Locate(signature->GetFunction(), inputs, outputs, located, sentences);
            each.push_back(Microseconds(Clock::now() - t0));
            if (!check(applied, located, sentences)) {
                status = 1;
                break;
            }
        }
        std::printf("sax_us=%.1f first_us=%.1f read_us=%.1f stream_us=%.1f call_us=%.2f\n",
                    Median(sax), Median(first), Median(read), Median(stream), Median(each));
    }
    Tcl_DeleteInterp(interp);
    return status;
}
