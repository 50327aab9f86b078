// The base of every XML reader: loads one file safely into a DOM, walks its
// elements with a per-element hook, and collects messages about the file.
#pragma once

#include "xml/CXMLErrorHandler.h"
#include "xml/CXMLMessageList.h"
#include "xml/CXMLPlatformGuard.h"
#include "xml/CXMLSourceText.h"
#include "xml/XMLOwner.h"

#include <xercesc/util/XercesDefs.hpp>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMImplementation;
class DOMLSParser;
class DOMNamedNodeMap;
class DOMNode;
class DOMNodeIterator;
class DOMTreeWalker;
XERCES_CPP_NAMESPACE_END

class CXMLParseMemory;

class CXMLBase {
    // First, so that it goes last: after the parser and its document.
    CXMLPlatformGuard m_platform;

public:
    /// A node handler: 2 means do not descend into this node (WalkTree) or
    /// stop (IterateNodes); any other result goes on.
    typedef int (CXMLBase::*TNodeHandler)(xercesc::DOMNode*);
    static constexpr int kSkipNode = 2;

    /// Elements nested deeper than this make the parse fail.
    static constexpr int kMaxDepth = 10000;
    /// Entity expansions allowed in one document.
#ifdef XMLAPP_FUZZ_LIMITS
    // The fuzz build's: its worst input then costs milliseconds, not a second.
    static constexpr unsigned kEntityExpansionLimit = 400;
#else
    static constexpr unsigned kEntityExpansionLimit = 10000;
#endif

    /// Loads fileName, a UTF-8 path of a local file. Whatever happens, the
    /// object is usable afterwards: parser errors have gone to the host
    /// (SawParseErrors), exceptions are in the message list (HasErrors).
    explicit CXMLBase(const char* fileName);
    CXMLBase(const CXMLBase&) = delete;
    CXMLBase& operator=(const CXMLBase&) = delete;
    virtual ~CXMLBase();

    /// Walks the elements in document order, each before its children,
    /// calling ProcessNode; does nothing after any parser report or without
    /// a document.
    virtual void ProcessDocument();
    virtual bool HasErrors() const;
    /// Pre-order walk of the subtree at the walker's current node. Returns
    /// the handler's result for that node; a child's result never stops its
    /// siblings.
    virtual int WalkTree(xercesc::DOMTreeWalker* walker, TNodeHandler handler);
    /// Applies handler to each node until one answers 2. Returns the last
    /// result, 1 when the iterator yields nothing.
    virtual int IterateNodes(xercesc::DOMNodeIterator* iterator, TNodeHandler handler);
    virtual int ProcessNode(xercesc::DOMNode* node);

    /// How loading the file ended: the one thing a caller tests before it
    /// goes on with the document.
    enum class TLoadOutcome {
        Loaded,   ///< a document, and the parser reported nothing
        Refused,  ///< the parser reported the file; its messages went to the host
        Failed,   ///< the library failed (an exception); its text is in the message list
    };
    TLoadOutcome GetLoadOutcome() const;

    /// True when the parser reported anything, warnings included.
    bool SawParseErrors() const { return m_errorHandler.SawErrors(); }
    /// Owned by the parser: valid while this object lives. May be a partial
    /// document after a parser error, so test SawParseErrors first.
    xercesc::DOMDocument* GetDocument() const { return m_document; }
    /// Every message preceded by "\n\t\t", all joined; "" when there is none.
    const std::string& GetErrorText() const { return m_messages.Joined(); }
    /// The file's name as the reader was given it.
    const std::string& GetFileName() const { return m_fileName; }
    /// What the parser (and the load's own checks) reported, in order; each
    /// went to the host as it came.
    const std::vector<CXMLErrorHandler::CReport>& GetParserReports() const
    {
        return m_errorHandler.GetReports();
    }

    /// Where each of the document's elements begins in the file: the "<" of
    /// its start tag, or the "&" of the reference that brought it in from
    /// an entity; columns in characters. Unknown for anything else. Reads
    /// the file again, so it is for reporting, once.
    std::vector<CXMLTextPosition> LocateElements(const std::vector<const xercesc::DOMNode*>& elements) const;

    /// The attribute named name (UTF-8) in attributes, or null; null for a
    /// null map or name.
    static xercesc::DOMNode* FindAttribute(xercesc::DOMNamedNodeMap* attributes, const char* name);
    /// The UTF-8 form of a DOM text; null gives "".
    static std::string Transcode(const XMLCh* text);
    /// Appends one message made of the five texts in order; returns false so
    /// that a check can record a finding and fail in one statement.
    static bool AddMessage(std::list<std::string>& messages, const std::string& text1,
                           const std::string& text2 = std::string(),
                           const std::string& text3 = std::string(),
                           const std::string& text4 = std::string(),
                           const std::string& text5 = std::string());

protected:
    /// Initialises the parser platform and parses the file; a second call
    /// first gives back everything the first one took.
    void Load();

    CXMLMessageList m_messages;

private:
    /// Where the parser stood as it made an element: just past its start
    /// tag, or past the entity reference it came from.
    struct CElementStart {
        std::uint64_t line;
        std::uint64_t column : 63;
        std::uint64_t fromEntity : 1;
    };
    class CPositionParser;

    void Release();
    void Parse();

    CXMLErrorHandler m_errorHandler;
    // Outlives the parser and its document, which take their memory from it.
    std::unique_ptr<CXMLParseMemory> m_memory;
    xercesc::DOMImplementation* m_implementation = nullptr;  // not owned
    xercesc::DOMDocument* m_document = nullptr;              // owned by m_builder
    CXMLOwner<xercesc::DOMLSParser> m_builder;
    std::string m_fileName;
    CXMLSourceFile m_source{m_fileName};  // holds the descriptor the parse read
    // One per element, in the order the parser made them: pre-order.
    std::vector<CElementStart> m_elementStarts;
    bool m_loadFailed = false;  // the last Load recorded a message
};
