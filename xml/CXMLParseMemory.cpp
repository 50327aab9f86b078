/*
 * Counts the bytes handed out to the parser and refuses a request that would pass the cap.
 * allocate writes the requested size into a header before the block, and deallocate reads it there
 * to lower the count, so a block must go back through this manager.
 */
#include "xml/CXMLParseMemory.h"

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <cstdlib>
#include <limits>

using namespace xercesc;

namespace {

// Each block starts with its size, kept to the alignment malloc gives.
constexpr std::size_t kHeader = alignof(std::max_align_t);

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

MemoryManager* CXMLParseMemory::getExceptionMemoryManager()
{
    return XMLPlatformUtils::fgMemoryManager;
}

void* CXMLParseMemory::allocate(XMLSize_t size)
{
    // m_used never exceeds m_cap, so this difference cannot wrap, while m_used + size could.
    if (size > m_cap - m_used) {
        m_refused = true;
        throw OutOfMemoryException();
    }
    void* block = std::malloc(size + kHeader);
    if (block == nullptr)
        throw OutOfMemoryException();
    *static_cast<std::size_t*>(block) = size;
    // Counted only once malloc has succeeded; the header is not counted.
    m_used += size;
    if (m_used > m_peak)
        m_peak = m_used;
    return static_cast<char*>(block) + kHeader;
}

void CXMLParseMemory::deallocate(void* p)
{
    if (p == nullptr)
        return;
    void* block = static_cast<char*>(p) - kHeader;
    m_used -= *static_cast<std::size_t*>(block);
    std::free(block);
}

std::string CXMLParseMemory::RefusalText(std::size_t fileSize) const
{
    return "the document expands to more than " + std::to_string(m_cap >> 20)
           + " MB in memory, the limit for a file of " + std::to_string(fileSize) + " bytes";
}
