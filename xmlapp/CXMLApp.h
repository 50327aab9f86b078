// The module's handler object: the report store, the last report path, one
// handler per report command, and the XML library that handles the commands
// reading XML (XMLCommands.h).
#pragma once

#include "host/AppMgr.h"
#include "report/CXMLReportStore.h"
#include "xmlapp/XMLCommands.h"
#include "xmlapp/XMLLibrary.h"

#include <string>
#include <string_view>
#include <vector>

class CXMLApp : public CTarselAppCallBack {
public:
    /// The XML library is looked for beside the plug-in unless xmlLibrary
    /// names one; it is loaded at the first command that reads XML.
    explicit CXMLApp(std::string xmlLibrary = CXMLLibrary::BesideThisPlugIn());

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
    /// The handler of every command that reads XML: the XML library's.
    template <TXMLCommand command>
    TAppStatus CmdXML(CCmdArguments* args, CTclResultObj* result)
    {
        return RunXMLCommand(command, args, result);
    }

    const CXMLReportStore& GetReports() const { return m_reports; }
    const std::string& GetLastReportPath() const { return m_lastReportPath; }
    const CXMLLibrary& GetXMLLibrary() const { return m_xml; }

private:
    /// Loads the XML library if need be and runs its handler of command; a
    /// library that cannot be loaded fails the command, saying why.
    TAppStatus RunXMLCommand(TXMLCommand command, CCmdArguments* args, CTclResultObj* result);

    // First, so that it is unloaded last, after the store: what the
    // library's code made (a report it read) runs that code until it goes.
    CXMLLibrary m_xml;
    std::string m_lastReportPath;
    CXMLReportStore m_reports;
    // Scratch lists of the row and data-item handlers, kept to reuse their storage.
    std::vector<std::string_view> m_keys;
    std::vector<std::string_view> m_values;
};
