// The messages a reader collects about its file, kept as the one text they
// are reported as: a file with millions of findings costs their text, not a
// string object and a list node per finding.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <list>
#include <string>
#include <string_view>
#include <vector>

class CXMLMessageList {
public:
    static constexpr std::string_view kSeparator = "\n\t\t";

    /// Appends one message.
    void push_back(std::string_view message) { Add(message); }
    /// Appends one message made of the texts in order, without building it first.
    template <class... Texts> void Add(const Texts&... texts)
    {
        m_starts.push_back(m_joined.size());
        m_joined.append(kSeparator);
        (m_joined.append(std::string_view(texts)), ...);
    }

    /// The same for texts known only at run time.
    void AddPieces(std::initializer_list<std::string_view> texts)
    {
        m_starts.push_back(m_joined.size());
        m_joined.append(kSeparator);
        for (std::string_view text : texts)
            m_joined.append(text);
    }

    bool empty() const { return m_starts.empty(); }
    std::size_t size() const { return m_starts.size(); }
    void clear();

    /// The index-th message, from 0.
    std::string_view operator[](std::size_t index) const;
    /// The messages from first up to last, each preceded by "\n\t\t", as
    /// they stand in the joined text.
    std::string_view JoinedRange(std::size_t first, std::size_t last) const;
    /// Every message preceded by "\n\t\t", all joined; "" when there is none.
    const std::string& Joined() const { return m_joined; }
    std::list<std::string> ToList() const;

private:
    std::string m_joined;
    std::vector<std::size_t> m_starts;  // where each message's separator begins
};
