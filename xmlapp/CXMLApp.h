// The module's handler object: the report store, the last report path, and
// one handler per command.
#pragma once

#include "host/AppMgr.h"
#include "report/CXMLReportStore.h"
#include "xml/CXMLPlatformGuard.h"

#include <string>
#include <vector>

class CXMLApp : public CTarselAppCallBack {
public:
    CXMLApp() = default;

    /// Registers the application "XMLApp" and its commands with the host.
    /// Returns the status of InitApp: 1, or 3 when the host refused them.
    int Register();

    TAppStatus CmdAddDataItemsToReportSection(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdAddReportSection(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdAddReportRootAttribute(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdAddRowToTable(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdAddTableToSection(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdCleanReport(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdCreateReport(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdDeleteReport(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdDeleteAllReports(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdIncrementResourceForReport(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdWriteReport(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdVerifyXml(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdRegisterOnDemandApp(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdReadReport(CCmdArguments* args, CTclResultObj* result);

    const CXMLReportStore& GetReports() const { return m_reports; }
    const std::string& GetLastReportPath() const { return m_lastReportPath; }

private:
    /// Takes the plug-in's hold on the XML library, once: the readers'
    /// holds then only count, and no command pays for starting it again.
    void HoldXMLPlatform();

    // Goes last, after everything that may hold library objects.
    CXMLPlatformGuard m_platform;
    // Reports hold no library objects: their order against the hold is free.
    std::string m_lastReportPath;
    CXMLReportStore m_reports;
    // Scratch lists of the row and data-item handlers, kept to reuse their storage.
    std::vector<std::string> m_keys;
    std::vector<std::string> m_values;
};
