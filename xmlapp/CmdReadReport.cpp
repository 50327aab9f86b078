// ReadReport: a report file this module wrote, back into the store.
#include "xmlapp/XMLCommandSet.h"

#include "report/CXMLReportStore.h"
#include "report/ReportNodes.h"
#include "report/ReportReader.h"
#include "util/ArgumentCheck.h"
#include "util/FilePath.h"
#include "xmlapp/ReportReading.h"

#include <string>

namespace {

const char* ReasonWord(CReportReadOutcome::TFailure failure)
{
    switch (failure) {
    case CReportReadOutcome::TFailure::NoFile: return "NOFILE";
    case CReportReadOutcome::TFailure::Unreadable: return "UNREADABLE";
    case CReportReadOutcome::TFailure::Parse: return "PARSE";
    case CReportReadOutcome::TFailure::Foreign: return "FOREIGN";
    case CReportReadOutcome::TFailure::None: break;
    }
    return "";
}

}  // namespace

CReportReadOutcome ReadReportFor(const std::string& path,
                                 const std::string& reportName)
{
    CReportReadOutcome outcome = ReadReportFile(path, reportName);
    if (outcome.report != nullptr)
        return outcome;
    if (!outcome.parserSent)
        for (const std::string& message : outcome.messages)
            CAppMgr::SendMsg(MsgError, message);
    if (outcome.failure == CReportReadOutcome::TFailure::Parse
        || outcome.failure == CReportReadOutcome::TFailure::Foreign)
        CAppMgr::SetErrorReason({ReasonWord(outcome.failure), path, std::to_string(outcome.line),
                                 std::to_string(outcome.column)});
    else
        CAppMgr::SetErrorReason({ReasonWord(outcome.failure), path});
    return outcome;
}

/*
 *----------------------------------------------------------------------
 * CmdReadReport --
 *
 *	Reads the report file named by -path into the store, under -report
 *	or the name of the file's document element.
 *
 * Results:
 *	AppStatusOk with the report's name; AppStatusFailed, after one
 *	message per reason (a parser's or a foreign element's starts with
 *	"FILE:LINE:COLUMN: "), for a missing, unreadable or malformed file
 *	or one this module did not write. The error code names the reason:
 *	NOFILE PATH, UNREADABLE PATH, PARSE PATH LINE COLUMN, FOREIGN PATH
 *	LINE COLUMN, BADNAME NAME, BADPATH PATH (a path holding U+0000).
 *
 * Side effects:
 *	Replaces a report of the same name; nothing changes on failure.
 *----------------------------------------------------------------------
 */
TAppStatus CXMLCommandSet::CmdReadReport(CCmdArguments* args, CTclResultObj* result)
{
    static const char kWhere[] = "CmdReadReport";
    CCmdArgument* path = args->Find("-path");
    CCmdArgument* report = args->Find("-report");
    if (IsInvalidPointer(path, kWhere))
        return AppStatusBadArgument;

    const std::string given = path->GetStringValue();
    if (!IsUsablePath(given))
        return AppStatusFailed;
    const std::string name = report != nullptr ? report->GetStringValue() : std::string();
    if (report != nullptr && !CReportTree::IsRootName(name)) {
        SendRefusedName(name);
        return AppStatusFailed;
    }

    m_platform.HoldForReaders();
    CReportReadOutcome outcome = ReadReportFor(given, name);
    if (outcome.report == nullptr)
        return AppStatusFailed;
    const std::string stored = outcome.report->GetName();
    m_context.reports.Put(std::move(outcome.report));
    *result = stored;
    return AppStatusOk;
}
