// Fuzz target of the application-library reader behind RegisterOnDemandApp:
// the input is the file. The streaming reader must give what the DOM reader
// it replaced gives (outcome, parser reports and their places, entries in
// order), and every entry what the reader's header promises of it.
#include "fuzz/FuzzHost.h"
#include "host/AppMgr.h"
#include "ondemand/CXMLTSLReader.h"
#include "tests/support/reference/CXMLTSLDomReader.h"
#include "tests/support/reference/TSLOutcome.h"
#include "tests/support/reference/VerifyOutcome.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

using tsloutcome::Row;
using verifyoutcome::Reports;

namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "on-demand reader: %s: %s\n", what, detail.c_str());
    __builtin_trap();
}

void CheckEntry(const OnDemandFunctionEntry& entry)
{
    if (entry.name.empty() || entry.name == "root")
        Broken("a function needs a tag other than root", entry.name);
    for (const std::string& alias : entry.aliases)
        for (char c : alias)
            if (c >= 'A' && c <= 'Z')
                Broken("aliases are lower-case", entry.name);
}

}  // namespace

int fuzzhost::TestFile(const std::string& path)
{
    CXMLTSLReader stream(path.c_str());
    stream.Read();
    std::vector<std::string> streamed;
    for (std::size_t i = 0; i < stream.GetEntryCount(); ++i) {
        const OnDemandFunctionEntry entry = stream.GetEntry(i);
        CheckEntry(entry);
        streamed.push_back(Row(entry));
    }

    CXMLTSLDomReader dom(path.c_str());
    // Near the memory cap the two may part: the stream counts what the
    // document would hold, the document is what it holds.
    for (const CXMLErrorHandler::CReport& report : dom.GetParserReports())
        if (report.message.find("in memory, the limit for a file") != std::string::npos)
            return 0;
    for (const CXMLErrorHandler::CReport& report : stream.GetParserReports())
        if (report.message.find("in memory, the limit for a file") != std::string::npos)
            return 0;
    if (dom.GetLoadOutcome() != stream.GetLoadOutcome())
        Broken("the outcomes differ", std::to_string(static_cast<int>(dom.GetLoadOutcome())) + " "
                                          + std::to_string(static_cast<int>(stream.GetLoadOutcome())));
    if (Reports(dom.GetParserReports()) != Reports(stream.GetParserReports()))
        Broken("the parser reports differ", path);
    if (dom.GetLoadOutcome() == CXMLBase::TLoadOutcome::Failed
        && dom.GetErrorText() != stream.GetErrorText())
        Broken("the failures differ", dom.GetErrorText() + " / " + stream.GetErrorText());
    std::vector<std::string> read;
    if (dom.GetLoadOutcome() == CXMLBase::TLoadOutcome::Loaded) {
        dom.ProcessDocument();
        for (const auto& entry : dom.GetEntries())
            read.push_back(Row(*entry));
    }
    if (read != streamed)
        Broken("the entries differ", std::to_string(read.size()) + " against "
                                         + std::to_string(streamed.size()));
    return 0;
}
