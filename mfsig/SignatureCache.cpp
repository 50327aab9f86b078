// Keeping read signature files, checking them against the file system on
// each use, and letting the least recently used go past the budget.
#include "mfsig/SignatureCache.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

/// The name a file is kept under: absolute and without "." parts or doubled
/// slashes, so that "sig.xml", "./sig.xml" and its full path, or the same
/// relative name after a cd, are one name (the identity still tells a
/// changed file apart). The name as given when the folder is unknown.
std::string KeyOf(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        return path;
    return absolute.lexically_normal().string();
}

}  // namespace

std::shared_ptr<const CXMLMFSignatureFile> CSignatureCache::Get(const std::string& path)
{
    CXMLMFSignatureFile::CIdentity now;
    const bool there = CXMLMFSignatureFile::CIdentity::Of(path, now);
    const std::string key = KeyOf(path);
    const auto found = m_entries.find(key);
    if (found != m_entries.end()) {
        if (there && found->second.identity == now) {
            m_uses.splice(m_uses.begin(), m_uses, found->second.use);
            return found->second.file;
        }
        // Changed, replaced or gone: what was kept no longer says anything.
        Drop(found);
    }
    std::shared_ptr<const CXMLMFSignatureFile> file = CXMLMFSignatureFile::Read(path);
    // The identity of the bytes parsed is taken after the parse: a file
    // rewritten while it was read would be kept, old text under its new
    // identity, for good. Kept only when the path named that file before.
    CXMLMFSignatureFile::CIdentity read;
    if (file->IsSound() && file->GetIdentity(read) && there && read == now)
        Keep(key, file, read);
    return file;
}

void CSignatureCache::Keep(const std::string& path, std::shared_ptr<const CXMLMFSignatureFile> file,
                           const CXMLMFSignatureFile::CIdentity& identity)
{
    const std::size_t size = static_cast<std::size_t>(identity.size);
    if (size > m_budget)
        return;
    while (m_size + size > m_budget && !m_uses.empty())
        Drop(m_entries.find(m_uses.back()));
    m_uses.push_front(path);
    m_entries.emplace(path, CEntry{std::move(file), identity, m_uses.begin()});
    m_size += size;
}

void CSignatureCache::Drop(std::unordered_map<std::string, CEntry>::iterator entry)
{
    m_size -= static_cast<std::size_t>(entry->second.identity.size);
    m_uses.erase(entry->second.use);
    m_entries.erase(entry);
}

std::size_t CSignatureCache::Forget(const std::string& path)
{
    std::size_t count = 0;
    const auto found = m_entries.find(KeyOf(path));
    if (found != m_entries.end()) {
        Drop(found);
        ++count;
    }
    // The same file kept under another name (a link, or a path through one).
    CXMLMFSignatureFile::CIdentity now;
    if (!CXMLMFSignatureFile::CIdentity::Of(path, now))
        return count;
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        const auto next = std::next(entry);
        if (entry->second.identity.device == now.device
            && entry->second.identity.inode == now.inode) {
            Drop(entry);
            ++count;
        }
        entry = next;
    }
    return count;
}

std::size_t CSignatureCache::ForgetAll()
{
    const std::size_t count = m_entries.size();
    m_entries.clear();
    m_uses.clear();
    m_size = 0;
    return count;
}
