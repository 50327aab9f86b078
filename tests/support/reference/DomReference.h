// The reference the report tests hold the report manager to: the same
// report built as a Xerces DOM document and written by the library's
// DOMLSSerializer with pretty-printing, as the module once did it. It keeps
// the module's statuses and messages, and shares what holds no DOM (the
// tallies, the messages' texts, the checked file).
#pragma once

#include "host/AppStatus.h"
#include "report/ReportLedger.h"

#include <map>
#include <memory>
#include <string>
#include <vector>
#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace domreference {

class CDomReportTable {
public:
    explicit CDomReportTable(xercesc::DOMElement* element) : m_element(element) {}
    CDomReportTable(const CDomReportTable&) = delete;
    CDomReportTable& operator=(const CDomReportTable&) = delete;

    /// As CXMLReportTable::AddRow; the new row is handed back through added.
    TAppStatus AddRow(const std::string& rowName, const std::vector<std::string>& keys,
                      const std::vector<std::string>& values,
                      xercesc::DOMElement** added = nullptr, std::string* refusal = nullptr);

    xercesc::DOMElement* GetElement() const { return m_element; }
    int GetColumnCount() const { return m_columnCount; }

    struct State {
        bool columnsFixed;
        int columnCount;
    };
    State GetState() const { return {m_columnsFixed, m_columnCount}; }
    void RestoreState(const State& state)
    {
        m_columnsFixed = state.columnsFixed;
        m_columnCount = state.columnCount;
    }

private:
    xercesc::DOMElement* m_element;  // belongs to the document
    bool m_columnsFixed = false;
    int m_columnCount = 0;
};

/// One report with the operations and results of CXMLReport.
class CDomReport {
public:
    /// The report named name, or null after the message the store sends
    /// for a refused name. The XML platform must be started.
    static std::unique_ptr<CDomReport> Create(const std::string& name);
    ~CDomReport();
    CDomReport(const CDomReport&) = delete;
    CDomReport& operator=(const CDomReport&) = delete;

    TAppStatus AddSection(const std::string& section);
    TAppStatus AddTable(const std::string& section, const std::string& table);
    TAppStatus AddDataItems(const std::string& section, const std::vector<std::string>& keys,
                            const std::vector<std::string>& values);
    TAppStatus AddRow(const std::string& table, const std::string& rowName,
                      const std::vector<std::string>& keys, const std::vector<std::string>& values);
    TAppStatus AddRootAttribute(const std::string& name, const std::string& value);
    void SetTallyTable(const std::string& table);
    TAppStatus Increment(const std::string& entity, const std::string& resource, int count);
    /// Through CXMLFileTarget, with the serializer's messages.
    TAppStatus Write(const std::string& path);

    xercesc::DOMDocument* GetDocument() const { return m_document; }

private:
    CDomReport(std::string name, xercesc::DOMDocument* document);

    struct AddedRow {
        CDomReportTable* table;
        CDomReportTable::State before;
        xercesc::DOMElement* row;
    };
    CDomReportTable* FindTable(const std::string& table) const;
    xercesc::DOMElement* FindSection(const std::string& section) const;
    void AppendRow(CDomReportTable* table, const std::string& rowName,
                   const std::vector<std::string>& keys, const std::vector<std::string>& values,
                   std::vector<AddedRow>& added, std::vector<std::string>& refusals);
    void AppendResourceRows(std::vector<AddedRow>& added, std::vector<std::string>& refusals);
    static void TakeBack(std::vector<AddedRow>& added);

    ReportLedger m_ledger;
    std::map<std::string, CDomReportTable*> m_tables;
    std::map<std::string, xercesc::DOMElement*> m_sections;
    xercesc::DOMDocument* m_document;  // owned
    xercesc::DOMElement* m_rootElement;
    CDomReportTable* m_tallyTable = nullptr;
    std::vector<std::unique_ptr<CDomReportTable>> m_ownedTables;
};

/// Whether the DOM takes name for an element (createElement) or for the
/// document element of a new document (createDocument).
bool DomAcceptsElementName(const std::u16string& name);
bool DomAcceptsDocumentName(const std::u16string& name);

}  // namespace domreference
