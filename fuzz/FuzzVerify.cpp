// Fuzz target of the parameter-file checker behind verify_xml: the input is
// the file, checked as verify_xml checks it, by the streaming checker, and
// its findings placed and read as verify_xml turns them into -findings. One
// parse an input; fuzz_verify_dom compares the outcome with the DOM walk.
#include "fuzz/FuzzHost.h"
#include "host/AppMgr.h"
#include "verify/CXMLCmdStreamChecker.h"
#include "verify/FindingCap.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "streaming checker: %s: %s\n", what, detail.c_str());
    __builtin_trap();
}

}  // namespace

int fuzzhost::TestFile(const std::string& path)
{
    CXMLCmdStreamChecker checker(path.c_str());
    checker.Check();
    std::string scratch;
    const std::string& text = checker.GetErrorText(scratch);
    std::size_t checksum = std::hash<std::string>()(text);
    if (!checker.HasErrors())
        return 0;

    // What verify_xml reads to make -findings: every finding with its place.
    const std::vector<CXMLTextPosition> places = checker.LocateSubjects();
    if (places.size() != checker.GetSubjects().size())
        Broken("a place per subject", std::to_string(places.size()));
    std::string joined;
    std::size_t count = 0;
    checker.ForEachFinding([&](std::string_view finding, std::size_t subject) {
        if (subject != CXMLCmdStreamChecker::kNoSubject) {
            if (subject >= places.size())
                Broken("a finding about no subject", std::string(finding));
            checksum ^= places[subject].line * 31 + places[subject].column;
        }
        joined.append("\n\t\t").append(finding);
        ++count;
    });
    // The error text is the findings joined, and they stop at the cap.
    if (joined != text)
        Broken("the error text is not the findings joined", text.substr(0, 200));
    if (count != checker.GetFindingCount() || count > CFindingCap::kMaxFindings + 1)
        Broken("finding count", std::to_string(count));
    volatile std::size_t sink = checksum;
    (void)sink;
    return 0;
}
