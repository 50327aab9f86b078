// The commands of the application "XMLApp" and their parameters, in
// registration order. A command that reads XML has the handler
// &CXMLApp::CmdXML<TXMLCommand::...>: the XML library handles it, loaded at
// its first call (XMLCommands.h says how to add one).
#include "xmlapp/CXMLApp.h"

#include "host/AppPlugin.h"

namespace {

using appkit::Boolean;
using appkit::FileIn;
using appkit::String;
using appkit::kHasDefault;
using appkit::kNoDefault;
using appkit::kOptional;
using appkit::kRequired;
using ParameterRow = appkit::ParamRow;
using CommandRow = appkit::CommandRow<CXMLApp>;
using GlobalCall = appkit::TGlobal;

constexpr bool kMayBeMissing = false;  // FileIn: a missing file is the parser's to report
constexpr bool kOffByDefault = false;  // Boolean: the value a default would give

const ParameterRow kAddDataItems[] = {
    String("-report", "report", "The report to modify", kRequired, kNoDefault, ""),
    String("-section", "section", "The section to have data items added", kOptional, kHasDefault,
           "root"),
    String("-key", "key", "Name(s) of the data to add to the report", kRequired, kNoDefault, ""),
    String("-value", "value", "value(s) that are being added", kRequired, kNoDefault, ""),
};
const ParameterRow kAddReportSection[] = {
    String("-report", "report", "The report to modify", kRequired, kNoDefault, ""),
    String("-section", "section", "The section to have added", kRequired, kHasDefault, "root"),
};
const ParameterRow kAddRootAttribute[] = {
    String("-report", "report", "The report to modify", kRequired, kNoDefault, ""),
    String("-name", "name", "The attribute name", kRequired, kNoDefault, ""),
    String("-value", "name", "The attribute value", kRequired, kNoDefault, ""),
};
const ParameterRow kAddRowToTable[] = {
    String("-report", "report", "The report to modify", kRequired, kNoDefault, ""),
    String("-table", "table", "The table to have a row added to.", kRequired, kNoDefault, ""),
    String("-rowName", "rowName", "The name of the rows to enter", kRequired, kNoDefault, ""),
    String("-key", "key", "The list of key values to add to the table.", kRequired, kNoDefault,
           ""),
    String("-value", "value", "The list of values associated with the keys to add to the table.",
           kRequired, kNoDefault, ""),
};
const ParameterRow kAddTableToSection[] = {
    String("-report", "report", "The report to modify", kRequired, kNoDefault, ""),
    String("-section", "section", "The section to add the table to.", kRequired, kHasDefault,
           "root"),
    String("-table", "table", "The table to add.", kRequired, kNoDefault, ""),
};
const ParameterRow kCleanReport[] = {
    String("-report", "report", "Cleans (resets) the reports specified by the client", kRequired,
           kNoDefault, ""),
};
const ParameterRow kCreateReport[] = {
    String("-report", "report", "Specifies the name of the report to create", kRequired,
           kNoDefault, ""),
};
const ParameterRow kDeleteReport[] = {
    String("-report", "report", "Deletes the report specified by the client", kRequired,
           kNoDefault, ""),
};
const ParameterRow kIncrementResourceTally[] = {
    String("-report", "report", "The report to have its resource tally incremented", kRequired,
           kHasDefault, "current"),
    String("-table", "table", "The table where the resources are to be kept", kRequired,
           kNoDefault, ""),
    String("-type", "type", "Instantiation or Use", kRequired, kNoDefault, ""),
    String("-entity", "entity", "Name of the entity", kRequired, kNoDefault, ""),
    String("-resource", "resource", "The resource being used", kRequired, kNoDefault, ""),
    String("-count", "count", "The number by which to increment", kRequired, kNoDefault, ""),
};
const ParameterRow kWriteReport[] = {
    String("-report", "report", "The report to write out.", kRequired, kNoDefault, ""),
    String("-path", "report", "The path to where the report is written out.", kRequired,
           kNoDefault, ""),
    Boolean("-lastreport", "Returns the full path of the last report written.", kOptional,
            kNoDefault, kOffByDefault),
};
const ParameterRow kVerifyXml[] = {
    FileIn("-file", "file", "XML file that is going to be validated.", kRequired, kHasDefault,
           kMayBeMissing, ""),
};
const ParameterRow kRegisterOnDemandApp[] = {
    String("", "", "Path to tsl file", kRequired, kNoDefault, ""),
};

const CommandRow kCommands[] = {
    {"AddDataItemsToReportSection", "Adds a new data item to a specified section.",
     GlobalCall::NotGlobal, &CXMLApp::CmdAddDataItemsToReportSection, kAddDataItems},
    {"AddReportSection", "Adds a new section to the given report.", GlobalCall::NotGlobal,
     &CXMLApp::CmdAddReportSection, kAddReportSection},
    {"AddReportRootAttribute", "Adds an attribute to the root element of the report.",
     GlobalCall::Unset, &CXMLApp::CmdAddReportRootAttribute, kAddRootAttribute},
    {"AddRowToTable", "Adds a row to a specified table in the report.", GlobalCall::NotGlobal,
     &CXMLApp::CmdAddRowToTable, kAddRowToTable},
    {"AddTableToSection", "Adds a table to a specified section.", GlobalCall::NotGlobal,
     &CXMLApp::CmdAddTableToSection, kAddTableToSection},
    {"CleanReport", "Deletes a report specified by the client, if it exists",
     GlobalCall::NotGlobal, &CXMLApp::CmdCleanReport, kCleanReport},
    {"CreateReport", "Creates a report specified by the client", GlobalCall::NotGlobal,
     &CXMLApp::CmdCreateReport, kCreateReport},
    {"DeleteReport", "Deletes a report specified by the client", GlobalCall::NotGlobal,
     &CXMLApp::CmdDeleteReport, kDeleteReport},
    {"DeleteAllReports", "Deletes all reports", GlobalCall::NotGlobal,
     &CXMLApp::CmdDeleteAllReports, {}},
    {"IncrementResourceTally", "Increments a specified resource count.", GlobalCall::NotGlobal,
     &CXMLApp::CmdIncrementResourceForReport, kIncrementResourceTally},
    {"WriteReport", "Write a report to disk for a given run through the tool",
     GlobalCall::Global, &CXMLApp::CmdWriteReport, kWriteReport},
    {"verify_xml", "Verifies the syntax of a xml parameter file.", GlobalCall::NotGlobal,
     &CXMLApp::CmdXML<TXMLCommand::VerifyXml>, kVerifyXml},
    {"RegisterOnDemandApp", "Loads an .tsl file for registration with AppMgr.",
     GlobalCall::NotGlobal, &CXMLApp::CmdXML<TXMLCommand::RegisterOnDemandApp>,
     kRegisterOnDemandApp},
};

}  // namespace

int CXMLApp::Register()
{
    return appkit::RegisterApp(this, "XMLApp", "Report Manager interface", kCommands);
}
