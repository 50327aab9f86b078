// The counted memory of a parse: every block the parser and its document
// take, with its size and its place in a list of the blocks still held.
#include "xml/CXMLParseMemory.h"

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <cstdlib>
#include <limits>

using namespace xercesc;

/// What comes before each block: its size and its neighbours among the
/// blocks held, padded to the alignment malloc gives.
struct CXMLParseMemory::CBlock {
    std::size_t size;
    CBlock* previous;
    CBlock* next;
};

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t kHeader = (sizeof(std::size_t) + 2 * sizeof(void*) + kAlign - 1) / kAlign * kAlign;

}  // namespace

std::size_t CXMLParseMemory::CapFor(std::size_t fileSize)
{
    const std::size_t limit = std::numeric_limits<std::size_t>::max();
    // Dividing first keeps the product and sum below from wrapping. A file of 1 MB gets 64 MB +
    // 128 MB = 192 MB.
    if (fileSize > (limit - kBaseBytes) / kBytesPerFileByte)
        return limit;
    return kBaseBytes + fileSize * kBytesPerFileByte;
}

CXMLParseMemory::~CXMLParseMemory()
{
    for (std::size_t i = 0; i < m_keptCount; ++i)
        std::free(m_kept[i]);
    // The parser is gone: what it still holds it lost. The library does not
    // give back everything when an allocation past the cap unwinds it (a
    // reader's input stream, when the reader itself is refused inside an
    // entity reference); the blocks are this parse's, so they go with it.
    while (m_held != nullptr) {
        CBlock* block = m_held;
        m_held = block->next;
        std::free(block);
    }
}

MemoryManager* CXMLParseMemory::getExceptionMemoryManager()
{
    return XMLPlatformUtils::fgMemoryManager;
}

void CXMLParseMemory::Hold(CBlock* block)
{
    block->previous = nullptr;
    block->next = m_held;
    if (m_held != nullptr)
        m_held->previous = block;
    m_held = block;
}

void CXMLParseMemory::Release(CBlock* block)
{
    if (block->previous != nullptr)
        block->previous->next = block->next;
    else
        m_held = block->next;
    if (block->next != nullptr)
        block->next->previous = block->previous;
}

void* CXMLParseMemory::allocate(XMLSize_t size)
{
    if (size > m_cap - m_used) {
        m_refused = true;
        throw OutOfMemoryException();
    }
    CBlock* block = nullptr;
    if (size >= kReusedBytes && size <= kReusedMaxBytes) {
        // The newest kept block of the size, so the one just given back.
        for (std::size_t i = m_keptCount; i-- > 0;) {
            if (m_kept[i]->size == size) {
                block = m_kept[i];
                m_kept[i] = m_kept[--m_keptCount];
                break;
            }
        }
    }
    if (block == nullptr)
        block = static_cast<CBlock*>(std::malloc(size + kHeader));
    if (block == nullptr)
        throw OutOfMemoryException();
    block->size = size;
    Hold(block);
    m_used += size;
    if (m_used > m_peak)
        m_peak = m_used;
    return reinterpret_cast<char*>(block) + kHeader;
}

void CXMLParseMemory::deallocate(void* p)
{
    if (p == nullptr)
        return;
    CBlock* block = reinterpret_cast<CBlock*>(static_cast<char*>(p) - kHeader);
    Release(block);
    m_used -= block->size;
    if (block->size >= kReusedBytes && block->size <= kReusedMaxBytes) {
        if (m_keptCount == kKeptBlocks) {
            std::free(m_kept[0]);  // the oldest goes
            m_kept[0] = m_kept[--m_keptCount];
        }
        m_kept[m_keptCount++] = block;
        return;
    }
    std::free(block);
}

std::string CXMLParseMemory::RefusalText(std::size_t fileSize) const
{
    return "the document expands to more than " + std::to_string(m_cap >> 20)
           + " MB in memory, the limit for a file of " + std::to_string(fileSize) + " bytes";
}
