// One report: its DOM document, the indexes of its sections and tables, and
// its resource tallies.
#pragma once

#include "host/AppStatus.h"
#include "report/COrderedStringMap.h"
#include "report/EntityTally.h"
#include "report/CXMLReportTable.h"
#include "xml/XMLOwner.h"

#include <map>
#include <memory>
#include <string>
#include <vector>
#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

class CXMLReport {
public:
    /// Takes over the document; its document element is the report's root.
    /// The name is the one the store keeps the report under, for messages.
    CXMLReport(std::string name, CXMLOwner<xercesc::DOMDocument> document);
    ~CXMLReport();
    CXMLReport(const CXMLReport&) = delete;
    CXMLReport& operator=(const CXMLReport&) = delete;

    // Each gives 1, or 2 after one message for a missing section or table, a
    // refused row, or a name the DOM refuses. A failed call changes nothing.
    TAppStatus AddSection(const std::string& section);
    TAppStatus AddTable(const std::string& section, const std::string& table);
    TAppStatus AddDataItems(const std::string& section, const std::vector<std::string>& keys,
                            const std::vector<std::string>& values);
    TAppStatus AddRow(const std::string& table, const std::string& rowName,
                      const std::vector<std::string>& keys, const std::vector<std::string>& values);
    TAppStatus AddRootAttribute(const std::string& name, const std::string& value);

    /// The first existing table named here becomes the tally table for good.
    void SetTallyTable(const std::string& table);
    /// Adds count to the entity's column for resource; 2, after one message
    /// listing the accepted texts, for a resource that is not recognised
    /// (the report still counts as tallied).
    TAppStatus Increment(const std::string& entity, const std::string& resource, int count);

    /// Appends the run information (resource rows, time stamp) and writes the
    /// document to path. On failure: one message with the path and the
    /// reason, status 2, and the document as it was before the call. The
    /// time stamp is a script that may delete this report from its store:
    /// a caller that runs scripts holds the report (CXMLReportStore::Hold).
    TAppStatus Write(const std::string& path);

    const std::string& GetName() const { return m_name; }
    xercesc::DOMDocument* GetDocument() const { return m_document.get(); }
    xercesc::DOMElement* GetRootElement() const { return m_rootElement; }
    CXMLReportTable* FindTable(const std::string& table) const;
    xercesc::DOMElement* FindSection(const std::string& section) const;
    const CXMLReportTable* GetTallyTable() const { return m_tallyTable; }
    bool IsTallied() const { return m_tallied; }
    const std::map<std::string, EntityTally>& GetTallies() const { return m_tallies; }

private:
    /// A row appended at write time, remembered so a failed write can take it back.
    struct AddedRow {
        CXMLReportTable* table;
        CXMLReportTable::State before;
        xercesc::DOMElement* row;
    };
    void AppendRow(CXMLReportTable* table, const std::string& rowName,
                   const std::vector<std::string>& keys, const std::vector<std::string>& values,
                   std::vector<AddedRow>& added, std::vector<std::string>& refusals);
    void AppendResourceRows(std::vector<AddedRow>& added, std::vector<std::string>& refusals);
    static void TakeBack(std::vector<AddedRow>& added);
    void SendMissing(const char* what, const std::string& name) const;

    std::string m_name;
    std::map<std::string, CXMLReportTable*> m_tables;
    std::map<std::string, xercesc::DOMElement*> m_sections;  // elements belong to the document
    std::map<std::string, EntityTally> m_tallies;
    CXMLOwner<xercesc::DOMDocument> m_document;
    xercesc::DOMElement* m_rootElement;
    CXMLReportTable* m_tallyTable = nullptr;
    COrderedStringMap m_resourceNames;
    bool m_tallied = false;
    // Every table the report created, also one whose name a newer table took.
    std::vector<std::unique_ptr<CXMLReportTable>> m_ownedTables;
};
