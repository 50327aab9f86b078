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
#include "verify/CXMLCmdSyntaxAnalyzer.h"
#include "xml/CElementNodeFilter.h"
#include "xml/XMLOwner.h"

#include <xercesc/dom/DOM.hpp>

#include <cstdio>
#include <list>
#include <string>
#include <vector>

using namespace xercesc;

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

std::string Place(const CXMLTextPosition& position)
{
    return std::to_string(position.line) + ":" + std::to_string(position.column);
}

/// The parser's reports as "LINE:COLUMN: text".
std::vector<std::string> Reports(const std::vector<CXMLErrorHandler::CReport>& reports)
{
    std::vector<std::string> out;
    for (const CXMLErrorHandler::CReport& report : reports)
        out.push_back(Place(report.position) + ": " + report.message);
    return out;
}

/// The DOM walk's findings as "LINE:COLUMN <tag> text".
std::vector<std::string> PlacedFindings(const CXMLCmdSyntaxAnalyzer& analyzer)
{
    const auto& runs = analyzer.GetSubjects();
    std::vector<const DOMNode*> elements;
    for (const auto& run : runs)
        elements.push_back(run.element);
    const std::vector<CXMLTextPosition> places = analyzer.LocateElements(elements);
    std::vector<std::string> out;
    std::size_t run = 0;
    std::string about = "- ";
    for (std::size_t i = 0; i < analyzer.GetFindingCount(); ++i) {
        while (run < runs.size() && runs[run].first == i) {
            const DOMNode* element = runs[run].element;
            about = element != nullptr
                        ? Place(places[run]) + " <" + CXMLBase::Transcode(element->getNodeName()) + "> "
                        : "- ";
            ++run;
        }
        out.push_back(about + std::string(analyzer.GetFinding(i)));
    }
    return out;
}

/// The streaming checker's findings in the same form.
std::vector<std::string> PlacedFindings(const CXMLCmdStreamChecker& checker)
{
    const std::vector<CXMLTextPosition> places = checker.LocateSubjects();
    std::vector<std::string> out;
    checker.ForEachFinding([&](std::string_view text, std::size_t subject) {
        out.push_back((subject != CXMLCmdStreamChecker::kNoSubject
                           ? Place(places[subject]) + " <" + checker.GetSubjects()[subject].tag + "> "
                           : std::string("- "))
                      + std::string(text));
    });
    return out;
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
