// The half of a report that holds no document: its name, the resource
// tallies of its entities, and the words of its refusals. The report keeps
// one beside its tree; the tests' DOM reference keeps one beside its DOM.
#pragma once

#include "host/AppStatus.h"
#include "report/COrderedStringMap.h"
#include "report/EntityTally.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class ReportLedger {
public:
    explicit ReportLedger(const std::string& name);

    const std::string& GetName() const { return m_name; }

    /// Adds count to the entity's column for resource; 2, after one message
    /// listing the accepted texts, for a resource that is not recognised
    /// (the report still counts as tallied).
    TAppStatus Increment(const std::string& entity, const std::string& resource, int count);
    bool IsTallied() const { return m_tallied; }
    /// The tallies a written report's last rows gave, read back: the report
    /// counts as tallied.
    void RestoreTallies(std::map<std::string, EntityTally> tallies);
    const std::map<std::string, EntityTally>& GetTallies() const { return m_tallies; }

    /// IncrementResourceTally named table while the report had no table of
    /// that name: remembered, once, for the warning of a write.
    void AskedForTallyTable(const std::string& table);
    /// For a write that found no tally table: one warning naming the report,
    /// the tables asked for and the entities whose counts were not written.
    /// Nothing when no entity was counted.
    void SendUnwrittenTallies() const;

    /// A row a write appends to the tally table.
    struct TallyRow {
        const char* name;
        std::vector<std::string> values;
    };
    /// The keys of every tally row: NAME, then the resource columns.
    static const std::vector<std::string>& TallyKeys();
    /// One RESOURCE row per entity in name order, then the TOTALS row.
    std::vector<TallyRow> TallyRows() const;

    /// Sends "no section "S" in report "r"" (what: section, table).
    void SendMissing(const char* what, const std::string& name) const;
    /// "1 value", "2 values".
    static std::string ValueCount(std::size_t count);
    /// The refusal of a row whose width is not the table's.
    std::string RowWidthText(std::string_view rowName, std::size_t valueCount,
                             const std::string& table, int columns) const;

private:
    std::string m_name;
    std::map<std::string, EntityTally> m_tallies;
    COrderedStringMap m_resourceNames;
    bool m_tallied = false;
    std::vector<std::string> m_askedTables;
};
