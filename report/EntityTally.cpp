/*
 * Maps resource texts to canonical names and sums counts by column. kResourceNames drives all of
 * it: MakeResourceNames copies it into the lookup map, ResolveResource uses that map to get a
 * canonical name, and Add finds the column by that name's position in the array.
 */
#include "report/EntityTally.h"

#include <cstring>

namespace {

const struct {
    const char* key;
    const char* canonical;
} kResourceNames[] = {
    {"DFF", "DFF"}, {"*", "MUL"},  {"+", "ADD"},  {"&", "AND"},   {"|", "OR"},   {"==", "EQEQ"},
    {"!=", "NE"},   {">", "GT"},   {"<", "LT"},   {">=", "GTE"},  {"<=", "LTE"}, {"-", "SUB"},
};
static_assert(sizeof(kResourceNames) / sizeof(kResourceNames[0]) == EntityTally::kColumns,
              "one column per resource name");

}  // namespace

COrderedStringMap MakeResourceNames()
{
    COrderedStringMap names;
    for (const auto& entry : kResourceNames)
        names.Add(entry.key, entry.canonical);
    return names;
}

std::string ResolveResource(const COrderedStringMap& names, const std::string& resource)
{
    // "GT" is a column name, not a key, so it is looked up as ">".
    const std::string& key = resource == "GT" ? std::string(">") : resource;
    const std::string& canonical = names.Lookup(key);
    if (!canonical.empty())
        return canonical;
    // Tried only after the exact lookup found nothing: "mult_8" gives "MUL".
    if (resource.find("mult") != std::string::npos)
        return names.Lookup("*");
    return std::string();
}

bool EntityTally::Add(const std::string& canonical, std::int64_t count)
{
    for (std::size_t column = 0; column < kColumns; ++column) {
        if (canonical == kResourceNames[column].canonical) {
            m_counts[column] += count;
            return true;
        }
    }
    return false;
}

const char* EntityTally::ColumnName(std::size_t column)
{
    // A column past the end gives the empty text.
    return column < kColumns ? kResourceNames[column].canonical : "";
}
