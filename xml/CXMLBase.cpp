// Loading a file with safe parser settings, the element walk, and the
// message list of a reader.
#include "xml/CXMLBase.h"

#include "util/Utf8.h"
#include "xml/CElementNodeFilter.h"
#include "xml/CXMLInputFile.h"
#include "xml/CXMLParseMemory.h"
#include "xml/XMLCore.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/internal/ReaderMgr.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/DOMLSParserImpl.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <memory>
#include <unordered_map>

using namespace xercesc;

namespace {

// Xerces keeps no limit on nesting, and the walk below recurses per level:
// counting here refuses a deep file while it is read, before any of it is
// walked. startElement sees every element; acceptNode sees it again at its
// end tag.
class CDepthLimitFilter : public DOMLSParserFilter {
public:
    explicit CDepthLimitFilter(CXMLErrorHandler& handler) : m_handler(handler) {}

    FilterAction startElement(DOMElement*) override
    {
        if (++m_depth <= CXMLBase::kMaxDepth)
            return FILTER_ACCEPT;
        if (!m_interrupted) {
            m_interrupted = true;
            m_handler.ReportFatalError("element nesting exceeds the limit of "
                                       + std::to_string(CXMLBase::kMaxDepth) + " levels");
        }
        return FILTER_INTERRUPT;
    }

    FilterAction acceptNode(DOMNode* node) override
    {
        if (node != nullptr && node->getNodeType() == DOMNode::ELEMENT_NODE)
            --m_depth;
        return FILTER_ACCEPT;
    }

    DOMNodeFilter::ShowType getWhatToShow() const override { return DOMNodeFilter::SHOW_ELEMENT; }

    /// The parse ended by our interruption, already reported as a fatal error.
    bool Interrupted() const { return m_interrupted; }

private:
    CXMLErrorHandler& m_handler;
    int m_depth = 0;
    bool m_interrupted = false;
};

/// The next element after node in a pre-order walk of root's subtree, or
/// null. Elements hold the elements: the tree keeps no entity references.
const DOMNode* NextElement(const DOMNode* node, const DOMNode* root)
{
    for (const DOMNode* child = node->getFirstChild(); child != nullptr;
         child = child->getNextSibling())
        if (child->getNodeType() == DOMNode::ELEMENT_NODE)
            return child;
    for (; node != nullptr && node != root; node = node->getParentNode())
        for (const DOMNode* sibling = node->getNextSibling(); sibling != nullptr;
             sibling = sibling->getNextSibling())
            if (sibling->getNodeType() == DOMNode::ELEMENT_NODE)
                return sibling;
    return nullptr;
}

}  // namespace

/// The library's parser, which also notes where it stands as it makes each
/// element: the DOM keeps no positions. It makes the elements in document
/// order, entity content in place, so the i-th noted is the i-th element of
/// a pre-order walk. Inside an entity the scanner reports its place in the
/// file, just past the reference.
class CXMLBase::CPositionParser : public DOMLSParserImpl {
public:
    CPositionParser(MemoryManager* memory, std::vector<CElementStart>& starts)
        : DOMLSParserImpl(nullptr, memory, nullptr), m_starts(starts)
    {
    }

    void startElement(const XMLElementDecl& declaration, const unsigned int urlId,
                      const XMLCh* const prefix, const RefVectorOf<XMLAttr>& attributes,
                      const XMLSize_t count, const bool isEmpty, const bool isRoot) override
    {
        DOMLSParserImpl::startElement(declaration, urlId, prefix, attributes, count, isEmpty,
                                      isRoot);
        const ReaderMgr* readers = getScanner()->getReaderMgr();
        ReaderMgr::LastExtEntityInfo place;
        readers->getLastExtEntityInfo(place);
        CElementStart start;
        start.line = place.lineNumber;
        start.column = place.colNumber;
        start.fromEntity = readers->getCurrentEntity() != nullptr;
        m_starts.push_back(start);
    }

private:
    std::vector<CElementStart>& m_starts;
};

CXMLBase::CXMLBase(const char* fileName) : m_fileName(fileName != nullptr ? fileName : "")
{
    static_assert(sizeof(CElementStart) <= 16, "a position per element of a large file");
    m_errorHandler.SetSource(&m_source);
    Load();
}

CXMLBase::~CXMLBase()
{
    Release();
}

void CXMLBase::Release()
{
    // The document lives in the parser's pool, the pool in the counted
    // memory, and every Xerces object must be gone before the platform hold.
    m_builder.reset();
    m_memory.reset();
    m_document = nullptr;
    m_implementation = nullptr;
    m_elementStarts = std::vector<CElementStart>();
    m_source.Close();
    m_platform.Release();
}

void CXMLBase::Load()
{
    Release();
    const std::size_t before = m_messages.size();
    std::string error;
    if (m_platform.Acquire(error)) {
        Parse();
    } else {
        // Nothing of the library may be used now: no parser, no document.
        m_messages.push_back(PlatformFailureText(m_fileName, error));
    }
    m_loadFailed = m_messages.size() > before;
}

CXMLBase::TLoadOutcome CXMLBase::GetLoadOutcome() const
{
    if (m_loadFailed)
        return TLoadOutcome::Failed;
    if (SawParseErrors())
        return TLoadOutcome::Refused;
    return TLoadOutcome::Loaded;
}

void CXMLBase::Parse()
{
    std::size_t fileSize = 0;
    if (!OpenParsedFile(m_source, m_errorHandler, fileSize))
        return;

    SecurityManager security;
    security.setEntityExpansionLimit(kEntityExpansionLimit);
    CDepthLimitFilter depthLimit(m_errorHandler);
    // The parser and its document take their memory here, so a small file
    // whose entities expand to gigabytes fails the parse instead.
    m_memory = std::make_unique<CXMLParseMemory>(CXMLParseMemory::CapFor(fileSize));

    try {
        m_implementation = DOMImplementationRegistry::getDOMImplementation(kCoreFeature);
        if (m_implementation == nullptr) {
            m_messages.push_back(ParseExceptionText(m_fileName, "no DOM implementation"));
            return;
        }
        // What createLSParser makes, noting positions as well.
        m_builder.reset(new (m_memory.get()) CPositionParser(m_memory.get(), m_elementStarts));
        // The file comes from outside: nothing it names outside itself is
        // read, and entity expansion is bounded. An internal DOCTYPE stays legal.
        DOMConfiguration* config = m_builder->getDomConfig();
        config->setParameter(XMLUni::fgDOMErrorHandler,
                             static_cast<DOMErrorHandler*>(&m_errorHandler));
        config->setParameter(XMLUni::fgXercesLoadExternalDTD, false);
        config->setParameter(XMLUni::fgXercesDisableDefaultEntityResolution, true);
        config->setParameter(XMLUni::fgXercesSecurityManager, &security);
        m_builder->setFilter(&depthLimit);
        // Entity content goes straight into the tree. Kept as reference
        // nodes, it would be lost to every walk: the element filters reject
        // the reference node, and a tree walker then skips its subtree.
        config->setParameter(XMLUni::fgDOMEntities, false);
        // Namespaces play no part in these files: tags and attributes are
        // matched by their whole written name. With namespaces on, the parser
        // maps every start tag's prefix by walking the element stack, about a
        // tenth of the parse and quadratic in the nesting depth.
        config->setParameter(XMLUni::fgDOMNamespaces, false);

        m_builder->resetDocumentPool();
        const std::unique_ptr<InputSource> source = MakeParsedInput(m_source);
        Wrapper4InputSource input(source.get(), false);
        m_document = m_builder->parse(&input);
    } catch (const XMLException& e) {
        m_messages.push_back(ParseExceptionText(m_fileName, Transcode(e.getMessage())));
    } catch (const DOMException& e) {
        if (!depthLimit.Interrupted())
            m_messages.push_back(DOMExceptionText(m_fileName, e));
    } catch (const OutOfMemoryException&) {
        // The parser is left mid-parse and takes no further call: it goes
        // now, with the partial document and the memory they hold.
        m_builder.reset();
        m_document = nullptr;
        if (m_memory->WasRefused())
            m_errorHandler.ReportFatalError(m_memory->RefusalText(fileSize));
        else
            m_messages.push_back(ParseExceptionText(m_fileName, "out of memory"));
    } catch (...) {
        // Not knowing what went wrong must still not look like success.
        m_messages.push_back(ParseExceptionText(m_fileName, "unknown exception"));
    }

    // Both live on this stack: the parser must not keep pointers to them.
    if (m_builder) {
        m_builder->setFilter(nullptr);
        m_builder->getDomConfig()->setParameter(XMLUni::fgXercesSecurityManager,
                                                static_cast<const void*>(nullptr));
    }
}

void CXMLBase::ProcessDocument()
{
    if (SawParseErrors() || m_document == nullptr)
        return;
    DOMElement* root = m_document->getDocumentElement();
    if (root == nullptr)
        return;
    CElementNodeFilter filter;
    CXMLOwner<DOMTreeWalker> walker(
        m_document->createTreeWalker(root, DOMNodeFilter::SHOW_ELEMENT, &filter, true));
    WalkTree(walker.get(), &CXMLBase::ProcessNode);
}

bool CXMLBase::HasErrors() const
{
    return !m_messages.empty();
}

int CXMLBase::WalkTree(DOMTreeWalker* walker, TNodeHandler handler)
{
    const int result = (this->*handler)(walker->getCurrentNode());
    if (result == kSkipNode)
        return result;
    for (DOMNode* child = walker->firstChild(); child != nullptr; child = walker->nextSibling()) {
        WalkTree(walker, handler);
        walker->setCurrentNode(child);
    }
    return result;
}

int CXMLBase::IterateNodes(DOMNodeIterator* iterator, TNodeHandler handler)
{
    int result = 1;
    for (DOMNode* node = iterator->nextNode(); node != nullptr && result != kSkipNode;
         node = iterator->nextNode())
        result = (this->*handler)(node);
    return result;
}

int CXMLBase::ProcessNode(DOMNode*)
{
    return 1;
}

DOMNode* CXMLBase::FindAttribute(DOMNamedNodeMap* attributes, const char* name)
{
    if (attributes == nullptr || name == nullptr)
        return nullptr;
    return attributes->getNamedItem(ToUtf16(name).c_str());
}

std::string CXMLBase::Transcode(const XMLCh* text)
{
    return ToUtf8(text);
}

bool CXMLBase::AddMessage(std::list<std::string>& messages, const std::string& text1,
                          const std::string& text2, const std::string& text3,
                          const std::string& text4, const std::string& text5)
{
    messages.push_back(text1 + text2 + text3 + text4 + text5);
    return false;
}

std::vector<CXMLTextPosition> CXMLBase::LocateElements(const std::vector<const DOMNode*>& elements) const
{
    std::vector<CXMLTextPosition> positions(elements.size());
    const DOMElement* root = m_document != nullptr ? m_document->getDocumentElement() : nullptr;
    if (root == nullptr || m_elementStarts.empty())
        return positions;

    // The pre-order index of each element asked for: one walk, as far as
    // the last of them.
    constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
    std::unordered_map<const DOMNode*, std::size_t> indexOf;
    indexOf.reserve(elements.size());
    for (const DOMNode* element : elements)
        if (element != nullptr)
            indexOf.emplace(element, kNotFound);
    std::size_t left = indexOf.size();
    std::size_t index = 0;
    for (const DOMNode* node = root; node != nullptr && left > 0;
         node = NextElement(node, root), ++index) {
        const auto found = indexOf.find(node);
        if (found != indexOf.end() && found->second == kNotFound) {
            found->second = index;
            --left;
        }
    }

    std::vector<CXMLSourceText::CMarkEnd> ends;
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto found = indexOf.find(elements[i]);
        if (found == indexOf.end() || found->second >= m_elementStarts.size())
            continue;
        const CElementStart& start = m_elementStarts[found->second];
        ends.push_back({start.line, start.column,
                        start.fromEntity ? CXMLSourceText::TMark::Reference
                                         : CXMLSourceText::TMark::StartTag});
        slots.push_back(i);
    }
    const CXMLSourceText* text = m_source.GetText();
    if (text == nullptr) {
        // The bytes are gone: the parser's own places are the best known.
        for (std::size_t k = 0; k < ends.size(); ++k)
            positions[slots[k]] = {ends[k].line, ends[k].column};
        return positions;
    }
    const std::vector<CXMLTextPosition> starts = text->MarkStarts(ends);
    for (std::size_t k = 0; k < starts.size(); ++k)
        positions[slots[k]] = starts[k];
    return positions;
}
