/*
 * Ties resource names to count columns by array position and tells appended rows from findings.
 */
#include "runview/RunReport.h"

namespace runview {

const std::array<const char*, kResources> kResourceNames = {
    "DFF", "MUL", "ADD", "AND", "OR", "EQEQ", "NE", "GT", "LT", "GTE", "LTE", "SUB",
};

std::size_t ResourceIndex(const std::string& name)
{
    // The match is exact: "MUL" gives 1, while "mul" gives 12, one past the last column.
    for (std::size_t i = 0; i < kResources; ++i)
        if (name == kResourceNames[i])
            return i;
    return kResources;
}

bool IsRunInformation(const Entry& table, const Row& row)
{
    if (table.isTallyTable && (row.name == "RESOURCE" || row.name == "TOTALS"))
        return true;
    return table.name == "GeneralInfo" && row.name == "ElapsedTime";
}

}  // namespace runview
