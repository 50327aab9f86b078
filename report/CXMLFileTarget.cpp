#include "report/CXMLFileTarget.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

CXMLFileTarget::CXMLFileTarget(const std::string& path) : m_path(path), m_target(path) {}

CXMLFileTarget::~CXMLFileTarget() { Abandon(); }

void CXMLFileTarget::Fail(int error)
{
    if (m_error.empty())
        m_error = "unable to write report \"" + m_path + "\": " + std::strerror(error);
}

bool CXMLFileTarget::Open()
{
    struct stat st;
    if (m_path.empty()) {
        Fail(ENOENT);
        return false;
    }
    if (stat(m_path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            Fail(EISDIR);
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            // Non-blocking open: a pipe nobody reads fails at once instead of hanging.
            m_fd = open(m_path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
            if (m_fd < 0) {
                Fail(errno);
                return false;
            }
            fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
            m_buffer.resize(kBufferSize);
            return true;
        }
        m_mode = st.st_mode & 07777;
        // Replace the file a symbolic link names, not the link.
        char resolved[PATH_MAX];
        if (realpath(m_path.c_str(), resolved) != nullptr)
            m_target = resolved;
    } else if (errno == ENOENT) {
        struct stat link;
        if (lstat(m_path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            // A link to a file not there yet: create that file, keep the link.
            m_fd = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (m_fd < 0) {
                Fail(errno);
                return false;
            }
            m_buffer.resize(kBufferSize);
            return true;
        }
        m_mode = NewFileMode();
    } else {
        Fail(errno);
        return false;
    }

    std::string pattern = FolderOf(m_target) + "/." + BaseOf(m_target) + ".XXXXXX";
    m_fd = mkostemp(&pattern[0], O_CLOEXEC);
    if (m_fd < 0) {
        Fail(errno);
        return false;
    }
    m_tempPath = pattern;
    m_buffer.resize(kBufferSize);
    return true;
}

void CXMLFileTarget::WriteOut(const char* data, std::size_t size)
{
    while (size > 0 && m_error.empty()) {
        const ssize_t written = write(m_fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void CXMLFileTarget::writeChars(const XMLByte* const toWrite, const XMLSize_t count,
                                xercesc::XMLFormatter* const)
{
    if (m_fd < 0 || !m_error.empty())
        return;  // the first failure is the one reported; the rest is wasted
    const char* data = reinterpret_cast<const char*>(toWrite);
    if (m_used + count > m_buffer.size()) {
        WriteOut(m_buffer.data(), m_used);
        m_used = 0;
        if (count > m_buffer.size()) {
            WriteOut(data, count);
            return;
        }
    }
    std::memcpy(m_buffer.data() + m_used, data, count);
    m_used += count;
}

void CXMLFileTarget::flush()
{
    if (m_fd < 0)
        return;
    WriteOut(m_buffer.data(), m_used);
    m_used = 0;
}

bool CXMLFileTarget::Commit()
{
    if (m_fd < 0)
        return false;
    flush();
    if (m_error.empty()) {
        if (!m_tempPath.empty()) {
            if (fchmod(m_fd, m_mode) != 0 || fsync(m_fd) != 0)
                Fail(errno);
        } else if (fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) {
            Fail(errno);  // devices and pipes cannot be synced; that is no failure
        }
    }
    const int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0)
        Fail(errno);
    if (!m_error.empty()) {
        Abandon();
        return false;
    }
    if (!m_tempPath.empty()) {
        if (rename(m_tempPath.c_str(), m_target.c_str()) != 0) {
            Fail(errno);
            Abandon();
            return false;
        }
        m_tempPath.clear();
        // Make the rename itself durable; a folder that cannot be synced is no failure.
        const int folder = open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            fsync(folder);
            close(folder);
        }
    }
    return true;
}

void CXMLFileTarget::Abandon()
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}
