#include "report/CXMLReportStore.h"

#include "host/AppMgr.h"
#include "report/ReportNodes.h"
#include "util/Utf8.h"
#include "xml/XMLCore.h"

#include <xercesc/dom/DOM.hpp>

using namespace xercesc;

void CXMLReportStore::StartXML()
{
    std::string error;
    if (m_platform.Acquire(error))
        m_domImplementation = DOMImplementationRegistry::getDOMImplementation(kCoreFeature);
    else
        CAppMgr::SendMsg(MsgError, error);
    // Started once, whatever happened: a failed start is reported only once.
    m_xmlStarted = true;
}

TAppStatus CXMLReportStore::Create(const std::string& name)
{
    if (!m_xmlStarted)
        StartXML();
    if (m_domImplementation == nullptr) {
        CAppMgr::SendMsg(MsgError, "the XML library is not available: report \"" + name
                                       + "\" was not created");
        return AppStatusFailed;
    }
    if (HoldsNul(name)) {  // the DOM would see only the text before it
        SendRefusedName(name);
        return AppStatusFailed;
    }
    // Owned from the moment it exists, whatever fails next.
    CXMLOwner<DOMDocument> document;
    try {
        document.reset(
            m_domImplementation->createDocument(nullptr, ReportTextBuffer().From(name), nullptr));
    } catch (const DOMException&) {
        SendRefusedName(name);
        return AppStatusFailed;
    }
    m_reports[name] = std::make_shared<CXMLReport>(name, std::move(document));
    return AppStatusOk;
}

CXMLReport* CXMLReportStore::Find(const std::string& name) const
{
    auto found = m_reports.find(name);
    return found == m_reports.end() ? nullptr : found->second.get();
}

void CXMLReportStore::SendMissing(const std::string& name)
{
    CAppMgr::SendMsg(MsgError, "no report \"" + name + "\"");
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
    if (!m_xmlStarted)
        return AppStatusOk;
    auto found = m_reports.find(name);
    if (found == m_reports.end())
        return AppStatusFailed;
    m_reports.erase(found);
    return AppStatusOk;
}

TAppStatus CXMLReportStore::DeleteAll()
{
    m_reports.clear();
    return AppStatusOk;
}
