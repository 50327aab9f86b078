/*
 * Keeps the entries in a vector, with a hash index from key to position.
 */
#include "report/COrderedStringMap.h"

void COrderedStringMap::Add(const std::string& key, const std::string& value)
{
    // Must precede the append, as size() is then the new entry's position; emplace ignores a
    // repeated key.
    m_index.emplace(key, m_entries.size());
    m_entries.emplace_back(key, value);
}

const std::string& COrderedStringMap::Lookup(const std::string& key) const
{
    static const std::string kEmpty;
    auto found = m_index.find(key);
    return found == m_index.end() ? kEmpty : m_entries[found->second].second;
}
