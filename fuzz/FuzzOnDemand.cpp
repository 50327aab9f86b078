// Fuzz target of the application-library reader behind RegisterOnDemandApp:
// the input is the file; every entry is read back as the command would, and
// checked against what the reader's header promises of it.
#include "fuzz/FuzzHost.h"
#include "host/AppMgr.h"
#include "ondemand/CXMLTSLReader.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace {

[[noreturn]] void Broken(const char* what, const std::string& name)
{
    std::fprintf(stderr, "on-demand entry \"%s\": %s\n", name.c_str(), what);
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    fuzzhost::Start((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = fuzzhost::WriteInput(data, size);
    CAppMgrInterpScope scope(fuzzhost::Interp());

    CXMLTSLReader reader(path.c_str());
    // The text RegisterOnDemandApp sends when the parse threw.
    std::size_t checksum = std::hash<std::string>()(reader.GetErrorText());
    reader.ProcessDocument();
    // Every byte of every word is read, as the command reads them into Tcl.
    for (const auto& entry : reader.GetEntries()) {
        if (entry->name.empty() || entry->name == "root")
            Broken("a function needs a tag other than root", entry->name);
        for (const std::string* word : {&entry->name, &entry->prettyName, &entry->dll, &entry->xmlfile})
            checksum ^= std::hash<std::string>()(*word);
        for (const std::string& alias : entry->aliases) {
            checksum ^= std::hash<std::string>()(alias);
            for (char c : alias) {
                if (c >= 'A' && c <= 'Z')
                    Broken("aliases are lower-case", entry->name);
            }
        }
    }
    // Keeps the reads from being optimised away.
    volatile std::size_t sink = checksum;
    (void)sink;
    return 0;
}
