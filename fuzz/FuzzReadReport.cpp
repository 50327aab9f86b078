// Fuzz target of the report reader behind ReadReport: the input is the file.
// What the reader accepts, the writer writes, and the reader must accept the
// written file again with the same tally state: the module reads back every
// report it can write.
#include "fuzz/FuzzHost.h"
#include "host/AppMgr.h"
#include "report/CXMLReport.h"
#include "report/ReportReader.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "read back: %s: %s\n", what, detail.c_str());
    __builtin_trap();
}

bool SameTallies(const CXMLReport& a, const CXMLReport& b)
{
    if (a.IsTallied() != b.IsTallied() || a.GetTallies().size() != b.GetTallies().size())
        return false;
    auto i = a.GetTallies().begin();
    for (auto j = b.GetTallies().begin(); j != b.GetTallies().end(); ++i, ++j) {
        if (i->first != j->first)
            return false;
        for (std::size_t column = 0; column < EntityTally::kColumns; ++column)
            if (i->second.Get(column) != j->second.Get(column))
                return false;
    }
    return true;
}

}  // namespace

int fuzzhost::TestFile(const std::string& path)
{
    CReportReadOutcome first = ReadReportFile(path, std::string());
    if (first.report == nullptr) {
        if (first.messages.empty())
            Broken("refused without a reason", path);
        return 0;
    }
    const std::string written = fuzzhost::ScratchPath("written.xml");
    // A time stamp row would differ from run to run; the tally rows are
    // appended again, and read back as the same counts.
    if (first.report->Write(written) != AppStatusOk)
        Broken("a report read cannot be written", written);
    CReportReadOutcome second = ReadReportFile(written, std::string());
    if (second.report == nullptr)
        Broken("a written report is refused", second.messages.empty() ? "" : second.messages[0]);
    if (!SameTallies(*first.report, *second.report))
        Broken("the tallies read back differ", written);
    std::remove(written.c_str());
    return 0;
}
