// The commands of the application "XMLApp" and their parameters, in
// registration order.
#include "xmlapp/CXMLApp.h"

namespace {

enum class Factory { String, Boolean, FileIn };
enum class GlobalCall { None, Global, NotGlobal };

struct ParameterRow {
    Factory factory;
    const char* switchName;
    const char* name;
    const char* description;
    bool flag1, flag2, flag3;  // flag3 only for Boolean and FileIn
    const char* defaultValue;
};

struct CommandRow {
    const char* name;
    const char* description;
    GlobalCall global;
    TAppStatus (CXMLApp::*handler)(CCmdArguments*, CTclResultObj*);
    const ParameterRow* parameters;
    std::size_t parameterCount;
};

constexpr Factory S = Factory::String;

const ParameterRow kAddDataItems[] = {
    {S, "-report", "report", "The report to modify", true, false, false, ""},
    {S, "-section", "section", "The section to have a header added", false, true, false, "root"},
    {S, "-key", "key", "Name(s) of the data to add to the the report", true, false, false, ""},
    {S, "-value", "value", "value(s) that are being added", true, false, false, ""},
};
const ParameterRow kAddReportSection[] = {
    {S, "-report", "report", "The report to modify", true, false, false, ""},
    {S, "-section", "section", "The section to have added", true, true, false, "root"},
};
const ParameterRow kAddRootAttribute[] = {
    {S, "-report", "report", "The report to modify", true, false, false, ""},
    {S, "-name", "name", "The attribute name", true, false, false, ""},
    {S, "-value", "name", "The attribute name", true, false, false, ""},
};
const ParameterRow kAddRowToTable[] = {
    {S, "-report", "report", "The report to modify", true, false, false, ""},
    {S, "-table", "table", "The table to have a row added to.", true, false, false, ""},
    {S, "-rowName", "rowName", "The name of the rows to enter", true, false, false, ""},
    {S, "-key", "key", "The list of key values to add to the table.", true, false, false, ""},
    {S, "-value", "value", "The list of values associated with the keys to add to the table.",
     true, false, false, ""},
};
const ParameterRow kAddTableToSection[] = {
    {S, "-report", "report", "The report to modify", true, false, false, ""},
    {S, "-section", "section", "The section to add the table to.", true, true, false, "root"},
    {S, "-table", "table", "The table to add.", true, false, false, ""},
};
const ParameterRow kCleanReport[] = {
    {S, "-report", "report", "Cleans (resets) the reports specified by the client", true, false,
     false, ""},
};
const ParameterRow kCreateReport[] = {
    {S, "-report", "report", "Specifies the name of the report to create", true, false, false,
     ""},
};
const ParameterRow kDeleteReport[] = {
    {S, "-report", "report", "Deletes the report specified by the client", true, false, false,
     ""},
};
const ParameterRow kIncrementResourceTally[] = {
    {S, "-report", "report", "The report to have its resource tally incremented", true, true,
     false, "current"},
    {S, "-table", "table", "The table where the resources are to be kept", true, false, false,
     ""},
    {S, "-type", "type", "Instantiation or Use", true, false, false, ""},
    {S, "-entity", "entity", "Name of the entity", true, false, false, ""},
    {S, "-resource", "resource", "The resource being used", true, false, false, ""},
    {S, "-count", "count", "The number by which to increment", true, false, false, ""},
};
const ParameterRow kWriteReport[] = {
    {S, "-report", "report", "The report to write out.", true, false, false, ""},
    {S, "-path", "report", "The path to where the report is written out.", true, false, false,
     ""},
    {Factory::Boolean, "-lastreport", nullptr,
     "Returns the full path of the last report written.", false, false, false, nullptr},
};
const ParameterRow kVerifyXml[] = {
    {Factory::FileIn, "-file", "file", "XML file that is going to be validated.", true, true,
     false, ""},
};
const ParameterRow kRegisterOnDemandApp[] = {
    {S, "", "", "Path to tsl file", true, false, false, ""},
};

#define ROWS(table) table, sizeof(table) / sizeof(table[0])

const CommandRow kCommands[] = {
    {"AddDataItemsToReportSection", "Adds a new data item to a specified section.",
     GlobalCall::NotGlobal, &CXMLApp::CmdAddDataItemsToReportSection, ROWS(kAddDataItems)},
    {"AddReportSection", "Adds a new section to the given report.", GlobalCall::NotGlobal,
     &CXMLApp::CmdAddReportSection, ROWS(kAddReportSection)},
    {"AddReportRootAttribute", "Adds a row to a specified table in the report.", GlobalCall::None,
     &CXMLApp::CmdAddReportRootAttribute, ROWS(kAddRootAttribute)},
    {"AddRowToTable", "Adds a row to a specified table in the report.", GlobalCall::NotGlobal,
     &CXMLApp::CmdAddRowToTable, ROWS(kAddRowToTable)},
    {"AddTableToSection", "Adds a table to a specified section.", GlobalCall::NotGlobal,
     &CXMLApp::CmdAddTableToSection, ROWS(kAddTableToSection)},
    {"CleanReport", "Begin writing a report for a given run through the tool",
     GlobalCall::NotGlobal, &CXMLApp::CmdCleanReport, ROWS(kCleanReport)},
    {"CreateReport", "Creates a report specifed by the client", GlobalCall::NotGlobal,
     &CXMLApp::CmdCreateReport, ROWS(kCreateReport)},
    {"DeleteReport", "Begin writing a report for a given run through the tool",
     GlobalCall::NotGlobal, &CXMLApp::CmdDeleteReport, ROWS(kDeleteReport)},
    {"DeleteAllReports", "Deletes all reports", GlobalCall::NotGlobal,
     &CXMLApp::CmdDeleteAllReports, nullptr, 0},
    {"IncrementResourceTally", "Increments a specified resource count.", GlobalCall::NotGlobal,
     &CXMLApp::CmdIncrementResourceForReport, ROWS(kIncrementResourceTally)},
    {"WriteReport", "Write a report to disk for a given run through the tool",
     GlobalCall::Global, &CXMLApp::CmdWriteReport, ROWS(kWriteReport)},
    {"verify_xml", "Verifies the syntax of a xml parameter file.", GlobalCall::NotGlobal,
     &CXMLApp::CmdVerifyXml, ROWS(kVerifyXml)},
    {"RegisterOnDemandApp", "Loads an .tsl file for registration with AppMgr.",
     GlobalCall::NotGlobal, &CXMLApp::CmdRegisterOnDemandApp, ROWS(kRegisterOnDemandApp)},
};

#undef ROWS

CCmdParameter* MakeParameter(CAppCommand* command, const ParameterRow& row)
{
    switch (row.factory) {
    case Factory::String:
        return command->NewStringParameter(row.switchName, row.name, row.description, row.flag1,
                                           row.flag2, row.defaultValue);
    case Factory::Boolean:
        return command->NewBooleanParameter(row.switchName, row.description, row.flag1,
                                            row.flag2, row.flag3);
    case Factory::FileIn:
        return command->NewFileInParameter(row.switchName, row.name, row.description, row.flag1,
                                           row.flag2, row.flag3, row.defaultValue);
    }
    return nullptr;
}

}  // namespace

int CXMLApp::Register()
{
    CTarselApp* app = CAppMgr::NewApp(this, "XMLApp", "Report Manager interface", false, "", true);
    for (const CommandRow& row : kCommands) {
        CAppCommand* command = app->AddCommand(
            row.name, row.description, static_cast<TAppCmdHandler>(row.handler));
        if (row.global == GlobalCall::Global)
            command->IsGlobalCommand();
        else if (row.global == GlobalCall::NotGlobal)
            command->IsNotGlobalCommand();
        for (std::size_t i = 0; i < row.parameterCount; ++i)
            command->AddParameter(MakeParameter(command, row.parameters[i]));
    }
    return CAppMgr::RegisterCommands(app) ? AppStatusOk : AppStatusNotRegistered;
}
