// The floor for the verify benchmark: a bare Xerces-C DOM parse of a file,
// nothing else. Whatever verify_xml costs above this is start-up, the rules
// and the walk.
//
// usage: xerces_parse FILE [--settings default|ours|ours-nofilter]
//   default        DOMLSParser as created, parseURI(FILE)
//   ours           the settings the module's reader uses: error handler, no
//                  external DTD, no default entity resolution, a security
//                  manager, fgDOMEntities false, a depth-counting parser
//                  filter, the file opened as a LocalFileInputSource
//   ours-nofilter  the same without the filter (to price the filter alone)
// Exit status 0 when the parse gave a document without errors, else 1.
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <cstdio>
#include <cstring>
#include <string>

using namespace xercesc;

namespace {

const XMLCh kCore[] = {u'C', u'o', u'r', u'e', 0};

class CountingErrorHandler : public DOMErrorHandler {
public:
    bool handleError(const DOMError& error) override
    {
        const short severity = error.getSeverity();
        if (severity != DOMError::DOM_SEVERITY_ERROR && severity != DOMError::DOM_SEVERITY_FATAL_ERROR)
            return true;
        ++errors;
        char* text = XMLString::transcode(error.getMessage());
        std::fprintf(stderr, "xerces_parse: %s\n", text);
        XMLString::release(&text);
        return false;
    }
    int errors = 0;
};

// The same work per element as the module's filter: one count at the start
// tag, one at the end, a limit test.
class DepthFilter : public DOMLSParserFilter {
public:
    FilterAction startElement(DOMElement*) override
    {
        return ++depth <= 10000 ? FILTER_ACCEPT : FILTER_INTERRUPT;
    }
    FilterAction acceptNode(DOMNode* node) override
    {
        if (node != nullptr && node->getNodeType() == DOMNode::ELEMENT_NODE)
            --depth;
        return FILTER_ACCEPT;
    }
    DOMNodeFilter::ShowType getWhatToShow() const override { return DOMNodeFilter::SHOW_ELEMENT; }
    int depth = 0;
};

int Run(const char* file, const std::string& settings)
{
    DOMImplementation* impl = DOMImplementationRegistry::getDOMImplementation(kCore);
    DOMLSParser* parser =
        impl->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr,
                             XMLPlatformUtils::fgMemoryManager, nullptr);
    CountingErrorHandler handler;
    SecurityManager security;
    DepthFilter filter;
    DOMDocument* doc = nullptr;
    int status = 0;
    try {
        if (settings == "default") {
            // Default settings, but errors must still fail the run.
            parser->getDomConfig()->setParameter(XMLUni::fgDOMErrorHandler,
                                                 static_cast<DOMErrorHandler*>(&handler));
            doc = parser->parseURI(file);
        } else {
            DOMConfiguration* config = parser->getDomConfig();
            security.setEntityExpansionLimit(10000);
            config->setParameter(XMLUni::fgDOMErrorHandler, static_cast<DOMErrorHandler*>(&handler));
            config->setParameter(XMLUni::fgXercesLoadExternalDTD, false);
            config->setParameter(XMLUni::fgXercesDisableDefaultEntityResolution, true);
            config->setParameter(XMLUni::fgXercesSecurityManager, &security);
            config->setParameter(XMLUni::fgDOMEntities, false);
            if (settings == "ours")
                parser->setFilter(&filter);
            parser->resetDocumentPool();
            XMLCh* path = XMLString::transcode(file);
            {
                LocalFileInputSource source(path);
                Wrapper4InputSource input(&source, false);
                doc = parser->parse(&input);
            }
            XMLString::release(&path);
        }
    } catch (const XMLException& e) {
        char* text = XMLString::transcode(e.getMessage());
        std::fprintf(stderr, "xerces_parse: %s\n", text);
        XMLString::release(&text);
        status = 1;
    } catch (const DOMException& e) {
        std::fprintf(stderr, "xerces_parse: DOMException %d\n", e.code);
        status = 1;
    }
    if (doc == nullptr || handler.errors > 0)
        status = 1;
    parser->setFilter(nullptr);
    parser->release();  // frees the document with the parser's pool
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string settings = "default";
    const char* file = nullptr;
    bool bad = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--settings") == 0 && i + 1 < argc)
            settings = argv[++i];
        else if (file == nullptr)
            file = argv[i];
        else
            bad = true;
    }
    if (bad || file == nullptr
        || (settings != "default" && settings != "ours" && settings != "ours-nofilter")) {
        std::fprintf(stderr, "usage: xerces_parse FILE [--settings default|ours|ours-nofilter]\n");
        return 2;
    }
    XMLPlatformUtils::Initialize();
    const int status = Run(file, settings);
    XMLPlatformUtils::Terminate();
    return status;
}
