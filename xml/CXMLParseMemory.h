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
#ifndef XMLAPP_FUZZ_LIMITS
    /// Memory any file may use, however small.
    static constexpr std::size_t kBaseBytes = std::size_t(64) << 20;
    /// Memory per byte of the file on top of that: in the DOM a file of
    /// empty elements (<a/><a/>...) takes 55 times its size, one of typical
    /// parameters about 20 times.
    static constexpr std::size_t kBytesPerFileByte = 128;
#else
    // The fuzz build's, small enough that a few hundred entity references
    // reach the cap within milliseconds; a seed's parse takes 210-390 kB.
    // The unit tests keep covering the real ones.
    static constexpr std::size_t kBaseBytes = std::size_t(1) << 20;
    static constexpr std::size_t kBytesPerFileByte = 16;
#endif

    /// The cap for a file of fileSize bytes.
    static std::size_t CapFor(std::size_t fileSize);

    /// Blocks this large are kept when given back and handed out again for
    /// the same size: the parser makes a reader of about 160 kB for each
    /// entity reference, up to the expansion limit, and a block that large
    /// is otherwise an mmap and munmap each time (always under the
    /// sanitizers).
    /// Larger blocks (the document's texts) are not kept: what is kept is
    /// bounded, 8 blocks of at most a megabyte.
    static constexpr std::size_t kReusedBytes = std::size_t(64) << 10;
    static constexpr std::size_t kReusedMaxBytes = std::size_t(1) << 20;

    explicit CXMLParseMemory(std::size_t cap) : m_cap(cap) {}
    /// Frees what the parser did not give back: it goes before this.
    ~CXMLParseMemory() override;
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

    /// Blocks kept for reuse now: they count as given back.
    std::size_t GetKeptBlocks() const { return m_keptCount; }

private:
    struct CBlock;
    void Hold(CBlock* block);
    void Release(CBlock* block);

    // A few at most: readers nest only as deep as entities do, and one after
    // another they take the same block again and again.
    static constexpr std::size_t kKeptBlocks = 8;
    CBlock* m_kept[kKeptBlocks] = {};
    CBlock* m_held = nullptr;  // every block given out and not back yet
    std::size_t m_keptCount = 0;
    std::size_t m_cap;
    std::size_t m_used = 0;
    std::size_t m_peak = 0;
    bool m_refused = false;
};
