// One report: its document tree, the indexes of its sections and tables, and
// its resource tallies.
#pragma once

#include "host/AppStatus.h"
#include "report/CXMLReportTable.h"
#include "report/ReportLedger.h"
#include "report/ReportTree.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CXMLReport {
public:
    /// An empty report whose document element is named name, which must
    /// pass CReportTree::IsRootName; the store keeps it under that name.
    explicit CXMLReport(const std::string& name);
    CXMLReport(const CXMLReport&) = delete;
    CXMLReport& operator=(const CXMLReport&) = delete;

    // Each gives 1, or 2 after one message for a missing section or table, a
    // refused row, or a name the XML name rule refuses. A failed call changes nothing.
    TAppStatus AddSection(const std::string& section);
    TAppStatus AddTable(const std::string& section, const std::string& table);
    // The texts are only read during the call: the handlers pass the
    // script's own strings (TextViews makes views of kept ones).
    TAppStatus AddDataItems(const std::string& section, const std::vector<std::string_view>& keys,
                            const std::vector<std::string_view>& values);
    TAppStatus AddRow(const std::string& table, std::string_view rowName,
                      const std::vector<std::string_view>& keys,
                      const std::vector<std::string_view>& values);

    TAppStatus AddRootAttribute(const std::string& name, const std::string& value);

    /// The first existing table named here becomes the tally table for good.
    void SetTallyTable(const std::string& table);
    /// Adds count to the entity's column for resource; 2, after one message
    /// listing the accepted texts, for a resource that is not recognised
    /// (the report still counts as tallied).
    TAppStatus Increment(const std::string& entity, const std::string& resource, int count);

    /// Appends the run information (resource rows, time stamp) and writes the
    /// document to path. On failure: one message with the path and the
    /// reason, status 2, and the document as it was before the call (a
    /// character XML cannot hold is found only here, and fails so). The
    /// time stamp is a script that may delete this report from its store:
    /// a caller that runs scripts holds the report (CXMLReportStore::Hold).
    TAppStatus Write(const std::string& path);

    // Rebuilding a report read back from a file it was written to
    // (ReportReader), in the order the file holds it. Each refuses as the
    // Add operations do, but gives the refusal back in refusal instead of
    // sending it; nothing changes then.
    /// The new section's node, or kNoNode.
    CReportTree::NodeId RestoreSection(const std::string& section, std::string& refusal);
    bool RestoreDataItem(CReportTree::NodeId section, const std::string& key,
                         const std::string& value, std::string& refusal);
    /// The new table, indexed under its name, or null.
    CXMLReportTable* RestoreTable(CReportTree::NodeId section, const std::string& table,
                                  std::string& refusal);
    /// A row of another width than the table's first is refused too.
    bool RestoreRow(CXMLReportTable& table, const std::string& rowName,
                    const std::vector<std::string>& keys, const std::vector<std::string>& values,
                    std::string& refusal);
    bool RestoreRootAttribute(const std::string& name, const std::string& value,
                              std::string& refusal);
    /// The tally state a write left: table receives the rows, tallies are the
    /// counts its last rows gave; the report counts as tallied.
    void RestoreTallies(CXMLReportTable& table, std::map<std::string, EntityTally> tallies);
    /// Every table, in the order they were made.
    const std::vector<std::unique_ptr<CXMLReportTable>>& GetAllTables() const
    {
        return m_ownedTables;
    }

    const std::string& GetName() const { return m_ledger.GetName(); }
    const CReportTree& GetTree() const { return m_tree; }
    CXMLReportTable* FindTable(const std::string& table) const;
    /// The newest section of that name, or CReportTree::kNoNode.
    CReportTree::NodeId FindSection(const std::string& section) const;
    const CXMLReportTable* GetTallyTable() const { return m_tallyTable; }
    bool IsTallied() const { return m_ledger.IsTallied(); }
    const std::map<std::string, EntityTally>& GetTallies() const { return m_ledger.GetTallies(); }

private:
    /// A row appended at write time, remembered so a failed write can take it back.
    struct AddedRow {
        CXMLReportTable* table;
        CXMLReportTable::State before;
        CReportTree::Mark mark;
    };
    void AppendRow(CXMLReportTable* table, const std::string& rowName,
                   const std::vector<std::string>& keys, const std::vector<std::string>& values,
                   std::vector<AddedRow>& added, std::vector<std::string>& refusals);
    void AppendResourceRows(std::vector<AddedRow>& added, std::vector<std::string>& refusals);
    void TakeBack(std::vector<AddedRow>& added);

    ReportLedger m_ledger;
    // First, so that it goes last: the tables refer to it.
    CReportTree m_tree;
    std::map<std::string, CXMLReportTable*> m_tables;
    std::map<std::string, CReportTree::NodeId> m_sections;
    CXMLReportTable* m_tallyTable = nullptr;
    // Every table the report created, also one whose name a newer table took.
    std::vector<std::unique_ptr<CXMLReportTable>> m_ownedTables;
};
