// Command handlers. Each reads like a Tcl command procedure: look up the
// switches, check them, read the values, work, return the status. Every check
// comes before the first change, so a failed call leaves nothing half done.
// A handler holds its report while it works (CXMLReportStore::Hold): the
// scripts it runs (a time stamp, a message procedure) may delete it. Every
// failure says why in one message, so a script's error names what is missing.
#include "xmlapp/CXMLApp.h"

#include "util/ArgumentCheck.h"
#include "util/FilePath.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

/// Borrows a kept list's storage for one call and gives it back after. A
/// call made meanwhile (a message procedure that adds a row) finds the kept
/// list empty and uses storage of its own.
struct CScratchTexts {
    explicit CScratchTexts(std::vector<std::string_view>& kept)
        : kept(kept), texts(std::move(kept))
    {
    }
    ~CScratchTexts() { kept = std::move(texts); }
    CScratchTexts(const CScratchTexts&) = delete;
    CScratchTexts& operator=(const CScratchTexts&) = delete;

    std::vector<std::string_view>& kept;
    std::vector<std::string_view> texts;
};

}  // namespace

CXMLApp::CXMLApp(std::string xmlLibrary) : m_xml(std::move(xmlLibrary), {m_reports}) {}

TAppStatus CXMLApp::RunXMLCommand(TXMLCommand command, CCmdArguments* args,
                                  CTclResultObj* result)
{
    std::string error;
    CXMLCommands* commands = m_xml.Commands(error);
    if (commands == nullptr) {
        CAppMgr::SendError({"NOLIBRARY"}, error);
        return AppStatusFailed;
    }
    return commands->Run(command, args, result);
}

TAppStatus CXMLApp::CmdCreateReport(CCmdArguments* args, CTclResultObj*)
{
    static const char kWhere[] = "CmdCreateReport";
    CCmdArgument* report = args->Find("-report");
    if (IsInvalidPointer(report, kWhere))
        return AppStatusBadArgument;
    return m_reports.Create(report->GetStringValue());
}

TAppStatus CXMLApp::CmdDeleteReport(CCmdArguments* args, CTclResultObj*)
{
    static const char kWhere[] = "CmdDeleteReport";
    CCmdArgument* report = args->Find("-report");
    if (IsInvalidPointer(report, kWhere))
        return AppStatusBadArgument;
    return m_reports.Delete(report->GetStringValue());
}

TAppStatus CXMLApp::CmdCleanReport(CCmdArguments* args, CTclResultObj*)
{
    static const char kWhere[] = "CmdCleanReport";
    CCmdArgument* report = args->Find("-report");
    if (IsInvalidPointer(report, kWhere))
        return AppStatusBadArgument;
    // Cleaning a report that is not there is no failure for the script.
    m_reports.Clean(report->GetStringValue());
    return AppStatusOk;
}

TAppStatus CXMLApp::CmdDeleteAllReports(CCmdArguments*, CTclResultObj*)
{
    return m_reports.DeleteAll();
}

TAppStatus CXMLApp::CmdAddReportSection(CCmdArguments* args, CTclResultObj*)
{
    static const char kWhere[] = "CmdAddReportSection";
    CCmdArgument* report = args->Find("-report");
    CCmdArgument* section = args->Find("-section");
    if (IsInvalidPointer(report, kWhere) || IsInvalidPointer(section, kWhere))
        return AppStatusBadArgument;

    const std::shared_ptr<CXMLReport> target = m_reports.Hold(report->GetStringValue());
    if (target == nullptr)
        return AppStatusFailed;
    return target->AddSection(section->GetStringValue());
}

TAppStatus CXMLApp::CmdAddTableToSection(CCmdArguments* args, CTclResultObj*)
{
    static const char kWhere[] = "CmdAddTableToSection";
    CCmdArgument* report = args->Find("-report");
    CCmdArgument* section = args->Find("-section");
    CCmdArgument* table = args->Find("-table");
    // || stops at the first missing switch: one message, not three.
    if (IsInvalidPointer(report, kWhere) || IsInvalidPointer(section, kWhere)
        || IsInvalidPointer(table, kWhere))
        return AppStatusBadArgument;

    const std::shared_ptr<CXMLReport> target = m_reports.Hold(report->GetStringValue());
    if (target == nullptr)
        return AppStatusFailed;
    return target->AddTable(section->GetStringValue(), table->GetStringValue());
}

TAppStatus CXMLApp::CmdAddRowToTable(CCmdArguments* args, CTclResultObj*)
{
    static const char kWhere[] = "CmdAddRowToTable";
    CCmdArgument* report = args->Find("-report");
    CCmdArgument* table = args->Find("-table");
    CCmdArgument* rowName = args->Find("-rowName");
    CCmdArgument* key = args->Find("-key");
    CCmdArgument* value = args->Find("-value");
    if (IsInvalidPointer(report, kWhere) || IsInvalidPointer(table, kWhere)
        || IsInvalidPointer(rowName, kWhere) || IsInvalidPointer(key, kWhere)
        || IsInvalidPointer(value, kWhere))
        return AppStatusBadArgument;

    if (!KeysMatchValues(*key, *value, "row insertion"))
        return AppStatusBadArgument;
    // The script's own strings, read in place: nothing runs a script until
    // the row is in.
    CScratchTexts keys(m_keys), values(m_values);
    key->GetElementViews(keys.texts);
    value->GetElementViews(values.texts);

    const std::shared_ptr<CXMLReport> target = m_reports.Hold(report->GetStringValue());
    if (target == nullptr)
        return AppStatusFailed;
    return target->AddRow(table->GetStringValue(), rowName->GetStringView(), keys.texts,
                          values.texts);
}

TAppStatus CXMLApp::CmdAddDataItemsToReportSection(CCmdArguments* args, CTclResultObj*)
{
    static const char kWhere[] = "CmdAddDataItemsToReportSection";
    CCmdArgument* report = args->Find("-report");
    CCmdArgument* section = args->Find("-section");
    CCmdArgument* key = args->Find("-key");
    CCmdArgument* value = args->Find("-value");
    if (IsInvalidPointer(report, kWhere) || IsInvalidPointer(section, kWhere)
        || IsInvalidPointer(key, kWhere) || IsInvalidPointer(value, kWhere))
        return AppStatusBadArgument;

    if (!KeysMatchValues(*key, *value, "data item insertion"))
        return AppStatusBadArgument;
    CScratchTexts keys(m_keys), values(m_values);
    key->GetElementViews(keys.texts);
    value->GetElementViews(values.texts);

    const std::shared_ptr<CXMLReport> target = m_reports.Hold(report->GetStringValue());
    if (target == nullptr)
        return AppStatusFailed;
    return target->AddDataItems(section->GetStringValue(), keys.texts, values.texts);
}

TAppStatus CXMLApp::CmdAddReportRootAttribute(CCmdArguments* args, CTclResultObj*)
{
    static const char kWhere[] = "CmdAddReportRootAttribute";
    CCmdArgument* report = args->Find("-report");
    CCmdArgument* name = args->Find("-name");
    CCmdArgument* value = args->Find("-value");
    if (IsInvalidPointer(report, kWhere) || IsInvalidPointer(name, kWhere)
        || IsInvalidPointer(value, kWhere))
        return AppStatusBadArgument;

    const std::shared_ptr<CXMLReport> target = m_reports.Hold(report->GetStringValue());
    if (target == nullptr)
        return AppStatusFailed;
    return target->AddRootAttribute(name->GetStringValue(), value->GetStringValue());
}

TAppStatus CXMLApp::CmdIncrementResourceForReport(CCmdArguments* args, CTclResultObj*)
{
    static const char kWhere[] = "CmdIncrementResourceForReport";
    CCmdArgument* report = args->Find("-report");
    CCmdArgument* table = args->Find("-table");
    CCmdArgument* type = args->Find("-type");
    CCmdArgument* entity = args->Find("-entity");
    CCmdArgument* resource = args->Find("-resource");
    CCmdArgument* count = args->Find("-count");
    if (IsInvalidPointer(report, kWhere) || IsInvalidPointer(table, kWhere)
        || IsInvalidPointer(type, kWhere) || IsInvalidPointer(entity, kWhere)
        || IsInvalidPointer(resource, kWhere) || IsInvalidPointer(count, kWhere))
        return AppStatusBadArgument;

    // The type is required but takes no part in the tally.
    const int increment = count->GetIntValue();
    const std::shared_ptr<CXMLReport> target = m_reports.Hold(report->GetStringValue());
    if (target == nullptr)
        return AppStatusFailed;
    target->SetTallyTable(table->GetStringValue());
    return target->Increment(entity->GetStringValue(), resource->GetStringValue(), increment);
}

TAppStatus CXMLApp::CmdWriteReport(CCmdArguments* args, CTclResultObj* result)
{
    static const char kWhere[] = "CmdWriteReport";
    CCmdArgument* report = args->Find("-report");
    CCmdArgument* path = args->Find("-path");
    CCmdArgument* lastReport = args->Find("-lastreport");

    // Asking for the last path writes nothing, whatever else the call gave.
    if (lastReport != nullptr) {
        result->AppendText(m_lastReportPath);
        return AppStatusOk;
    }
    if (IsInvalidPointer(report, kWhere) || IsInvalidPointer(path, kWhere))
        return AppStatusBadArgument;

    // The path is remembered even when the report turns out to be missing.
    // The write works on its own copy: the time stamp script may write
    // another report and so change the remembered path.
    const std::string written = path->GetStringValue();
    // A path no file can have is refused before it becomes the last path.
    if (!IsUsablePath(written))
        return AppStatusFailed;
    m_lastReportPath = written;
    const std::shared_ptr<CXMLReport> target = m_reports.Hold(report->GetStringValue());
    if (target == nullptr)
        return AppStatusFailed;
    return target->Write(written);
}
