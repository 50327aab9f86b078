/*
 * Renders run reports as one HTML page or as a Markdown table, appending piece by piece to a
 * single string. RenderHtml picks the layout from the number of runs and the presence of a
 * baseline: a table of totals, the details of a single run, or both. Change from Compare.h
 * supplies deltas and percentages, but no tolerance is applied here. Text taken from reports
 * passes through HtmlText or MarkdownCell on its way out, while resource names are constants and
 * go in as they are. The run pointers must not be null; a null baseline means that there is none.
 */
#include "runview/Page.h"

#include "runview/Compare.h"
#include "runview/Text.h"

#include <algorithm>
#include <cstdlib>

namespace runview {

namespace {

// Colours print as shown (print-color-adjust); bars stay visible in grey.
const char kStyle[] = R"(
:root { --ink: #1d2430; --muted: #5b6472; --line: #d5d9e0; --bar: #3f6fb5; --neg: #b5543f;
        --up: #b3261e; --down: #1e7b34; --head: #f2f4f7; }
* { box-sizing: border-box; }
body { font: 14px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, "DejaVu Sans", sans-serif;
       color: var(--ink); margin: 0 auto; padding: 24px 32px; max-width: 1200px; }
h1 { font-size: 22px; margin: 0 0 4px; }
h2 { font-size: 17px; margin: 28px 0 8px; border-bottom: 2px solid var(--line); padding-bottom: 4px; }
h3 { font-size: 14px; margin: 16px 0 6px; }
.source, .note { color: var(--muted); margin: 0 0 12px; }
table { border-collapse: collapse; margin: 6px 0 14px; font-variant-numeric: tabular-nums; }
th, td { border: 1px solid var(--line); padding: 3px 8px; text-align: left; vertical-align: top; }
th { background: var(--head); font-weight: 600; }
td.count, th.count { text-align: right; white-space: nowrap; }
td.up { background: #fdecea; }
tr.baseline td { background: #f8f9fb; font-style: italic; }
.change { display: block; font-size: 11px; color: var(--muted); }
.change.up { color: var(--up); font-weight: 600; }
.change.down { color: var(--down); }
dl.items { display: grid; grid-template-columns: max-content auto; gap: 2px 16px; margin: 6px 0 14px; }
dl.items dt { font-weight: 600; }
dl.items dd { margin: 0; white-space: pre-wrap; }
.charts { display: flex; flex-wrap: wrap; align-items: flex-start; gap: 12px 24px; }
figure.entity { margin: 0; border: 1px solid var(--line); border-radius: 6px; padding: 8px 12px; }
figure.entity figcaption { font-weight: 600; margin-bottom: 4px; }
svg text { font: 12px system-ui, "DejaVu Sans", sans-serif; fill: var(--ink); }
svg .bar { fill: var(--bar); }
svg .bar.negative { fill: var(--neg); }
@media print {
  body { padding: 0; max-width: none; font-size: 10pt; }
  h2 { break-after: avoid; }
  figure.entity, tr, dl.items { break-inside: avoid; }
  * { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
}
)";

// Returns plain text, which the callers still have to escape.
std::string RunTitle(const RunReport& run)
{
    return run.source.empty() ? run.name : run.name + " (" + run.source + ")";
}

// The extra part is appended as finished HTML, so it must already be escaped; here it comes from
// ChangeSpan. The cell recognises an increase by the class text "change up" in it, so the two
// methods have to agree on that wording.
std::string CountCell(std::size_t resource, std::int64_t count, const std::string& extra = "")
{
    // An increase marks its cell too, for the eye that scans the table.
    const bool up = extra.find("change up") != std::string::npos;
    // The bare number stands in data-count as well, because the text of the cell may go on with
    // the change.
    return std::string(up ? "<td class=\"count up\"" : "<td class=\"count\"") + " data-resource=\"" + std::string(kResourceNames[resource])
           + "\" data-count=\"" + std::to_string(count) + "\">" + std::to_string(count) + extra
           + "</td>";
}

// Gives no markup for an unchanged count. For a baseline of 0 the delta stands without a
// percentage.
std::string ChangeSpan(std::int64_t baseline, std::int64_t current)
{
    const Change change{baseline, current};
    const std::int64_t delta = change.Delta();
    if (delta == 0)
        return "";
    std::string text = SignedText(delta);
    if (auto percent = change.Percent())
        text += " (" + std::string(*percent > 0 ? "+" : "") + PercentText(*percent) + "%)";
    // The arrow says it without colour, as printed in black and white.
    return delta > 0 ? "<span class=\"change up\" title=\"increase\">&#9650; " + text + "</span>"
                     : "<span class=\"change down\" title=\"decrease\">&#9660; " + text + "</span>";
}

// Puts the baseline, if there is one, in the first row and the runs below it in the order given.
void BatchTable(std::string& out, const std::vector<const RunReport*>& runs,
                const RunReport* baseline)
{
    out += "<section id=\"runs\"><h2>Runs</h2>\n";
    if (baseline != nullptr)
        out += "<p class=\"note\">Totals per resource; each count with its change against the "
               "baseline, increases marked &#9650;.</p>\n";
    else
        out += "<p class=\"note\">Totals per resource.</p>\n";
    out += "<table class=\"batch\"><thead><tr><th>run</th><th>file</th>";
    for (const char* name : kResourceNames)
        out += std::string("<th class=\"count\">") + name + "</th>";
    out += "</tr></thead><tbody>\n";
    // The baseline is recognised by its address, not by its name, so a run that merely shares the
    // name is still compared. The baseline's own row gets no change spans.
    auto row = [&](const RunReport& run, const char* kind) {
        out += "<tr class=\"" + std::string(kind) + "\" data-run=\"" + HtmlText(run.name) + "\"><td>"
               + HtmlText(run.name) + (baseline == &run ? " <em>(baseline)</em>" : "")
               + "</td><td>" + HtmlText(run.source) + "</td>";
        for (std::size_t r = 0; r < kResources; ++r)
            out += CountCell(r, run.totals[r],
                             baseline != nullptr && baseline != &run
                                 ? ChangeSpan(baseline->totals[r], run.totals[r])
                                 : std::string());
        out += "</tr>\n";
    };
    if (baseline != nullptr)
        row(*baseline, "baseline");
    for (const RunReport* run : runs)
        row(*run, "run");
    out += "</tbody></table></section>\n";
}

/// One entity's non-zero counts as horizontal bars, scaled to the largest
/// magnitude among them.
void EntityChart(std::string& out, const std::string& entity, const Counts& counts)
{
    // Collects the columns to draw in their fixed order, and the scale on the way. Magnitudes are
    // used so that a negative count can set the scale too.
    std::vector<std::size_t> shown;
    std::int64_t largest = 0;
    for (std::size_t r = 0; r < kResources; ++r)
        if (counts[r] != 0) {
            shown.push_back(r);
            largest = std::max<std::int64_t>(largest, std::llabs(counts[r]));
        }
    out += "<figure class=\"entity\" data-entity=\"" + HtmlText(entity) + "\"><figcaption>"
           + HtmlText(entity) + "</figcaption>\n";
    // Leaving here also protects the division below: once a count is shown, largest is at least 1.
    if (shown.empty()) {
        out += "<p class=\"note\">nothing counted</p></figure>\n";
        return;
    }
    // Three bars give a drawing 48 + 220 + 90 = 358 wide and 3 * 20 = 60 high. The longest bar
    // ends at 268 and its number starts at 274, which leaves 84 for the digits.
    const int rowHeight = 20, labelWidth = 48, barWidth = 220, valueWidth = 90;
    const int width = labelWidth + barWidth + valueWidth;
    const int height = rowHeight * static_cast<int>(shown.size());
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"" + std::to_string(width)
           + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width)
           + " " + std::to_string(height) + "\"><title>" + HtmlText(entity)
           + ": resources</title>\n";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::size_t r = shown[i];
        const int y = static_cast<int>(i) * rowHeight;
        const double share = static_cast<double>(std::llabs(counts[r])) / static_cast<double>(largest);
        // Rounds to whole units and keeps at least 1, so that a small count stays visible. With
        // counts 40 and -10 the bars are 220 and 55 long; 1 beside 1000 would round to 0 and is
        // drawn as 1.
        const int length = std::max(1, static_cast<int>(share * barWidth + 0.5));
        out += "<g data-resource=\"" + std::string(kResourceNames[r]) + "\" data-count=\""
               + std::to_string(counts[r]) + "\"><text x=\"0\" y=\"" + std::to_string(y + 14)
               + "\">" + kResourceNames[r] + "</text><rect class=\"bar"
               + (counts[r] < 0 ? " negative" : "") + "\" x=\"" + std::to_string(labelWidth)
               + "\" y=\"" + std::to_string(y + 3) + "\" width=\"" + std::to_string(length)
               + "\" height=\"" + std::to_string(rowHeight - 6) + "\"/><text x=\""
               + std::to_string(labelWidth + length + 6) + "\" y=\"" + std::to_string(y + 14)
               + "\">" + std::to_string(counts[r]) + "</text></g>\n";
    }
    out += "</svg></figure>\n";
}

// Shows the counts twice, as a table with the totals in its last row and then as one chart per
// entity in the same order. The totals get no chart.
void TallySection(std::string& out, const RunReport& run)
{
    out += "<section id=\"resources\"><h2>Resources</h2>\n";
    // The flag tells a run that tallied nothing at all from one with an empty tally, which would
    // still get its table and TOTAL row.
    if (!run.tallied) {
        out += "<p class=\"note\">No resources were tallied.</p></section>\n";
        return;
    }
    out += "<table class=\"totals\"><thead><tr><th>entity</th>";
    for (const char* name : kResourceNames)
        out += std::string("<th class=\"count\">") + name + "</th>";
    out += "</tr></thead><tbody>\n";
    for (const auto& [entity, counts] : run.tallies) {
        out += "<tr data-entity=\"" + HtmlText(entity) + "\"><td>" + HtmlText(entity) + "</td>";
        for (std::size_t r = 0; r < kResources; ++r)
            out += CountCell(r, counts[r]);
        out += "</tr>\n";
    }
    out += "<tr class=\"total\" data-entity=\"TOTAL\"><th>TOTAL</th>";
    for (std::size_t r = 0; r < kResources; ++r)
        out += CountCell(r, run.totals[r]);
    out += "</tr></tbody></table>\n<div class=\"charts\">\n";
    for (const auto& [entity, counts] : run.tallies)
        EntityChart(out, entity, counts);
    out += "</div></section>\n";
}

// Shows a table of the report without the rows that TallySection already covers. Rows of the same
// names in a table that is no tally table are kept.
void TableView(std::string& out, const Entry& table)
{
    out += "<h3>" + HtmlText(table.name) + "</h3>\n";
    std::vector<const Row*> rows;
    for (const Row& row : table.rows)
        if (!(table.isTallyTable && (row.name == "RESOURCE" || row.name == "TOTALS")))
            rows.push_back(&row);
    if (table.isTallyTable)
        out += "<p class=\"note\">The resource rows of this table are shown under "
               "Resources.</p>\n";
    // A tally table may have nothing left after the filter; the note above then stands alone, and
    // "no rows" is kept for tables that really have none.
    if (rows.empty()) {
        if (!table.isTallyTable)
            out += "<p class=\"note\">no rows</p>\n";
        return;
    }
    // The heads are the keys of the first row shown, and the cells below follow each row's own
    // order, so the rows are expected to list the same keys in the same order.
    out += "<table><thead><tr><th>row</th>";
    for (const auto& value : rows.front()->values)
        out += "<th>" + HtmlText(value.first) + "</th>";
    out += "</tr></thead><tbody>\n";
    for (const Row* row : rows) {
        out += "<tr><td>" + HtmlText(row->name) + "</td>";
        for (const auto& value : row->values)
            out += "<td>" + HtmlText(value.second) + "</td>";
        out += "</tr>\n";
    }
    out += "</tbody></table>\n";
}

// Writes the attributes, the tally and then the sections in report order, with items and tables
// mixed as they come.
void Details(std::string& out, const RunReport& run)
{
    if (!run.attributes.empty()) {
        out += "<dl class=\"items attributes\">";
        for (const auto& [name, value] : run.attributes)
            out += "<dt>" + HtmlText(name) + "</dt><dd>" + HtmlText(value) + "</dd>";
        out += "</dl>\n";
    }
    TallySection(out, run);
    for (const Section& section : run.sections) {
        out += "<section class=\"report-section\"><h2>" + HtmlText(section.name) + "</h2>\n";
        // Tells whether a list of items is open. Neighbouring items share one list, and a table
        // closes it: item, item, table, item gives a list of two, the table, then a list of one.
        bool open = false;
        for (const Entry& entry : section.entries) {
            if (!entry.isTable) {
                if (!open)
                    out += "<dl class=\"items\">";
                open = true;
                out += "<dt>" + HtmlText(entry.name) + "</dt><dd>" + HtmlText(entry.value) + "</dd>";
                continue;
            }
            if (open)
                out += "</dl>\n";
            open = false;
            TableView(out, entry);
        }
        // A section that ends with an item still has its list open, which must be closed before
        // the section is.
        if (open)
            out += "</dl>\n";
        out += "</section>\n";
    }
}

}  // namespace

// One run without a baseline is shown in detail alone. One run with a baseline gets the table of
// totals and its details, and any other number of runs gets the table alone.
std::string RenderHtml(const std::vector<const RunReport*>& runs, const RunReport* baseline)
{
    // False for exactly one run without a baseline, so the code under !batch can take the first
    // run without a check. An empty list counts as a batch and gives the title "0 runs".
    const bool batch = runs.size() != 1 || baseline != nullptr;
    std::string title = batch ? std::to_string(runs.size()) + (runs.size() == 1 ? " run" : " runs")
                              : "Run report " + (runs.empty() ? std::string() : runs.front()->name);
    // The style sheet is written into the page, which therefore loads no other file. The character
    // set comes before the title, as the title may hold text beyond ASCII.
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
                      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                      "<title>" + HtmlText(title) + "</title>\n<style>" + kStyle
                      + "</style></head>\n<body>\n<header><h1>" + HtmlText(title) + "</h1>\n";
    if (!batch)
        out += "<p class=\"source\">" + HtmlText(runs.front()->source) + "</p>\n";
    else if (baseline != nullptr)
        out += "<p class=\"source\">baseline: " + HtmlText(RunTitle(*baseline)) + "</p>\n";
    out += "</header>\n";
    if (batch)
        BatchTable(out, runs, baseline);
    if (runs.size() == 1) {
        // The title of a batch says just "1 run", so the details need a heading that names the
        // run.
        if (batch)
            out += "<h2>" + HtmlText(RunTitle(*runs.front())) + "</h2>\n";
        Details(out, *runs.front());
    }
    out += "</body></html>\n";
    return out;
}

// Gives the totals table of the batch view, whatever the number of runs; there are no details by
// entity or section.
std::string RenderMarkdown(const std::vector<const RunReport*>& runs, const RunReport* baseline)
{
    std::string out = "| run | file |";
    for (const char* name : kResourceNames)
        out += std::string(" ") + name + " |";
    out += "\n|---|---|";
    // The colon at the end aligns the count columns to the right.
    for (std::size_t r = 0; r < kResources; ++r)
        out += "---:|";
    out += "\n";
    auto row = [&](const RunReport& run) {
        out += "| " + MarkdownCell(run.name) + (baseline == &run ? " (baseline)" : "") + " | "
               + MarkdownCell(run.source) + " |";
        for (std::size_t r = 0; r < kResources; ++r) {
            const std::int64_t count = run.totals[r];
            // The bare count is enough when there is nothing to compare with, when this is the
            // baseline itself, or when the count has not changed. Past this test the delta is not
            // 0.
            if (baseline == nullptr || baseline == &run || baseline->totals[r] == count) {
                out += " " + std::to_string(count) + " |";
                continue;
            }
            const Change change{baseline->totals[r], count};
            std::string text = SignedText(change.Delta());
            if (auto percent = change.Percent())
                text += ", " + std::string(*percent > 0 ? "+" : "") + PercentText(*percent) + "%";
            // The three bytes are the upward triangle in UTF-8, the same sign that the HTML page
            // writes as &#9650;. Together with the bold count it marks an increase without colour;
            // a decrease has just its signed change.
            out += change.Delta() > 0
                       ? " **" + std::to_string(count) + "** (" + text + ") \xE2\x96\xB2 |"
                       : " " + std::to_string(count) + " (" + text + ") |";
        }
        out += "\n";
    };
    if (baseline != nullptr)
        row(*baseline);
    for (const RunReport* run : runs)
        row(*run);
    return out;
}

}  // namespace runview
