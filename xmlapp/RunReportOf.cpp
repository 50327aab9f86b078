/*
 * Flattens a report's tree into plain values: the root's attributes first, then each child of the
 * root as a section, its children as entries, and the rows of those that are tables. The tally
 * counts come last, from the report itself and not from the tree.
 */
#include "xmlapp/RunReportOf.h"

#include "report/CXMLReport.h"
#include "report/EntityTally.h"

runview::RunReport RunReportOf(const CXMLReport& report, const std::string& source)
{
    const CReportTree& tree = report.GetTree();
    runview::RunReport run;
    run.name = report.GetName();
    run.source = source;
    for (const CReportTree::Attribute& attribute : tree.GetRootAttributes())
        run.attributes.emplace_back(attribute.name, attribute.value);
    const CXMLReportTable* tallyTable = report.GetTallyTable();
    // Without a tally table this stays kNoNode, which the loops below stop at, so no entry is
    // marked as the tally table.
    const CReportTree::NodeId tallyElement =
        tallyTable != nullptr ? tallyTable->GetElement() : CReportTree::kNoNode;

    for (CReportTree::NodeId section = tree.GetFirstChild(CReportTree::kRoot);
         section != CReportTree::kNoNode; section = tree.GetNextSibling(section)) {
        runview::Section& out = run.sections.emplace_back();
        out.name = std::string(tree.GetNameOf(section));
        for (CReportTree::NodeId child = tree.GetFirstChild(section); child != CReportTree::kNoNode;
             child = tree.GetNextSibling(child)) {
            runview::Entry& entry = out.entries.emplace_back();
            entry.name = std::string(tree.GetNameOf(child));
            // A child that holds no text counts as a table, with no rows if it has no children.
            if (tree.HoldsText(child)) {
                entry.value = std::string(tree.GetText(child));
                continue;
            }
            entry.isTable = true;
            entry.isTallyTable = child == tallyElement;
            for (CReportTree::NodeId row = tree.GetFirstChild(child); row != CReportTree::kNoNode;
                 row = tree.GetNextSibling(row)) {
                runview::Row& r = entry.rows.emplace_back();
                r.name = std::string(tree.GetNameOf(row));
                // A table's rows hold their items in their records.
                tree.ForEachRowItem(row, [&](CReportTree::NameId key, std::string_view text) {
                    // text is only a view, so the row gets strings of its own.
                    r.values.emplace_back(std::string(tree.GetNameText(key)), std::string(text));
                });
            }
        }
    }

    // Counts without a table to go to are the report's all the same.
    run.tallied = report.IsTallied();
    if (run.tallied)
        for (const auto& [entity, tally] : report.GetTallies()) {
            runview::Counts& counts = run.tallies[entity];
            for (std::size_t r = 0; r < runview::kResources; ++r) {
                counts[r] = tally.Get(r);
                // Summed over the entities: counts of 2 and 3 for resource r add 5 to totals[r].
                run.totals[r] += counts[r];
            }
        }
    return run;
}
