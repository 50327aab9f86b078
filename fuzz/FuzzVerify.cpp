// Fuzz target of the parameter-file checker behind verify_xml: the input is
// the file. Besides the sanitizers, one property is checked: the checker's
// own walk finds what the base walk finds, calling ProcessNode element by
// element (its header promises the same order and findings).
#include "fuzz/FuzzHost.h"
#include "host/AppMgr.h"
#include "verify/CXMLCmdSyntaxAnalyzer.h"
#include "xml/CElementNodeFilter.h"
#include "xml/XMLOwner.h"

#include <xercesc/dom/DOM.hpp>

#include <cstdio>
#include <list>
#include <string>

using namespace xercesc;

namespace {

/// The analyzer with its findings open to being cleared, so one parse
/// serves both walks.
class CFuzzAnalyzer : public CXMLCmdSyntaxAnalyzer {
public:
    explicit CFuzzAnalyzer(const char* fileName) : CXMLCmdSyntaxAnalyzer(fileName) {}
    void ClearMessages() { m_messages.clear(); }
};

void PrintFindings(const char* title, const std::list<std::string>& findings)
{
    std::fprintf(stderr, "%s (%zu):\n", title, findings.size());
    for (const std::string& finding : findings)
        std::fprintf(stderr, "  %s\n", finding.c_str());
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

    CFuzzAnalyzer analyzer(path.c_str());
    analyzer.ProcessDocument();
    // The text verify_xml raises its error with.
    const std::string text = analyzer.GetErrorText();
    DOMDocument* document = analyzer.GetDocument();
    if (analyzer.SawParseErrors() || document == nullptr
        || document->getDocumentElement() == nullptr)
        return 0;

    // The findings of the walk above, then those of the base walk.
    const std::list<std::string> walked = analyzer.GetMessages();
    analyzer.ClearMessages();
    CElementNodeFilter elements;
    CXMLOwner<DOMTreeWalker> walker(document->createTreeWalker(
        document->getDocumentElement(), DOMNodeFilter::SHOW_ELEMENT, &elements, true));
    analyzer.WalkTree(walker.get(), &CXMLBase::ProcessNode);
    if (analyzer.GetMessages() != walked) {
        PrintFindings("ProcessDocument found", walked);
        PrintFindings("the base walk with ProcessNode found", analyzer.GetMessages());
        __builtin_trap();
    }
    return 0;
}
