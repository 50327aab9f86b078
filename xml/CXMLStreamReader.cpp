// A file streamed through the SAX2 parser with the settings, limits and
// messages of CXMLBase.
#include "xml/CXMLStreamReader.h"

#include "util/Utf8.h"
#include "xml/CXMLInputFile.h"
#include "xml/CXMLParseMemory.h"
#include "xml/XMLCore.h"
#include "xml/XMLOwner.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/validators/DTD/DTDElementDecl.hpp>
#include <xercesc/internal/ReaderMgr.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <memory>

using namespace xercesc;

namespace {

/// Thrown by the handler to end the parse: what ended it is reported.
struct CStopParse {};

/// The library's SAX2 reader, refusing also what the document of CXMLBase
/// refuses while it is built from the prolog: the DOM takes the declared
/// version as the document's own and throws for any it does not know, and
/// makes a document type node whose name must be a qualified name. A
/// document of our own is asked the same, in the same order, and throws
/// the same exceptions.
class CDeclarationReader : public SAX2XMLReaderImpl {
public:
    explicit CDeclarationReader(MemoryManager* memory) : SAX2XMLReaderImpl(memory) {}

    /// Before each parse: where empty tags are told, and a fresh probe.
    void Begin(bool& emptyTag)
    {
        m_emptyTag = &emptyTag;
        m_probe.reset();
    }

    // The scanner knows what SAX leaves out: whether a tag was empty.
    void startElement(const XMLElementDecl& declaration, const unsigned int uriId,
                      const XMLCh* const prefix, const RefVectorOf<XMLAttr>& attributes,
                      const XMLSize_t count, const bool isEmpty, const bool isRoot) override
    {
        *m_emptyTag = isEmpty;
        SAX2XMLReaderImpl::startElement(declaration, uriId, prefix, attributes, count, isEmpty,
                                        isRoot);
    }

    void XMLDecl(const XMLCh* const version, const XMLCh* const encoding,
                 const XMLCh* const standalone, const XMLCh* const actualEncoding) override
    {
        // 1.0 is the document's version already.
        if (version != nullptr && !XMLString::equals(version, XMLUni::fgVersion1_0))
            if (DOMDocument* probe = Probe())
                probe->setXmlVersion(version);
        SAX2XMLReaderImpl::XMLDecl(version, encoding, standalone, actualEncoding);
    }

    void doctypeDecl(const DTDElementDecl& declaration, const XMLCh* const publicId,
                     const XMLCh* const systemId, const bool hasInternalSubset,
                     const bool hasExternalSubset) override
    {
        if (DOMDocument* probe = Probe())
            probe->createDocumentType(declaration.getFullName(), publicId, systemId);
        SAX2XMLReaderImpl::doctypeDecl(declaration, publicId, systemId, hasInternalSubset,
                                       hasExternalSubset);
    }

private:
    DOMDocument* Probe()
    {
        if (!m_probe) {
            DOMImplementation* dom = DOMImplementationRegistry::getDOMImplementation(kCoreFeature);
            if (dom != nullptr)
                m_probe.reset(dom->createDocument());
        }
        return m_probe.get();
    }

    CXMLOwner<DOMDocument> m_probe;
    bool* m_emptyTag = nullptr;
};

/// The settings of every parse: nothing a file names outside itself is
/// read, and entity expansion is bounded. An internal DOCTYPE stays legal.
/// Namespaces play no part in these files: tags and attributes are matched
/// by their whole written name.
void Configure(CDeclarationReader& reader, SecurityManager& security)
{
    reader.setFeature(XMLUni::fgSAX2CoreNameSpaces, false);
    reader.setFeature(XMLUni::fgSAX2CoreValidation, false);
    reader.setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    reader.setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    security.setEntityExpansionLimit(CXMLBase::kEntityExpansionLimit);
    reader.setProperty(XMLUni::fgXercesSecurityManager, &security);
}

}  // namespace

struct CXMLStreamParser::CParts {
    // First, so that it goes last; the reader goes first, then its memory.
    CXMLPlatformGuard platform;
    CXMLParseMemory memory{0};
    SecurityManager security;
    std::unique_ptr<CDeclarationReader> reader;
};

/// The parser's content and error handler: counts depth and memory, and
/// hands start and end tags to the reader.
class CXMLStreamReader::CHandler : public DefaultHandler {
public:
    CHandler(CXMLStreamReader& owner, CXMLParseMemory& memory, std::size_t fileSize)
        : m_owner(owner), m_memory(memory), m_fileSize(fileSize)
    {
    }

    void setDocumentLocator(const Locator* const locator) override
    {
        m_locator = locator;
        // The parser's locator is its reader manager, which also knows
        // whether an entity is being read: as CXMLBase notes it.
        m_readers = dynamic_cast<const ReaderMgr*>(locator);
    }

    void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                      const Attributes& attributes) override
    {
        // Xerces keeps no limit on nesting; the readers' own walks and
        // structures grow with it.
        if (++m_depth > CXMLBase::kMaxDepth) {
            m_owner.m_errorHandler.ReportFatalError("element nesting exceeds the limit of "
                                                    + std::to_string(CXMLBase::kMaxDepth)
                                                    + " levels");
            throw CStopParse();
        }
        std::size_t bytes = kNodeBytes + 2 * XMLString::stringLen(qname);
        const XMLSize_t count = attributes.getLength();
        for (XMLSize_t i = 0; i < count; ++i)
            bytes += kNodeBytes
                     + 2 * (XMLString::stringLen(attributes.getQName(i))
                            + XMLString::stringLen(attributes.getValue(i)));
        Charge(bytes);

        CXMLSourceText::CMarkEnd place;
        if (m_readers != nullptr) {
            ReaderMgr::LastExtEntityInfo info;
            m_readers->getLastExtEntityInfo(info);
            place.line = info.lineNumber;
            place.column = info.colNumber;
            if (m_readers->getCurrentEntity() != nullptr)
                place.mark = CXMLSourceText::TMark::Reference;
        } else if (m_locator != nullptr) {
            place.line = m_locator->getLineNumber();
            place.column = m_locator->getColumnNumber();
        }
        m_owner.StartElement(qname, attributes, place);
    }

    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override
    {
        --m_depth;
        m_owner.EndElement();
    }

    void characters(const XMLCh* const text, const XMLSize_t length) override
    {
        Charge(2 * length);
        m_owner.Characters(text, length);
    }

    void ignorableWhitespace(const XMLCh* const text, const XMLSize_t length) override
    {
        characters(text, length);
    }

    void comment(const XMLCh* const text, const XMLSize_t length) override
    {
        Charge(kNodeBytes + 2 * length);
        m_owner.Comment(text, length);
    }

    void processingInstruction(const XMLCh* const target, const XMLCh* const data) override
    {
        Charge(kNodeBytes + 2 * (XMLString::stringLen(target) + XMLString::stringLen(data)));
        m_owner.ProcessingInstruction(data);
    }

    void startCDATA() override
    {
        Charge(kNodeBytes);
        m_owner.StartCDATA();
    }

    void endCDATA() override { m_owner.EndCDATA(); }

    void warning(const SAXParseException& e) override { Receive(e); }
    void error(const SAXParseException& e) override
    {
        Receive(e);
        // As for the DOM reader: an error ends the parse, only a warning
        // lets it go on.
        throw CStopParse();
    }
    void fatalError(const SAXParseException& e) override
    {
        Receive(e);
        throw CStopParse();
    }

private:
    // What the document would have held for a node beyond its texts.
    static constexpr std::size_t kNodeBytes = 64;

    /// Counts what the document of CXMLBase would hold against the memory
    /// a file may take: no document is built, but a small file whose
    /// entities expand far is refused as there, before it is read through.
    void Charge(std::size_t bytes)
    {
        m_charged += bytes;
        const std::size_t left = m_memory.GetCap() - m_memory.GetUsed();
        if (m_charged <= left)
            return;
        m_owner.m_errorHandler.ReportFatalError(m_memory.RefusalText(m_fileSize));
        throw CStopParse();
    }

    void Receive(const SAXParseException& e)
    {
        m_owner.m_errorHandler.Receive(ToUtf8(e.getMessage()), e.getLineNumber(),
                                       e.getColumnNumber());
    }

    CXMLStreamReader& m_owner;
    CXMLParseMemory& m_memory;
    const std::size_t m_fileSize;
    const Locator* m_locator = nullptr;
    const ReaderMgr* m_readers = nullptr;
    int m_depth = 0;
    std::size_t m_charged = 0;
};

CXMLStreamReader::CXMLStreamReader(const char* fileName)
    : m_source(fileName != nullptr ? fileName : "")
{
    m_errorHandler.SetSource(&m_source);
}

CXMLStreamReader::~CXMLStreamReader() = default;

void CXMLStreamReader::StopParse()
{
    throw CStopParse();
}

CXMLStreamReader::TLoadOutcome CXMLStreamReader::GetLoadOutcome() const
{
    if (!m_loadMessages.empty())
        return TLoadOutcome::Failed;
    if (SawParseErrors())
        return TLoadOutcome::Refused;
    return TLoadOutcome::Loaded;
}

std::vector<CXMLTextPosition> CXMLStreamReader::LocateMarks(
    const std::vector<CXMLSourceText::CMarkEnd>& ends) const
{
    if (ends.empty())
        return {};  // no reason to read the file again
    const CXMLSourceText* text = m_source.GetText();
    if (text != nullptr)
        return text->MarkStarts(ends);
    std::vector<CXMLTextPosition> positions;
    positions.reserve(ends.size());
    for (const CXMLSourceText::CMarkEnd& end : ends)
        positions.push_back({end.line, end.column});
    return positions;
}

void CXMLStreamReader::Parse()
{
    if (m_parsed)
        return;
    m_parsed = true;
    const std::string& fileName = GetFileName();
    std::string error;
    // A kept parser holds the platform, and outlives the reader: no hold of
    // its own, whose lock every thread's every file would wait for.
    const bool held = m_parser != nullptr && m_parser->m_parts->platform.IsHeld();
    if (!held && !m_platform.Acquire(error)) {
        // Nothing of the library may be used now.
        m_loadMessages.push_back(PlatformFailureText(fileName, error));
        return;
    }
    std::size_t fileSize = 0;
    if (!OpenParsedFile(m_source, m_errorHandler, fileSize))
        return;
    Opened(fileSize);

    // The parser takes its memory here, so a small file whose entities
    // expand to gigabytes fails the parse instead; it goes before the memory.
    const std::size_t cap = CXMLParseMemory::CapFor(fileSize);
    std::unique_ptr<CXMLParseMemory> ownMemory;
    SecurityManager ownSecurity;
    std::unique_ptr<CDeclarationReader> ownReader;
    CXMLStreamParser::CParts* kept = m_parser != nullptr ? m_parser->m_parts.get() : nullptr;
    if (kept != nullptr)
        kept->memory.Recap(cap);
    else
        ownMemory = std::make_unique<CXMLParseMemory>(cap);
    CXMLParseMemory& memory = kept != nullptr ? kept->memory : *ownMemory;
    std::unique_ptr<CDeclarationReader>& reader = kept != nullptr ? kept->reader : ownReader;
    CHandler handler(*this, memory, fileSize);
    bool clean = false;
    try {
        if (!reader) {
            reader.reset(new (&memory) CDeclarationReader(&memory));
            Configure(*reader, kept != nullptr ? kept->security : ownSecurity);
        }
        reader->Begin(m_emptyTag);
        reader->setContentHandler(&handler);
        reader->setErrorHandler(&handler);
        // Only with a lexical handler does the reader hear of the DOCTYPE.
        reader->setLexicalHandler(&handler);
        const std::unique_ptr<InputSource> input = MakeParsedInput(m_source);
        reader->parse(*input);
        clean = true;
    } catch (const CStopParse&) {
        // Reported where it was decided.
    } catch (const XMLException& e) {
        m_loadMessages.push_back(ParseExceptionText(fileName, ToUtf8(e.getMessage())));
    } catch (const DOMException& e) {
        m_loadMessages.push_back(DOMExceptionText(fileName, e));
    } catch (const OutOfMemoryException&) {
        // The parser is left mid-parse and takes no further call.
        if (memory.WasRefused())
            m_errorHandler.ReportFatalError(memory.RefusalText(fileSize));
        else
            m_loadMessages.push_back(ParseExceptionText(fileName, "out of memory"));
    } catch (...) {
        // Not knowing what went wrong must still not look like success.
        m_loadMessages.push_back(ParseExceptionText(fileName, "unknown exception"));
    }
    // A kept parser forgets this parse's handlers; one that a parse left
    // part way goes, and the next file makes a new one.
    if (kept != nullptr && clean) {
        reader->setContentHandler(nullptr);
        reader->setErrorHandler(nullptr);
        reader->setLexicalHandler(nullptr);
    } else {
        reader.reset();
    }
}

// ------------------------------------------------------------------ a kept parser

CXMLStreamParser::CXMLStreamParser() : m_parts(std::make_unique<CParts>())
{
    std::string error;
    // A platform that will not start is said by the first reader's Parse.
    m_parts->platform.Acquire(error);
}

CXMLStreamParser::~CXMLStreamParser() = default;
