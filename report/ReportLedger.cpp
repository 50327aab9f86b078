/*
 * Counts resources per entity, turns the counts into the rows a write appends, and words refusals
 * and warnings. Increment adds to a map sorted by entity name and RestoreTallies replaces it;
 * TallyRows and SendUnwrittenTallies read it without clearing it. TallyKeys and TallyRows must
 * keep the same column order, since a row's values are matched to keys by position.
 */
#include "report/ReportLedger.h"

#include "host/AppMgr.h"

ReportLedger::ReportLedger(const std::string& name)
    : m_name(name), m_resourceNames(MakeResourceNames())
{
}

TAppStatus ReportLedger::Increment(const std::string& entity, const std::string& resource,
                                   int count)
{
    m_tallied = true;
    const std::string canonical = ResolveResource(m_resourceNames, resource);
    if (canonical.empty()) {
        std::string text = "\"" + resource + "\" is not a resource: use *, GT, a name holding "
                           "\"mult\", or one of ";
        const char* separator = "";
        for (const auto& entry : m_resourceNames) {
            text += separator + entry.first;
            separator = ", ";
        }
        CAppMgr::SendError({"NOTRESOURCE", resource}, text);
        return AppStatusFailed;
    }
    // The first count of an entity creates its zeroed tally here, after the check, so a refused
    // resource adds no entity.
    m_tallies[entity].Add(canonical, count);
    return AppStatusOk;
}

void ReportLedger::AskedForTallyTable(const std::string& table)
{
    // The list keeps the order of first asking, which is the order the warning names the tables
    // in.
    for (const std::string& asked : m_askedTables)
        if (asked == table)
            return;
    m_askedTables.push_back(table);
}

void ReportLedger::SendUnwrittenTallies() const
{
    if (m_tallies.empty())
        return;
    std::string tables;
    // Tables A and B give "A" or "B": the still empty text marks the first one.
    for (const std::string& table : m_askedTables)
        tables += (tables.empty() ? "\"" : " or \"") + table + "\"";
    std::string entities;
    for (const auto& entry : m_tallies)
        entities += (entities.empty() ? "\"" : ", \"") + entry.first + "\"";
    CAppMgr::SendMsg(MsgWarning, "report \"" + m_name + "\" has no table " + tables
                                     + " for its resource tallies: the counts of " + entities
                                     + " were not written");
}

void ReportLedger::RestoreTallies(std::map<std::string, EntityTally> tallies)
{
    // Earlier counts are replaced, not added to; an empty map still marks the report as tallied.
    m_tallies = std::move(tallies);
    m_tallied = true;
}

std::string ReportLedger::ValueCount(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " value" : " values");
}

const std::vector<std::string>& ReportLedger::TallyKeys()
{
    // Built on the first call and shared by all reports. ReadTallyRow accepts a row only with
    // these keys in this order.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> names{"NAME"};
        for (std::size_t column = 0; column < EntityTally::kColumns; ++column)
            names.emplace_back(EntityTally::ColumnName(column));
        return names;
    }();
    return keys;
}

std::vector<ReportLedger::TallyRow> ReportLedger::TallyRows() const
{
    std::vector<TallyRow> rows;
    EntityTally totals;
    // The map's ascending order matters to LastTallySet, which takes a name out of order as the
    // start of a new set.
    for (const auto& [entity, tally] : m_tallies) {
        TallyRow row{"RESOURCE", {entity}};
        for (std::size_t column = 0; column < EntityTally::kColumns; ++column) {
            row.values.push_back(std::to_string(tally.Get(column)));
            totals.Add(EntityTally::ColumnName(column), tally.Get(column));
        }
        rows.push_back(std::move(row));
    }
    // Entities with 3 and 4 in a column give 7 here; with no entities this is the only row, all
    // zeros.
    TallyRow total{"TOTALS", {"TOTAL"}};
    for (std::size_t column = 0; column < EntityTally::kColumns; ++column)
        total.values.push_back(std::to_string(totals.Get(column)));
    rows.push_back(std::move(total));
    return rows;
}

void ReportLedger::SendMissing(const char* what, const std::string& name) const
{
    // Any text but "section" gives the code NOTABLE.
    const std::string word = std::string("NO") + (std::string(what) == "section" ? "SECTION" : "TABLE");
    CAppMgr::SendError({word, name, m_name},
                       std::string("no ") + what + " \"" + name + "\" in report \"" + m_name + "\"");
}

std::string ReportLedger::RowWidthText(std::string_view rowName, std::size_t valueCount,
                                       const std::string& table, int columns) const
{
    return "row \"" + std::string(rowName) + "\" has " + ValueCount(valueCount) + ", but table \""
           + table + "\" in report \"" + m_name + "\" takes " + std::to_string(columns);
}
