/*
 * Cuts messages back out of the one joined text by the offsets in m_starts: a message runs from
 * its own offset to the next one, or to the end of the text for the last.
 */
#include "xml/CXMLMessageList.h"

void CXMLMessageList::clear()
{
    m_joined.clear();
    m_starts.clear();
}

std::string_view CXMLMessageList::operator[](std::size_t index) const
{
    // The offset marks the separator, three characters long, so the text of the first message
    // begins at 3.
    const std::size_t begin = m_starts[index] + kSeparator.size();
    const std::size_t end = index + 1 < m_starts.size() ? m_starts[index + 1] : m_joined.size();
    return std::string_view(m_joined).substr(begin, end - begin);
}

std::string_view CXMLMessageList::JoinedRange(std::size_t first, std::size_t last) const
{
    // Also keeps first == size() away from m_starts, where it would be out of range.
    if (first >= last)
        return std::string_view();
    const std::size_t begin = m_starts[first];
    const std::size_t end = last < m_starts.size() ? m_starts[last] : m_joined.size();
    return std::string_view(m_joined).substr(begin, end - begin);
}

std::list<std::string> CXMLMessageList::ToList() const
{
    std::list<std::string> messages;
    for (std::size_t i = 0; i < size(); ++i)
        messages.emplace_back((*this)[i]);
    return messages;
}
