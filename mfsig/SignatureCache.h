// The signature files the front end has read, kept while they stay as they
// were: a compiler locates every call site against the same few files, and
// reading a file costs a hundred times what matching a call does.
#pragma once

#include "signature/CXMLMFSignatureReader.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

class CSignatureCache {
public:
    /// What the kept files may add up to, counted in their sizes on disk;
    /// the files read least recently go first past it.
    static constexpr std::size_t kDefaultBudget = 64u << 20;

    explicit CSignatureCache(std::size_t budget = kDefaultBudget) : m_budget(budget) {}
    CSignatureCache(const CSignatureCache&) = delete;
    CSignatureCache& operator=(const CSignatureCache&) = delete;

    /// The file at path, read whole: the one kept when the path still names
    /// a file of the same device, inode, size and modification time (to the
    /// nanosecond), else read afresh. Only a file read without a problem is
    /// kept. The value stays valid for its holder whatever the cache does
    /// meanwhile (a script called back may forget it).
    std::shared_ptr<const CXMLMFSignatureFile> Get(const std::string& path);

    /// Drops the file kept for path, under whatever name it was read (a
    /// relative one, a link): how many names were dropped, 0 when none.
    std::size_t Forget(const std::string& path);
    /// Drops every file kept; how many were.
    std::size_t ForgetAll();

    std::size_t GetCount() const { return m_entries.size(); }
    /// The sizes of the kept files added up.
    std::size_t GetSize() const { return m_size; }
    std::size_t GetBudget() const { return m_budget; }

private:
    struct CEntry {
        std::shared_ptr<const CXMLMFSignatureFile> file;
        CXMLMFSignatureFile::CIdentity identity;
        std::list<std::string>::iterator use;  // its place in m_uses
    };

    void Keep(const std::string& path, std::shared_ptr<const CXMLMFSignatureFile> file,
              const CXMLMFSignatureFile::CIdentity& identity);
    void Drop(std::unordered_map<std::string, CEntry>::iterator entry);

    std::size_t m_budget;
    std::size_t m_size = 0;
    std::unordered_map<std::string, CEntry> m_entries;
    std::list<std::string> m_uses;  // the paths, most recently used first
};
