// Reading a signature file as it streams through the parser (SAX2), with the
// settings, limits and messages of every reader (CXMLStreamReader): no DOM
// is built, only the elements the element objects read, and those only until
// the function is read from them.
#pragma once

#include "signature/CXMLMFElement.h"
#include "signature/CXMLMFFunctionObject.h"
#include "signature/CXMLMFMessages.h"
#include "xml/CXMLStreamReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// One thing a check of a signature file found: where, about which element,
/// and what. Line and column are 0 where nothing has a place (a file that
/// cannot be read); element is empty for the parser's own reports.
struct CXMLMFFinding {
    std::string file;
    std::uint64_t line = 0;
    std::uint64_t column = 0;
    std::string element;
    std::string message;

    /// "FILE:LINE:COLUMN: message", or the message alone without a place.
    std::string Text() const;
};

class CXMLMFSignatureReader : public CXMLStreamReader {
public:
    explicit CXMLMFSignatureReader(const char* fileName) : CXMLStreamReader(fileName) {}

    /// Parses the file once into its elements. Parser reports go to the
    /// host as they come (SawParseErrors), a failed load to GetLoadMessages.
    void Read() { Parse(); }

    /// The elements read; incomplete after a parser report.
    const CXMLMFDocument& GetDocument() const { return m_document; }

    /// Where each element begins (the "<" of its start tag, or the "&" of
    /// the reference that brought it), columns in characters. Reads the
    /// file again, once.
    std::vector<CXMLTextPosition> LocateElements(const std::vector<const CXMLMFElement*>& elements) const;

    /// The findings of a reading: the parser's reports, placed as the parser
    /// placed them; the texts of a failed load; or the messages, each placed
    /// at its element: in file order (stable) for a whole-file reading, in
    /// the order said otherwise.
    std::vector<CXMLMFFinding> Findings(const CXMLMFMessages& messages) const;

protected:
    void StartElement(const XMLCh* tag, const xercesc::Attributes& attributes,
                      const CXMLSourceText::CMarkEnd& place) override;
    void EndElement() override;

private:
    CXMLMFDocument m_document;
    // Scratch of StartElement, kept for its capacity.
    std::string m_scratch;
    std::vector<std::size_t> m_ends;
    CXMLMFDocument::TextPairs m_pairs;
};

/// A signature file read whole: what the front end keeps of it, and what a
/// tool that checks files without Tcl calls (the parser's reports still go
/// to the host, which prints them without an interpreter).
class CXMLMFSignatureFile {
public:
    enum class TOutcome {
        Read,      ///< the function read without a problem
        Problems,  ///< the function has problems: the findings
        Refused,   ///< the parser refused the file: its reports, which went to the host
        Failed,    ///< the file could not be read at all: the load's texts
    };

    /// Reads path (UTF-8, as every reader takes it; the findings name it so)
    /// in mode. WholeFile finds every problem, and the shape types that
    /// describing would refuse.
    static std::unique_ptr<CXMLMFSignatureFile> Read(
        const std::string& path, CXMLMFMessages::TMode mode = CXMLMFMessages::TMode::WholeFile);

    TOutcome GetOutcome() const { return m_outcome; }
    bool IsSound() const { return m_outcome == TOutcome::Read; }
    /// Empty unless the outcome is Read (what was read before a problem
    /// otherwise).
    const CXMLMFFunctionObject& GetFunction() const { return m_function; }
    const std::vector<CXMLMFFinding>& GetFindings() const { return m_findings; }

    /// Which file was read, as the system tells it apart: a file at the same
    /// path with other values is another file, or the same one changed.
    struct CIdentity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::uint64_t size = 0;
        std::int64_t modifiedSeconds = 0;
        std::int64_t modifiedNanoseconds = 0;

        /// False when the path names no file the system can stat.
        static bool Of(const std::string& path, CIdentity& identity);
        bool operator==(const CIdentity& other) const;
        bool operator!=(const CIdentity& other) const { return !(*this == other); }
    };
    /// The identity of the bytes parsed (taken from the descriptor read);
    /// false when the file was never opened.
    bool GetIdentity(CIdentity& identity) const
    {
        identity = m_identity;
        return m_identified;
    }

private:
    CXMLMFSignatureFile() = default;

    CIdentity m_identity;
    bool m_identified = false;
    TOutcome m_outcome = TOutcome::Failed;
    CXMLMFFunctionObject m_function;
    std::vector<CXMLMFFinding> m_findings;
};
