// The last finding of a file whose findings were cut short.
#include "verify/FindingCap.h"

namespace {

// Summary uses the first form for a count of exactly 1 and the second for larger counts.
struct CKindName {
    const char* one;
    const char* many;
};

// In the order of TFindingKind.
const CKindName kKindNames[] = {
    {"declaration without attributes", "declarations without attributes"},
    {"missing attribute", "missing attributes"},
    {"switch argument without \"-\"", "switch arguments without \"-\""},
    {"switch argument not all lower case", "switch arguments not all lower case"},
    {"invalid boolean value", "invalid boolean values"},
    {"invalid range", "invalid ranges"},
    {"element without children", "elements without children"},
    {"repeated key", "repeated keys"},
    {"key on a child of a choice", "keys on children of a choice"},
    {"name on a child of a choice", "names on children of a choice"},
    {"repeated boolean value", "repeated boolean values"},
    {"repeated string value", "repeated string values"},
    {"overlapping range", "overlapping ranges"},
};
// The array takes its length from its rows, so a missing row stops the build here. Only the number
// is checked, not the order, and Overlap has to stay the last kind.
static_assert(sizeof kKindNames / sizeof kKindNames[0]
                  == static_cast<std::size_t>(TFindingKind::Overlap) + 1,
              "a name for every kind");

}  // namespace

void CFindingCap::LeaveOut(TFindingKind kind, std::size_t count)
{
    // A zero count must not put the kind into m_order, where Summary would print it as "0 ...".
    if (count == 0)
        return;
    // A kind beyond the array's 13 counters throws std::out_of_range here.
    std::size_t& counted = m_counts.at(static_cast<std::size_t>(kind));
    // Tested before the addition: a counter still at zero marks a kind's first arrival, so m_order
    // holds it once.
    if (counted == 0)
        m_order.push_back(kind);
    counted += count;
    m_total += count;
}

std::string CFindingCap::Summary() const
{
    // Two overlaps, then one repeated key, give "3 more findings are not listed: 2 overlapping
    // ranges, 1 repeated key."
    std::string text = std::to_string(m_total)
                       + (m_total == 1 ? " more finding is not listed: "
                                       : " more findings are not listed: ");
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        const std::size_t count = m_counts[static_cast<std::size_t>(m_order[i])];
        const CKindName& name = kKindNames[static_cast<std::size_t>(m_order[i])];
        if (i > 0)
            text += ", ";
        text += std::to_string(count) + " " + (count == 1 ? name.one : name.many);
    }
    return text + ".";
}
