// Run reports as a person would rather read them: one self-contained HTML
// page (no script, style sheet, font or image from elsewhere; readable
// printed), and a Markdown table for CI job summaries.
#pragma once

#include "runview/RunReport.h"

#include <string>
#include <vector>

namespace runview {

/// One report: its root attributes, sections, data items and tables, and
/// its tally as a bar chart per entity (inline SVG) with the totals. Several
/// reports, or any with a baseline: a table with a row per run and its
/// totals per resource, the baseline's first, each count with its change
/// against the baseline, increases marked; one report is detailed below it.
/// Every count shown carries data-resource and data-count, so that a
/// program can read the page back.
std::string RenderHtml(const std::vector<const RunReport*>& runs, const RunReport* baseline);

/// The batch table of RenderHtml in Markdown.
std::string RenderMarkdown(const std::vector<const RunReport*>& runs, const RunReport* baseline);

}  // namespace runview
