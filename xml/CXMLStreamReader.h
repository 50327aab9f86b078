// The base of readers that check a file while it streams through the parser
// (SAX2) and keep of it only what they need: no document is built. The file
// is opened, parsed and refused as CXMLBase does it, with the same settings,
// limits and messages.
#pragma once

#include "xml/CXMLBase.h"
#include "xml/CXMLErrorHandler.h"
#include "xml/CXMLMessageList.h"
#include "xml/CXMLPlatformGuard.h"
#include "xml/CXMLSourceText.h"

#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <string>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class Attributes;
XERCES_CPP_NAMESPACE_END

/// A parser kept from one file to the next: a program that checks many files
/// on a thread (appmgr-check) hands each of that thread's readers the same
/// one, for making and ending the library's parser costs about what parsing
/// a small file does. Every file is still parsed with the same settings and
/// limits, its memory counted afresh. Holds the XML platform while it lives;
/// one thread's at a time.
class CXMLStreamParser {
public:
    CXMLStreamParser();
    ~CXMLStreamParser();
    CXMLStreamParser(const CXMLStreamParser&) = delete;
    CXMLStreamParser& operator=(const CXMLStreamParser&) = delete;

private:
    friend class CXMLStreamReader;
    struct CParts;
    std::unique_ptr<CParts> m_parts;
};

class CXMLStreamReader {
    // First, so that it goes last: after everything of the library.
    CXMLPlatformGuard m_platform;

public:
    using TLoadOutcome = CXMLBase::TLoadOutcome;

    /// Nothing is read until Parse: the hooks of a subclass are not there
    /// while the base is built.
    explicit CXMLStreamReader(const char* fileName);
    CXMLStreamReader(const CXMLStreamReader&) = delete;
    CXMLStreamReader& operator=(const CXMLStreamReader&) = delete;
    virtual ~CXMLStreamReader();

    /// Parses the file once, calling the hooks element by element. Parser
    /// reports go to the host as they come (SawParseErrors); an exception
    /// out of the library goes to the load messages (Failed).
    void Parse();
    /// Parse with parser, which must outlive this reader (its hold on the
    /// platform is then the reader's), instead of a parser of its own; null
    /// goes back to that. Set before Parse.
    void UseParser(CXMLStreamParser* parser) { m_parser = parser; }
    /// Parse the file through fd, which the caller opened read-only and
    /// without blocking and which the reader now owns, instead of opening
    /// it by name: a caller that looked into the file first opens it once.
    void AdoptFile(int fd) { m_source.Adopt(fd); }
    /// The same with the whole of a regular file, read from fd already: the
    /// parse reads the bytes.
    void AdoptFile(int fd, std::string bytes) { m_source.Adopt(fd, std::move(bytes)); }

    TLoadOutcome GetLoadOutcome() const;
    /// True when the parser reported anything, warnings included, or one of
    /// the limits stopped it.
    bool SawParseErrors() const { return m_errorHandler.SawErrors(); }
    const std::vector<CXMLErrorHandler::CReport>& GetParserReports() const
    {
        return m_errorHandler.GetReports();
    }
    /// What a load that failed said: the texts CXMLBase puts in its list.
    const CXMLMessageList& GetLoadMessages() const { return m_loadMessages; }
    const std::string& GetFileName() const { return m_source.GetName(); }
    /// The descriptor the parse read, kept open after it; -1 when the file
    /// was never opened. Lets a caller tell later whether the file it read
    /// is still the one at its path.
    int GetDescriptor() const { return m_source.GetDescriptor(); }

    /// For each end, where its mark begins in the file parsed (the "<" of
    /// the start tag, the "&" of the reference), columns in characters;
    /// reads the file again, once. The parser's own places when the bytes
    /// cannot be read.
    std::vector<CXMLTextPosition> LocateMarks(const std::vector<CXMLSourceText::CMarkEnd>& ends) const;

protected:
    /// The file is open and about to be parsed; fileSize is its size, for a
    /// reader that keeps texts of it to make room for.
    virtual void Opened(std::size_t /*fileSize*/) {}
    /// An element's start tag. The tag and the attributes are the parser's,
    /// valid during the call; place is where the parser stands: just past
    /// the start tag, or past the reference of the entity the element came
    /// from.
    virtual void StartElement(const XMLCh* tag, const xercesc::Attributes& attributes,
                              const CXMLSourceText::CMarkEnd& place) = 0;
    /// The end of the element last begun and not yet ended.
    virtual void EndElement() = 0;
    /// Character data inside the element last begun, in pieces as the
    /// parser hands them on; valid during the call. Ignored unless a
    /// reader wants the texts.
    virtual void Characters(const XMLCh* /*text*/, std::size_t /*length*/) {}
    /// The other nodes the document would hold, for a reader that wants
    /// them: a comment's text, a processing instruction's data (both valid
    /// during the call), and the bounds of a CDATA section, whose text comes
    /// as Characters between them. White space the parser calls ignorable
    /// (element content a DTD declares) comes as Characters: the document
    /// keeps it as text.
    virtual void Comment(const XMLCh* /*text*/, std::size_t /*length*/) {}
    virtual void ProcessingInstruction(const XMLCh* /*data*/) {}
    virtual void StartCDATA() {}
    virtual void EndCDATA() {}
    /// During StartElement: whether the element was written as an empty
    /// element tag (<a/>), which the SAX interface does not tell from <a></a>.
    bool IsEmptyTag() const { return m_emptyTag; }
    /// From a hook: ends the parse at once. What ended it is the reader's
    /// to report; the outcome stays Loaded unless the parser said more.
    [[noreturn]] static void StopParse();

private:
    class CHandler;

    CXMLErrorHandler m_errorHandler;
    CXMLSourceFile m_source;
    CXMLMessageList m_loadMessages;
    CXMLStreamParser* m_parser = nullptr;  // not owned
    bool m_parsed = false;
    bool m_emptyTag = false;
};
