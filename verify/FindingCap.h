// The bound on what one parameter file makes the checker say. A file's
// findings stop after the first 10,000, or sooner once their text passes
// 4 MB; a last finding then says how many more there were and of which kind.
// Real files never come near: a choice of 3,000 overlapping alternatives
// makes 4.5 million findings, which nobody reads and whose text alone would
// outgrow what a Tcl value holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// The rule a finding tells of, for the count of the findings left out.
enum class TFindingKind : std::uint8_t {
    NoAttributes,
    MissingAttribute,
    KeyWithoutDash,
    KeyNotLowerCase,
    BadBoolValue,
    BadRange,
    NoChildren,
    RepeatedKey,
    KeyInChoice,
    NameInChoice,
    RepeatedBool,
    RepeatedString,
    Overlap,
};

class CFindingCap {
public:
    static constexpr std::size_t kMaxFindings = 10000;
    static constexpr std::size_t kMaxTextBytes = std::size_t{4} << 20;

    /// Whether a finding of textBytes bytes is listed, with count findings
    /// of textBefore bytes in all before it in the order they are reported.
    /// Once one is not, none after it is: what is listed is a prefix.
    static bool Lists(std::size_t count, std::size_t textBefore, std::size_t textBytes)
    {
        return count < kMaxFindings && textBefore + textBytes <= kMaxTextBytes;
    }

    /// Counts findings left out, in the order they are reported.
    void LeaveOut(TFindingKind kind, std::size_t count = 1);
    std::size_t GetLeftOut() const { return m_total; }

    /// The last finding: "4488500 more findings are not listed: 4488500
    /// overlapping ranges.", the kinds in the order they first came.
    std::string Summary() const;

private:
    std::array<std::size_t, 13> m_counts{};
    std::vector<TFindingKind> m_order;
    std::size_t m_total = 0;
};
