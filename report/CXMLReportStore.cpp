/*
 * Maps names to shared reports; replacing or erasing an entry drops only the store's own
 * reference, so a report obtained through Hold outlives it.
 */
#include "report/CXMLReportStore.h"

#include "host/AppMgr.h"
#include "report/ReportNodes.h"

TAppStatus CXMLReportStore::Create(const std::string& name)
{
    // Set before the name check, so even a refused name makes a later Clean give 2 for a missing
    // report.
    m_started = true;
    if (!CReportTree::IsRootName(name)) {
        SendRefusedName(name);
        return AppStatusFailed;
    }
    m_reports[name] = std::make_shared<CXMLReport>(name);
    return AppStatusOk;
}

void CXMLReportStore::Put(std::unique_ptr<CXMLReport> report)
{
    m_started = true;
    // Copied while report still owns the object (it must not be null); the move below empties it.
    const std::string name = report->GetName();
    m_reports[name] = std::shared_ptr<CXMLReport>(std::move(report));
}

CXMLReport* CXMLReportStore::Find(const std::string& name) const
{
    auto found = m_reports.find(name);
    // This pointer keeps nothing alive: unless the report is held elsewhere, it dangles once the
    // entry is replaced or erased.
    return found == m_reports.end() ? nullptr : found->second.get();
}

void CXMLReportStore::SendMissing(const std::string& name)
{
    CAppMgr::SendError({"NOREPORT", name}, "no report \"" + name + "\"");
}

std::shared_ptr<CXMLReport> CXMLReportStore::Hold(const std::string& name) const
{
    auto found = m_reports.find(name);
    if (found != m_reports.end())
        return found->second;
    SendMissing(name);
    return nullptr;
}

TAppStatus CXMLReportStore::Delete(const std::string& name)
{
    auto found = m_reports.find(name);
    if (found == m_reports.end()) {
        SendMissing(name);
        return AppStatusFailed;
    }
    m_reports.erase(found);
    return AppStatusOk;
}

TAppStatus CXMLReportStore::Clean(const std::string& name)
{
    if (!m_started)
        return AppStatusOk;
    auto found = m_reports.find(name);
    if (found == m_reports.end())
        return AppStatusFailed;
    m_reports.erase(found);
    return AppStatusOk;
}

TAppStatus CXMLReportStore::DeleteAll()
{
    // m_started stays set, so cleaning a name removed here gives 2, not 1.
    m_reports.clear();
    return AppStatusOk;
}
