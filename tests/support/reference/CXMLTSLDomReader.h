// The application-library reader as it was, walking a DOM of the file: kept
// to test the streaming reader (ondemand/CXMLTSLReader) against.
#pragma once

#include "ondemand/OnDemandFunctionEntry.h"
#include "xml/CXMLBase.h"

#include <list>
#include <memory>
#include <string>

/// A function is any element other than "root" that carries "prettyName",
/// "dll" and "xmlfile"; the texts of its child elements are its aliases.
/// An element without the three attributes hides its whole subtree.
class CXMLTSLDomReader : public CXMLBase {
public:
    typedef std::list<std::unique_ptr<OnDemandFunctionEntry>> TEntryList;

    /// The attributes a function element must carry, in the order they are read.
    static const char* const kFunctionAttributes[3];

    /// Parses path (UTF-8); no entry exists before ProcessDocument.
    explicit CXMLTSLDomReader(const char* path);
    ~CXMLTSLDomReader() override;

    /// The functions in document order, owned by the reader.
    const TEntryList& GetEntries() const { return m_entries; }

    void AddEntry(const std::string& name, const std::string& prettyName, const std::string& dll,
                  const std::string& xmlfile, const std::list<std::string>& aliases);

    int ProcessNode(xercesc::DOMNode* node) override;

private:
    TEntryList m_entries;
};
