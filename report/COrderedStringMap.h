// A text-to-text dictionary that keeps insertion order.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class COrderedStringMap {
public:
    using Entry = std::pair<std::string, std::string>;

    /// Appends an entry. A key added twice keeps its first value for Lookup;
    /// both entries are visited.
    void Add(const std::string& key, const std::string& value);
    /// The value stored under key, or the empty text when key is absent.
    const std::string& Lookup(const std::string& key) const;

    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t> m_index;
};
