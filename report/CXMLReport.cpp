#include "report/CXMLReport.h"

#include "host/AppMgr.h"
#include "report/CXMLFileTarget.h"
#include "report/ReportNodes.h"
#include "report/ReportWriter.h"
#include "util/Utf8.h"

namespace {

const char kGeneralInfo[] = "GeneralInfo";

}  // namespace

CXMLReport::CXMLReport(const std::string& name)
    : m_ledger(name), m_tree(name)
{
}

CXMLReportTable* CXMLReport::FindTable(const std::string& table) const
{
    auto found = m_tables.find(table);
    return found == m_tables.end() ? nullptr : found->second;
}

CReportTree::NodeId CXMLReport::FindSection(const std::string& section) const
{
    auto found = m_sections.find(section);
    return found == m_sections.end() ? CReportTree::kNoNode : found->second;
}

TAppStatus CXMLReport::AddSection(const std::string& section)
{
    const CReportTree::NameId name = m_tree.Intern(section);
    if (name == CReportTree::kRefusedName) {
        SendRefusedName(section);
        return AppStatusFailed;
    }
    m_sections[section] = m_tree.AppendElement(CReportTree::kRoot, name);
    return AppStatusOk;
}

TAppStatus CXMLReport::AddTable(const std::string& section, const std::string& table)
{
    const CReportTree::NodeId parent = FindSection(section);
    if (parent == CReportTree::kNoNode) {
        m_ledger.SendMissing("section", section);
        return AppStatusFailed;
    }
    const CReportTree::NameId name = m_tree.Intern(table);
    if (name == CReportTree::kRefusedName) {
        SendRefusedName(table);
        return AppStatusFailed;
    }
    m_ownedTables.push_back(
        std::make_unique<CXMLReportTable>(m_tree, m_tree.AppendElement(parent, name)));
    m_tables[table] = m_ownedTables.back().get();
    return AppStatusOk;
}

TAppStatus CXMLReport::AddDataItems(const std::string& section,
                                    const std::vector<std::string_view>& keys,
                                    const std::vector<std::string_view>& values)
{
    const CReportTree::NodeId parent = FindSection(section);
    if (parent == CReportTree::kNoNode) {
        m_ledger.SendMissing("section", section);
        return AppStatusFailed;
    }
    for (std::string_view value : values)
        if (!IsStorableValue(value))
            return AppStatusFailed;
    // A refused key takes back the items added before it, and only then is
    // the refusal said: the message procedure is a script that may add to
    // this very section.
    const CReportTree::Mark before = m_tree.MarkAt(parent);
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        const CReportTree::NameId key = m_tree.Intern(keys[i]);
        if (key == CReportTree::kRefusedName) {
            m_tree.TakeBack(before);
            SendRefusedName(keys[i]);
            return AppStatusFailed;
        }
        m_tree.AppendTextElement(parent, key, values[i]);
    }
    return AppStatusOk;
}

TAppStatus CXMLReport::AddRow(const std::string& table, std::string_view rowName,
                              const std::vector<std::string_view>& keys,
                              const std::vector<std::string_view>& values)
{
    CXMLReportTable* target = FindTable(table);
    if (target == nullptr) {
        m_ledger.SendMissing("table", table);
        return AppStatusFailed;
    }
    // The table says why it refused a name or a value; a row of another
    // width it refuses silently (rows appended at write time are dropped so).
    std::string refusal;
    if (target->AddRow(rowName, keys, values, &refusal) == AppStatusOk)
        return AppStatusOk;
    if (refusal.empty()) {
        refusal = m_ledger.RowWidthText(rowName, values.size(), table, target->GetColumnCount());
        CAppMgr::SetErrorReason({"ROWWIDTH", table, std::to_string(values.size()),
                                 std::to_string(target->GetColumnCount())});
    }
    CAppMgr::SendMsg(MsgError, refusal);
    return AppStatusFailed;
}

TAppStatus CXMLReport::AddRootAttribute(const std::string& name, const std::string& value)
{
    // A name holding U+0000 or a colon is refused before its value is
    // looked at, as the DOM-era order had it.
    if (HoldsNul(name) || name.find(':') != std::string::npos) {
        SendRefusedName(name);
        return AppStatusFailed;
    }
    if (!IsStorableValue(value))
        return AppStatusFailed;
    if (!m_tree.SetRootAttribute(name, value)) {
        SendRefusedName(name);
        return AppStatusFailed;
    }
    return AppStatusOk;
}

CReportTree::NodeId CXMLReport::RestoreSection(const std::string& section, std::string& refusal)
{
    const CReportTree::NameId name = m_tree.Intern(section);
    if (name == CReportTree::kRefusedName) {
        refusal = RefusedNameText(section);
        return CReportTree::kNoNode;
    }
    const CReportTree::NodeId node = m_tree.AppendElement(CReportTree::kRoot, name);
    m_sections[section] = node;
    return node;
}

bool CXMLReport::RestoreDataItem(CReportTree::NodeId section, const std::string& key,
                                 const std::string& value, std::string& refusal)
{
    if (HoldsNul(value)) {
        refusal = RefusedValueText(value);
        return false;
    }
    const CReportTree::NameId name = m_tree.Intern(key);
    if (name == CReportTree::kRefusedName) {
        refusal = RefusedNameText(key);
        return false;
    }
    m_tree.AppendTextElement(section, name, value);
    return true;
}

CXMLReportTable* CXMLReport::RestoreTable(CReportTree::NodeId section, const std::string& table,
                                          std::string& refusal)
{
    const CReportTree::NameId name = m_tree.Intern(table);
    if (name == CReportTree::kRefusedName) {
        refusal = RefusedNameText(table);
        return nullptr;
    }
    m_ownedTables.push_back(
        std::make_unique<CXMLReportTable>(m_tree, m_tree.AppendElement(section, name)));
    m_tables[table] = m_ownedTables.back().get();
    return m_ownedTables.back().get();
}

bool CXMLReport::RestoreRow(CXMLReportTable& table, const std::string& rowName,
                            const std::vector<std::string>& keys,
                            const std::vector<std::string>& values, std::string& refusal)
{
    if (table.AddRow(rowName, TextViews(keys), TextViews(values), &refusal) == AppStatusOk)
        return true;
    if (refusal.empty())
        refusal = "row \"" + rowName + "\" has " + ReportLedger::ValueCount(values.size())
                  + ", but the table's first row has " + std::to_string(table.GetColumnCount());
    return false;
}

bool CXMLReport::RestoreRootAttribute(const std::string& name, const std::string& value,
                                      std::string& refusal)
{
    if (HoldsNul(value)) {
        refusal = RefusedValueText(value);
        return false;
    }
    if (HoldsNul(name) || !m_tree.SetRootAttribute(name, value)) {
        refusal = RefusedNameText(name);
        return false;
    }
    return true;
}

void CXMLReport::RestoreTallies(CXMLReportTable& table, std::map<std::string, EntityTally> tallies)
{
    m_tallyTable = &table;
    m_ledger.RestoreTallies(std::move(tallies));
}

void CXMLReport::SetTallyTable(const std::string& table)
{
    if (m_tallyTable == nullptr)
        m_tallyTable = FindTable(table);
    if (m_tallyTable == nullptr)
        m_ledger.AskedForTallyTable(table);
}

TAppStatus CXMLReport::Increment(const std::string& entity, const std::string& resource,
                                 int count)
{
    return m_ledger.Increment(entity, resource, count);
}

void CXMLReport::AppendRow(CXMLReportTable* table, const std::string& rowName,
                           const std::vector<std::string>& keys,
                           const std::vector<std::string>& values, std::vector<AddedRow>& added,
                           std::vector<std::string>& refusals)
{
    AddedRow entry{table, table->GetState(), m_tree.MarkAt(table->GetElement())};
    // A refused row (another column count) is dropped without a message; a
    // refused value's message waits until the write is over.
    std::string refusal;
    if (table->AddRow(rowName, TextViews(keys), TextViews(values), &refusal) == AppStatusOk)
        added.push_back(entry);
    else if (!refusal.empty())
        refusals.push_back(refusal);
}

void CXMLReport::AppendResourceRows(std::vector<AddedRow>& added,
                                    std::vector<std::string>& refusals)
{
    for (const ReportLedger::TallyRow& row : m_ledger.TallyRows())
        AppendRow(m_tallyTable, row.name, ReportLedger::TallyKeys(), row.values, added, refusals);
}

void CXMLReport::TakeBack(std::vector<AddedRow>& added)
{
    // Newest first, so each table gets back the state before its first new row.
    for (auto entry = added.rbegin(); entry != added.rend(); ++entry) {
        m_tree.TakeBack(entry->mark);
        entry->table->RestoreState(entry->before);
    }
    added.clear();
}

TAppStatus CXMLReport::Write(const std::string& path)
{
    // The file is opened first: a path that cannot be written fails before
    // the report takes any run information. The temporary file is made by
    // the first write, after the time stamp's script, which may end the
    // process.
    CXMLFileTarget target(path);
    if (!target.Open()) {
        CAppMgr::SendError(target.GetReason(), target.GetError());
        return AppStatusFailed;
    }

    // The time stamp is a script, and it may change this report or the store
    // (its caller holds the report, so it stays alive). It runs before
    // anything is appended, and nothing after it runs a script until the
    // write is over: the rows taken back on failure are exactly the rows
    // this write added.
    const bool stamped = FindTable(kGeneralInfo) != nullptr;
    std::string timeStamp;
    if (stamped) {
        CTclEvalObj command("XMLApp::GetCurrentTimeStamp", nullptr);
        command.Evaluate(false);  // a failed evaluation's text is used as well
        timeStamp = command.GetResult().GetStringValue();
    }

    std::vector<AddedRow> added;
    std::vector<std::string> refusals;
    // Without a tally table the counts have nowhere to go: the write says so, and they
    // stay for a later write.
    if (m_ledger.IsTallied() && m_tallyTable != nullptr)
        AppendResourceRows(added, refusals);
    // Tables are never dropped from the index, only replaced: the one found
    // now is the newest of that name.
    if (stamped)
        AppendRow(FindTable(kGeneralInfo), "ElapsedTime", {"TIME"}, {timeStamp}, added, refusals);

    std::string failure;
    std::vector<std::string> failureReason;
    std::string reason;
    if (!WriteReportTree(m_tree, target, reason)) {
        failure = "unable to write report \"" + path + "\": " + reason;
        // The only text the writer refuses is a character XML cannot hold.
        failureReason = {"BADCHAR", path};
    }
    if (failure.empty() && !target.Commit()) {
        failure = target.GetError();
        failureReason = target.GetReason();
    }
    if (!failure.empty()) {
        target.Abandon();
        TakeBack(added);
    }
    // Last, since each message runs a script that may change the report.
    for (const std::string& refusal : refusals)
        CAppMgr::SendMsg(MsgError, refusal);
    if (!failure.empty()) {
        CAppMgr::SendError(failureReason, failure);
        return AppStatusFailed;
    }
    // Counts with no table to go to are said, not dropped without a word;
    // they stay for a later write.
    if (m_ledger.IsTallied() && m_tallyTable == nullptr)
        m_ledger.SendUnwrittenTallies();
    return AppStatusOk;
}
