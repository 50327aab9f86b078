// Resource counts per entity: the resource name table and the counts of one entity.
#pragma once

#include "report/COrderedStringMap.h"

#include <array>
#include <cstdint>
#include <string>

/// The resource texts a script may count and the column each counts in, in
/// the order of the written columns.
COrderedStringMap MakeResourceNames();

/// The canonical resource name a resource text counts as: "GT" is ">", a key
/// of the table gives its column, any other text containing "mult" counts as
/// "MUL". The empty text for a resource that is not recognised.
std::string ResolveResource(const COrderedStringMap& names, const std::string& resource);

/// The counts of one entity, one per canonical name in column order. Counts
/// and sums are 64-bit, so no sequence of 32-bit increments overflows.
class EntityTally {
public:
    static constexpr std::size_t kColumns = 12;

    /// Adds count to the column of canonical; false for a name that is not a column.
    bool Add(const std::string& canonical, std::int64_t count);
    std::int64_t Get(std::size_t column) const { return m_counts[column]; }

    /// The canonical name of a column, from "DFF" to "SUB".
    static const char* ColumnName(std::size_t column);

private:
    std::array<std::int64_t, kColumns> m_counts{};
};
