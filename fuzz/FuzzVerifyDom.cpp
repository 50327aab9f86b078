// Fuzz target comparing the parameter-file checker behind verify_xml with
// the DOM walk over the same rules: the input is the file, checked by both.
// Besides the sanitizers, two properties are checked: the streaming checker
// gives the same verdict, the same parser reports and the same findings, in
// order, about the same elements at the same places; and the DOM checker's
// own walk finds what the base walk finds calling ProcessNode element by
// element (its header promises the same order and findings). Two parses
// and three walks an input: fuzz_verify is the fast one.
#include "fuzz/FuzzHost.h"
#include "host/AppMgr.h"
#include "verify/CXMLCmdStreamChecker.h"
#include "tests/support/reference/CXMLCmdSyntaxAnalyzer.h"
#include "tests/support/reference/VerifyOutcome.h"
#include "xml/CElementNodeFilter.h"
#include "xml/XMLOwner.h"

#include <xercesc/dom/DOM.hpp>

#include <cstdio>
#include <list>
#include <string>
#include <vector>

using namespace xercesc;
using verifyoutcome::PlacedFindings;
using verifyoutcome::Reports;

namespace {

/// The analyzer with its findings open to being cleared, so one parse
/// serves both walks.
class CFuzzAnalyzer : public CXMLCmdSyntaxAnalyzer {
public:
    explicit CFuzzAnalyzer(const char* fileName) : CXMLCmdSyntaxAnalyzer(fileName) {}
    void ClearMessages() { ClearFindings(); }
};

template <class Texts> void PrintFindings(const char* title, const Texts& findings)
{
    std::fprintf(stderr, "%s (%zu):\n", title, findings.size());
    for (const std::string& finding : findings)
        std::fprintf(stderr, "  %s\n", finding.c_str());
}

}  // namespace

int fuzzhost::TestFile(const std::string& path)
{
    // As verify_xml checks it.
    CXMLCmdStreamChecker checker(path.c_str());
    checker.Check();
    std::string scratch;
    const std::string text = checker.GetErrorText(scratch);

    CFuzzAnalyzer analyzer(path.c_str());
    if (analyzer.GetLoadOutcome() == CXMLBase::TLoadOutcome::Loaded)
        analyzer.ProcessDocument();
    const std::vector<std::string> streamed = PlacedFindings(checker);
    const std::vector<std::string> walked = PlacedFindings(analyzer);
    const std::vector<std::string> streamReports = Reports(checker.GetParserReports());
    const std::vector<std::string> domReports = Reports(analyzer.GetParserReports());
    // The DOM reader counts the memory of its document, the streaming one
    // what that document would hold: near the cap one may refuse a file
    // the other reads.
    const auto byMemory = [](const std::vector<std::string>& reports) {
        for (const std::string& report : reports)
            if (report.find("the document expands to more than") != std::string::npos)
                return true;
        return false;
    };
    if (byMemory(streamReports) || byMemory(domReports))
        return 0;
    if (checker.GetLoadOutcome() != analyzer.GetLoadOutcome() || streamReports != domReports
        || streamed != walked || text != analyzer.GetErrorText()) {
        std::fprintf(stderr, "outcome: streamed %d, DOM %d\n",
                     static_cast<int>(checker.GetLoadOutcome()),
                     static_cast<int>(analyzer.GetLoadOutcome()));
        PrintFindings("the streaming checker's parser reports", streamReports);
        PrintFindings("the DOM reader's parser reports", domReports);
        PrintFindings("the streaming checker found", streamed);
        PrintFindings("the DOM walk found", walked);
        __builtin_trap();
    }

    DOMDocument* document = analyzer.GetDocument();
    if (analyzer.SawParseErrors() || document == nullptr
        || document->getDocumentElement() == nullptr)
        return 0;
    // The findings of the walk above, then those of the base walk.
    const std::list<std::string> own = analyzer.GetMessages();
    analyzer.ClearMessages();
    CElementNodeFilter elements;
    CXMLOwner<DOMTreeWalker> walker(document->createTreeWalker(
        document->getDocumentElement(), DOMNodeFilter::SHOW_ELEMENT, &elements, true));
    analyzer.WalkTree(walker.get(), &CXMLBase::ProcessNode);
    analyzer.FinishFindings();
    if (analyzer.GetMessages() != own) {
        PrintFindings("ProcessDocument found", own);
        PrintFindings("the base walk with ProcessNode found", analyzer.GetMessages());
        __builtin_trap();
    }
    return 0;
}
