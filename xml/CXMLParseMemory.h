// The memory a parse may take: a file's entities can expand it far beyond its
// own size, so the parser's memory is counted and capped.
#pragma once

#include <xercesc/framework/MemoryManager.hpp>

#include <cstddef>
#include <string>

/// A memory manager for one parser and the document it builds. An
/// allocation past the cap throws the library's OutOfMemoryException, which
/// ends the parse; the library's own code is written to unwind from it.
class CXMLParseMemory : public xercesc::MemoryManager {
public:
    /// Memory any file may use, however small.
    static constexpr std::size_t kBaseBytes = std::size_t(64) << 20;
    /// Memory per byte of the file on top of that: in the DOM a file of
    /// empty elements (<a/><a/>...) takes 55 times its size, one of typical
    /// parameters about 20 times.
    static constexpr std::size_t kBytesPerFileByte = 128;

    /// The cap for a file of fileSize bytes.
    static std::size_t CapFor(std::size_t fileSize);

    explicit CXMLParseMemory(std::size_t cap) : m_cap(cap) {}
    CXMLParseMemory(const CXMLParseMemory&) = delete;
    CXMLParseMemory& operator=(const CXMLParseMemory&) = delete;

    /// Exceptions may outlive the parse: they take their memory elsewhere.
    xercesc::MemoryManager* getExceptionMemoryManager() override;
    void* allocate(XMLSize_t size) override;
    void deallocate(void* p) override;

    /// Starts counting against cap again for a parser kept from the file
    /// before: what it keeps is counted as a new parser's own would be.
    void Recap(std::size_t cap)
    {
        m_cap = cap > m_used ? cap : m_used;
        m_peak = m_used;
        m_refused = false;
    }
    std::size_t GetCap() const { return m_cap; }
    std::size_t GetUsed() const { return m_used; }
    std::size_t GetPeak() const { return m_peak; }
    /// An allocation was refused for passing the cap.
    bool WasRefused() const { return m_refused; }
    /// What the refusal of a file of fileSize bytes says.
    std::string RefusalText(std::size_t fileSize) const;

private:
    std::size_t m_cap;
    std::size_t m_used = 0;
    std::size_t m_peak = 0;
    bool m_refused = false;
};
