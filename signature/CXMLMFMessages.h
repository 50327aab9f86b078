// What reading a signature file found: each message with the element it is
// about, so that a whole-file check can say where.
#pragma once

#include <list>
#include <string>
#include <vector>

class CXMLMFElement;

class CXMLMFMessages {
public:
    enum class TMode {
        /// As the library always read: each element stops at its first
        /// problem, and so does everything around it, each enclosing element
        /// adding a message that says where the problem was.
        FirstProblem,
        /// A check of the whole file: each element still stops at its first
        /// problem, but a failing instance or argument does not stop the
        /// others; the enclosing elements add nothing (each problem has its
        /// own place), and a shape type that is none of the four is a problem
        /// (describing it would fail).
        WholeFile,
    };

    struct CEntry {
        std::string text;
        const CXMLMFElement* subject;  ///< the element it is about; may be null
    };

    explicit CXMLMFMessages(TMode mode = TMode::FirstProblem) : m_mode(mode) {}

    bool IsWholeFile() const { return m_mode == TMode::WholeFile; }

    /// A problem of the element about, its text the pieces joined. Returns
    /// false, so that a check can record a problem and fail in one statement.
    template <class... Texts> bool Problem(const CXMLMFElement* about, const Texts&... texts)
    {
        std::string text;
        (text += ... += texts);
        m_entries.push_back({std::move(text), about});
        return false;
    }
    /// A message saying in which enclosing element the problem before it
    /// lies: kept when reading up to the first problem, left out of a
    /// whole-file check. Returns false.
    template <class... Texts> bool Context(const CXMLMFElement* about, const Texts&... texts)
    {
        if (IsWholeFile())
            return false;
        return Problem(about, texts...);
    }

    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    const std::vector<CEntry>& GetEntries() const { return m_entries; }
    /// The texts, in order, appended to messages.
    void AppendTo(std::list<std::string>& messages) const;

private:
    TMode m_mode;
    std::vector<CEntry> m_entries;
};
