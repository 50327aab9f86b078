// The texts one uniqueness rule has seen so far, kept in storage of its own:
// the streaming checker's texts live only as long as one start tag.
#pragma once

#include "util/StringUtils.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

/// Texts compared exactly (keys).
struct CXMLExactTexts {
    using Hash = std::hash<std::u16string_view>;
    using Equal = std::equal_to<std::u16string_view>;
};

/// Texts compared ignoring ASCII letter case (string values).
struct CXMLLoweredTexts {
    struct Hash {
        std::size_t operator()(std::u16string_view text) const { return HashIgnoringCase(text); }
    };
    struct Equal {
        bool operator()(std::u16string_view a, std::u16string_view b) const
        {
            return CompareStrings(a, b, true) == 0;
        }
    };
};

/// Copies of texts that stay where they are until Clear: views of them go
/// into the sets.
class CXMLTextArena {
public:
    std::u16string_view Keep(std::u16string_view text)
    {
        const std::size_t size = text.size();
        if (size > kBlockUnits / 4) {
            m_oversized.emplace_back(new char16_t[size]);
            text.copy(m_oversized.back().get(), size);
            return std::u16string_view(m_oversized.back().get(), size);
        }
        if (m_inUse == 0 || kBlockUnits - m_used < size) {
            if (m_inUse == m_blocks.size())
                m_blocks.emplace_back(new char16_t[kBlockUnits]);
            ++m_inUse;
            m_used = 0;
        }
        char16_t* at = m_blocks[m_inUse - 1].get() + m_used;
        text.copy(at, size);
        m_used += size;
        return std::u16string_view(at, size);
    }

    /// Forgets every text; the first block is kept for the next ones.
    void Clear()
    {
        if (m_blocks.size() > 1)
            m_blocks.resize(1);
        m_oversized.clear();
        m_inUse = 0;
        m_used = 0;
    }

private:
    static constexpr std::size_t kBlockUnits = 2048;

    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    std::vector<std::unique_ptr<char16_t[]>> m_oversized;
    std::size_t m_inUse = 0;  // blocks holding texts: the last one is filling
    std::size_t m_used = 0;   // units of it
};

/// Most sets are tiny (the children of one alternative), and those stay in
/// a small array; a root's children fill a hash set.
template <class Compare>
class CXMLSeenTexts {
public:
    using Hash = typename Compare::Hash;
    using Equal = typename Compare::Equal;
    /// Texts held in the array before the hash set takes over; the set
    /// starts with room for kGrowth times as many.
    static constexpr std::size_t kSmallCapacity = 16;
    static constexpr std::size_t kGrowth = 4;

    /// True when an equal text was added before; the text is added otherwise.
    bool Add(std::u16string_view text)
    {
        if (!m_large) {
            for (std::size_t i = 0; i < m_count; ++i)
                if (Equal()(m_small[i], text))
                    return true;
            if (m_count < m_small.size()) {
                m_small[m_count++] = m_arena.Keep(text);
                return false;
            }
            m_large = true;
            m_set.reserve(kGrowth * m_small.size());
            m_set.insert(m_small.begin(), m_small.end());
        }
        if (m_set.find(text) != m_set.end())
            return true;
        m_set.insert(m_arena.Keep(text));
        return false;
    }

    void Clear()
    {
        m_count = 0;
        if (m_large) {
            m_set = std::unordered_set<std::u16string_view, Hash, Equal>();
            m_large = false;
        }
        m_arena.Clear();
    }

private:
    std::array<std::u16string_view, kSmallCapacity> m_small;
    std::size_t m_count = 0;
    bool m_large = false;
    std::unordered_set<std::u16string_view, Hash, Equal> m_set;
    CXMLTextArena m_arena;
};
