// What checking one file gave.
#include "check/CheckedFile.h"

// Counts a finding without a rule as an error; only warning rules are left out.
std::size_t CheckedFile::ErrorCount() const
{
    std::size_t count = 0;
    for (const CheckFinding& finding : findings)
        if (finding.rule == nullptr || finding.rule->error)
            ++count;
    return count;
}
