/*
 * Flattens an entry into one string, fixed fields first, then aliases in their stored order, with
 * nothing escaped.
 */
#include "tests/support/reference/TSLOutcome.h"

namespace tsloutcome {

std::string Row(const OnDemandFunctionEntry& entry)
{
    std::string row = entry.name + "|" + entry.prettyName + "|" + entry.dll + "|" + entry.xmlfile;
    for (const std::string& alias : entry.aliases)
        row += "|" + alias;
    return row;
}

}  // namespace tsloutcome
