// CompareReports, ExportTally, RenderReports: the views of run reports
// (runview/) as commands, on report files or reports of the store.
#include "xmlapp/XMLCommandSet.h"

#include "host/TclDataObj.h"
#include "report/CXMLReportStore.h"
#include "runview/Compare.h"
#include "runview/Export.h"
#include "runview/Page.h"
#include "runview/Text.h"
#include "util/ArgumentCheck.h"
#include "util/FilePath.h"
#include "xmlapp/ReportReading.h"
#include "xmlapp/RunReportOf.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

/// The report file at path as the views see it; nothing, after the
/// failure was set up, when it cannot be read.
std::optional<runview::RunReport> ReadRun(const std::string& path)
{
    if (!IsUsablePath(path))
        return std::nullopt;
    CReportReadOutcome outcome = ReadReportFor(path);
    if (outcome.report == nullptr)
        return std::nullopt;
    return RunReportOf(*outcome.report, path);
}

/// Fails the command with reason BADVALUE SWITCH VALUE after one message.
TAppStatus BadValue(const char* switchName, const std::string& value,
                    const std::string& message)
{
    CAppMgr::SendError({"BADVALUE", switchName, value}, message);
    return AppStatusFailed;
}

CTclDataObj List() { CTclDataObj list; list.MakeList(); return list; }

CTclDataObj ChangeList(const runview::Change& change)
{
    CTclDataObj list = List();
    list.AppendText(std::to_string(change.baseline));
    list.AppendText(std::to_string(change.current));
    list.AppendText(std::to_string(change.Delta()));
    const std::optional<double> percent = change.Percent();
    list.AppendText(percent ? runview::PercentText(*percent) : std::string());
    return list;
}

CTclDataObj ValueChanges(const std::vector<runview::ValueChange>& changes)
{
    static const char* const kKinds[] = {"changed", "added", "removed"};
    CTclDataObj dict = List();
    for (const runview::ValueChange& change : changes) {
        CTclDataObj key = List();
        for (const std::string& part : change.key)
            key.AppendText(part);
        CTclDataObj value = List();
        value.AppendText(kKinds[static_cast<int>(change.kind)]);
        value.AppendText(change.baseline);
        value.AppendText(change.current);
        dict.AppendObject(key);
        dict.AppendObject(value);
    }
    return dict;
}

/// The comparison as the dict CompareReports returns.
CTclDataObj ComparisonDict(const runview::Comparison& c)
{
    CTclDataObj tallies = List();
    for (const runview::EntityChanges& entity : c.tallies) {
        CTclDataObj resources = List();
        for (const runview::ResourceChange& r : entity.changes) {
            resources.AppendText(runview::kResourceNames[r.resource]);
            resources.AppendObject(ChangeList(r.change));
        }
        tallies.AppendText(entity.entity);
        tallies.AppendObject(resources);
    }
    CTclDataObj totals = List();
    for (const runview::ResourceChange& r : c.totals) {
        totals.AppendText(runview::kResourceNames[r.resource]);
        totals.AppendObject(ChangeList(r.change));
    }
    auto names = [](const std::vector<std::string>& list) {
        CTclDataObj out = List();
        for (const std::string& name : list)
            out.AppendText(name);
        return out;
    };
    // Entity by entity, as tallies: a dict of dicts.
    CTclDataObj exceeded = List();
    for (std::size_t i = 0; i < c.exceeded.size();) {
        const std::string& entity = c.exceeded[i].entity;
        CTclDataObj resources = List();
        for (; i < c.exceeded.size() && c.exceeded[i].entity == entity; ++i) {
            CTclDataObj change = ChangeList(c.exceeded[i].change);
            change.AppendText(runview::ToleranceText(c.exceeded[i].tolerance));
            resources.AppendText(runview::kResourceNames[c.exceeded[i].resource]);
            resources.AppendObject(change);
        }
        exceeded.AppendText(entity);
        exceeded.AppendObject(resources);
    }

    CTclDataObj dict = List();
    dict.AppendText("same");
    dict.AppendObject(CTclDataObj(c.Same() ? 1 : 0));
    dict.AppendText("tallies");
    dict.AppendObject(tallies);
    dict.AppendText("totals");
    dict.AppendObject(totals);
    dict.AppendText("baselineOnly");
    dict.AppendObject(names(c.baselineOnly));
    dict.AppendText("currentOnly");
    dict.AppendObject(names(c.currentOnly));
    dict.AppendText("items");
    dict.AppendObject(ValueChanges(c.items));
    dict.AppendText("rows");
    dict.AppendObject(ValueChanges(c.rows));
    dict.AppendText("exceeded");
    dict.AppendObject(exceeded);
    return dict;
}

}  // namespace

/*
 *----------------------------------------------------------------------
 * CmdCompareReports --
 *
 *	Compares the report files -baseline and -current, gating tally
 *	increases on -tolerance.
 *
 * Results:
 *	AppStatusOk with the comparison: a dict (same, tallies, totals,
 *	baselineOnly, currentOnly, items, rows, exceeded), or with -format
 *	text, json or markdown that text. AppStatusFailed for a file that
 *	cannot be read (the reasons of ReadReport), a tolerance or a format
 *	that is none (BADVALUE SWITCH VALUE).
 *
 * Side effects:
 *	None; the store is not touched.
 *----------------------------------------------------------------------
 */
TAppStatus CXMLCommandSet::CmdCompareReports(CCmdArguments* args, CTclResultObj* result)
{
    static const char kWhere[] = "CmdCompareReports";
    CCmdArgument* baseline = args->Find("-baseline");
    CCmdArgument* current = args->Find("-current");
    CCmdArgument* tolerance = args->Find("-tolerance");
    CCmdArgument* format = args->Find("-format");
    if (IsInvalidPointer(baseline, kWhere) || IsInvalidPointer(current, kWhere))
        return AppStatusBadArgument;

    runview::Tolerances tolerances;
    if (tolerance != nullptr) {
        const int count = tolerance->GetNumElements();
        if (count % 2 != 0)
            return BadValue("-tolerance", tolerance->GetStringValue(),
                            "tolerance \"" + tolerance->GetStringValue()
                                + "\" is no dict of resource and tolerance");
        std::vector<std::pair<std::string, std::string>> pairs;
        for (int i = 0; i < count; i += 2)
            pairs.emplace_back(tolerance->GetElement(i).GetStringValue(),
                               tolerance->GetElement(i + 1).GetStringValue());
        std::string error;
        if (!runview::ParseTolerances(pairs, tolerances, error))
            return BadValue("-tolerance", tolerance->GetStringValue(), error);
    }
    const std::string formatName = format != nullptr ? format->GetStringValue() : "dict";
    std::optional<runview::TFormat> textFormat;
    if (formatName == "text")
        textFormat = runview::TFormat::Text;
    else if (formatName == "json")
        textFormat = runview::TFormat::Json;
    else if (formatName == "markdown")
        textFormat = runview::TFormat::Markdown;
    else if (formatName != "dict")
        return BadValue("-format", formatName,
                        "bad format \"" + formatName + "\": must be dict, text, json or markdown");

    m_platform.HoldForReaders();
    const std::optional<runview::RunReport> a = ReadRun(baseline->GetStringValue());
    if (!a)
        return AppStatusFailed;
    const std::optional<runview::RunReport> b = ReadRun(current->GetStringValue());
    if (!b)
        return AppStatusFailed;
    const runview::Comparison comparison = runview::Compare(*a, *b, tolerances);
    if (textFormat)
        *result = runview::FormatComparison(comparison, *a, *b, *textFormat);
    else
        result->AppendObject(ComparisonDict(comparison));
    return AppStatusOk;
}

/*
 *----------------------------------------------------------------------
 * CmdExportTally --
 *
 *	The tally of the report file -path, or of the report -report of the
 *	store, as -format csv or json.
 *
 * Results:
 *	AppStatusOk with the text; AppStatusFailed for neither or both of
 *	-path and -report (BADARGUMENT), a report not in the store (NOREPORT
 *	NAME), a file that cannot be read, a format that is none.
 *----------------------------------------------------------------------
 */
TAppStatus CXMLCommandSet::CmdExportTally(CCmdArguments* args, CTclResultObj* result)
{
    CCmdArgument* path = args->Find("-path");
    CCmdArgument* paths = args->Find("-paths");
    CCmdArgument* report = args->Find("-report");
    CCmdArgument* format = args->Find("-format");
    const std::string formatName = format != nullptr ? format->GetStringValue() : "csv";
    if (formatName != "csv" && formatName != "json")
        return BadValue("-format", formatName,
                        "bad format \"" + formatName + "\": must be csv or json");
    if ((path != nullptr) + (paths != nullptr) + (report != nullptr) != 1) {
        CAppMgr::SendError({"BADARGUMENT", "-path", "-paths", "-report"},
                           "give one of -path, -paths and -report");
        return AppStatusFailed;
    }

    if (paths != nullptr) {
        // Several files: one table, each record with its file first.
        m_platform.HoldForReaders();
        std::vector<runview::RunReport> runs;
        for (int i = 0; i < paths->GetNumElements(); ++i) {
            std::optional<runview::RunReport> one =
                ReadRun(paths->GetElement(i).GetStringValue());
            if (!one)
                return AppStatusFailed;
            runs.push_back(std::move(*one));
        }
        std::vector<const runview::RunReport*> shown;
        for (const runview::RunReport& one : runs)
            shown.push_back(&one);
        *result = formatName == "csv" ? runview::TallyCsv(shown, true)
                                      : runview::TallyJson(shown, true);
        return AppStatusOk;
    }
    std::optional<runview::RunReport> run;
    if (path != nullptr) {
        m_platform.HoldForReaders();
        run = ReadRun(path->GetStringValue());
    } else {
        const std::string name = report->GetStringValue();
        const std::shared_ptr<CXMLReport> held = m_context.reports.Hold(name);
        if (held == nullptr)
            return AppStatusFailed;
        run = RunReportOf(*held, std::string());
    }
    if (!run)
        return AppStatusFailed;
    const std::vector<const runview::RunReport*> runs{&*run};
    *result = formatName == "csv" ? runview::TallyCsv(runs, false) : runview::TallyJson(runs, false);
    return AppStatusOk;
}

/*
 *----------------------------------------------------------------------
 * CmdRenderReports --
 *
 *	The report files -paths as one HTML page, or their batch table in
 *	Markdown, against -baseline when given.
 *
 * Results:
 *	AppStatusOk with the page or the table; AppStatusFailed for a file
 *	that cannot be read, an empty or malformed -paths, a format that is
 *	none.
 *----------------------------------------------------------------------
 */
TAppStatus CXMLCommandSet::CmdRenderReports(CCmdArguments* args, CTclResultObj* result)
{
    static const char kWhere[] = "CmdRenderReports";
    CCmdArgument* paths = args->Find("-paths");
    CCmdArgument* baseline = args->Find("-baseline");
    CCmdArgument* format = args->Find("-format");
    if (IsInvalidPointer(paths, kWhere))
        return AppStatusBadArgument;
    const std::string formatName = format != nullptr ? format->GetStringValue() : "html";
    if (formatName != "html" && formatName != "markdown")
        return BadValue("-format", formatName,
                        "bad format \"" + formatName + "\": must be html or markdown");
    const int count = paths->GetNumElements();
    if (count == 0)
        return BadValue("-paths", paths->GetStringValue(), "no report file given");

    m_platform.HoldForReaders();
    std::optional<runview::RunReport> base;
    if (baseline != nullptr) {
        base = ReadRun(baseline->GetStringValue());
        if (!base)
            return AppStatusFailed;
    }
    std::vector<runview::RunReport> runs;
    runs.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::optional<runview::RunReport> run = ReadRun(paths->GetElement(i).GetStringValue());
        if (!run)
            return AppStatusFailed;
        runs.push_back(std::move(*run));
    }
    std::vector<const runview::RunReport*> shown;
    for (const runview::RunReport& run : runs)
        shown.push_back(&run);
    const runview::RunReport* against = base ? &*base : nullptr;
    *result = formatName == "html" ? runview::RenderHtml(shown, against)
                                   : runview::RenderMarkdown(shown, against);
    return AppStatusOk;
}
