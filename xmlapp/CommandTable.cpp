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

// Passed in the kVerifyXml row below. CmdVerifyXml hands the path on to the checker without
// testing that the file exists, so a file the parser refuses ends in that command's own result "0"
// and PARSE reason. Setting this to true would move the failure away from that path.
constexpr bool kMayBeMissing = false;  // FileIn: a missing file is the parser's to report
// Fills the value slot of a Boolean row marked kNoDefault, much as "" does in the String rows
// without a default. It matters as a default only if the row is changed to kHasDefault.
constexpr bool kOffByDefault = false;  // Boolean: the value a default would give

// -section is optional here and falls back to "root". The tables for adding a section and adding a
// table carry the same default but mark the switch required, so the rows can't be shared as they
// stand.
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
// -key and -value are described as lists that belong together, yet each is declared as one String.
// Nothing in the rows ties their lengths to each other.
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
// Same shape as kDeleteReport. The two commands differ in their handlers, and by the help text
// this one accepts a report that does not exist.
const ParameterRow kCleanReport[] = {
    String("-report", "report", "The report to delete, if it exists", kRequired, kNoDefault, ""),
};
const ParameterRow kCreateReport[] = {
    String("-report", "report", "Specifies the name of the report to create", kRequired,
           kNoDefault, ""),
};
const ParameterRow kDeleteReport[] = {
    String("-report", "report", "Deletes the report specified by the client", kRequired,
           kNoDefault, ""),
};
// -type stays required although its value has no effect on the tally, so dropping the row would
// change the command's call syntax. -count is a String row like the others, so the table itself
// does not state that it must be a number.
const ParameterRow kIncrementResourceTally[] = {
    String("-report", "report", "The report to have its resource tally incremented", kRequired,
           kHasDefault, "current"),
    String("-table", "table", "The table where the resources are to be kept", kRequired,
           kNoDefault, ""),
    String("-type", "type", "Instantiation or Use; not used: the tally is the same either way",
           kRequired, kNoDefault, ""),
    String("-entity", "entity", "Name of the entity", kRequired, kNoDefault, ""),
    String("-resource", "resource", "The resource being used", kRequired, kNoDefault, ""),
    String("-count", "count", "The number by which to increment", kRequired, kNoDefault, ""),
};
// The two String rows are marked required while their help text makes an exception for
// -lastreport. That exception is not expressed by the flags, so keep text, flags and handler in
// step when changing any of them.
const ParameterRow kWriteReport[] = {
    String("-report", "report", "The report to write out; required unless -lastreport is given.",
           kRequired, kNoDefault, ""),
    String("-path", "report",
           "The path to where the report is written out; required unless -lastreport is given.",
           kRequired, kNoDefault, ""),
    Boolean("-lastreport", "Returns the path of the last report written, as given", kOptional,
            kNoDefault, kOffByDefault),
};
// The handler also copes with a missing -file: it takes an empty path and goes on, rather than
// relying on kRequired.
const ParameterRow kVerifyXml[] = {
    FileIn("-file", "file", "XML file that is going to be validated.", kRequired, kNoDefault,
           kMayBeMissing, ""),
};
// The empty switch name makes this a positional argument. The handler fetches it with
// GetBlankSwitchArg(0), not Find, and answers NOARGUMENT itself when there is none.
const ParameterRow kRegisterOnDemandApp[] = {
    String("", "", "Path to tsl file", kRequired, kNoDefault, ""),
};

// -report has no default because the handler tells an absent switch by a null from Find. Absent,
// an empty name goes to the reader; given, the name must pass CReportTree::IsRootName or the
// command fails before the file is read.
const ParameterRow kReadReport[] = {
    String("-path", "path", "The report file to read, as WriteReport wrote it.", kRequired,
           kNoDefault, ""),
    String("-report", "report", "The name to store it under; the file's document element by "
           "default", kOptional, kNoDefault, ""),
};

// -tolerance is taken as a flat list of pairs: four elements make two pairs, three fail with
// BADVALUE. The default "dict" is repeated in CmdCompareReports for a null -format, so change both
// together; it is the one format that returns a Tcl dict instead of text.
const ParameterRow kCompareReports[] = {
    String("-baseline", "baseline", "The report file to compare against.", kRequired, kNoDefault,
           ""),
    String("-current", "current", "The report file compared.", kRequired, kNoDefault, ""),
    String("-tolerance", "tolerance",
           "How much each resource may grow: a dict of resource (or *) and a count or a percentage",
           kOptional, kNoDefault, ""),
    String("-format", "format", "dict, or the comparison as text, json or markdown", kOptional,
           kHasDefault, "dict"),
};
// The three sources are optional one by one, but the handler demands exactly one: none, or two
// such as -path with -report, gives BADARGUMENT. -paths with a single file is not the same as
// -path, since only -paths puts the file in each record.
const ParameterRow kExportTally[] = {
    String("-path", "path", "The report file whose tally is exported.", kOptional, kNoDefault,
           ""),
    String("-paths", "paths", "Report files exported as one table, each record's file first",
           kOptional, kNoDefault, ""),
    String("-report", "report", "The report of the store whose tally is exported.", kOptional,
           kNoDefault, ""),
    String("-format", "format", "csv or json", kOptional, kHasDefault, "csv"),
};
// An empty -paths list passes as a value but is refused by the handler with BADVALUE. -baseline is
// read before the listed files, and one unreadable file fails the whole command.
const ParameterRow kRenderReports[] = {
    String("-paths", "paths", "The list of report files shown.", kRequired, kNoDefault, ""),
    String("-baseline", "baseline", "The report file the runs are compared against.", kOptional,
           kNoDefault, ""),
    String("-format", "format", "html (a page) or markdown (the table of runs)", kOptional,
           kHasDefault, "html"),
};

// Each row joins a name, its help text, a TGlobal value, the handler and the parameter table; {}
// stands for a command without parameters. A parameter table must be declared above this one to be
// named here. The switch spellings in it must match the strings the handler passes to Find, which
// the compiler cannot check.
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
    {"verify_xml", "Verifies the syntax of an XML parameter file.", GlobalCall::NotGlobal,
     &CXMLApp::CmdXML<TXMLCommand::VerifyXml>, kVerifyXml},
    {"RegisterOnDemandApp", "Loads a .tsl file for registration with AppMgr.",
     GlobalCall::NotGlobal, &CXMLApp::CmdXML<TXMLCommand::RegisterOnDemandApp>,
     kRegisterOnDemandApp},
    {"ReadReport", "Reads a report file written by WriteReport back into a report.",
     GlobalCall::NotGlobal, &CXMLApp::CmdXML<TXMLCommand::ReadReport>, kReadReport},
    {"CompareReports", "Compares two report files: tallies, data items and rows.",
     GlobalCall::NotGlobal, &CXMLApp::CmdXML<TXMLCommand::CompareReports>,
     kCompareReports},
    {"ExportTally", "Returns the resource tally of a report as CSV or JSON.",
     GlobalCall::NotGlobal, &CXMLApp::CmdXML<TXMLCommand::ExportTally>, kExportTally},
    {"RenderReports", "Returns report files as an HTML page or a Markdown table.",
     GlobalCall::NotGlobal, &CXMLApp::CmdXML<TXMLCommand::RenderReports>,
     kRenderReports},
};

}  // namespace

// The handlers in the table are pointers to members, so the host needs this object to call them.
// The result of RegisterApp is handed back unchanged for the caller to judge.
int CXMLApp::Register()
{
    return appkit::RegisterApp(this, "XMLApp", "Report Manager interface", kCommands);
}
