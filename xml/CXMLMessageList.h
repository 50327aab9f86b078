// The messages a reader collects about its file, kept as the one text they
// are reported as: a file with millions of findings costs their text, not a
// string object and a list node per finding.
#pragma once

#include <cstddef>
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

    bool empty() const { return m_starts.empty(); }
    std::size_t size() const { return m_starts.size(); }
    void clear();

    /// The index-th message, from 0.
    std::string_view operator[](std::size_t index) const;
    /// Every message preceded by "\n\t\t", all joined; "" when there is none.
    const std::string& Joined() const { return m_joined; }
    std::list<std::string> ToList() const;

private:
    std::string m_joined;
    std::vector<std::size_t> m_starts;  // where each message's separator begins
};
