#include "report/CXMLFileTarget.h"

#include "host/AppMgr.h"
#include "util/FilePath.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 1 << 16;
// As many links as the kernel follows in one lookup before it gives ELOOP.
constexpr int kMaxLinks = 40;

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

// Follows path while it names a symbolic link, as open would, reading a
// relative link text from the link's own folder. target gets the last name:
// a file, a device, or a name with nothing there yet. 0, or the errno of the
// failure.
int FollowLinks(const std::string& path, std::string& target)
{
    target = path;
    for (int followed = 0;; ++followed) {
        struct stat st;
        if (lstat(target.c_str(), &st) != 0)
            return errno == ENOENT ? 0 : errno;  // not there yet: Commit creates it
        if (!S_ISLNK(st.st_mode))
            return 0;
        if (followed == kMaxLinks)
            return ELOOP;
        char text[PATH_MAX];
        const ssize_t length = readlink(target.c_str(), text, sizeof text);
        if (length < 0)
            return errno;
        if (static_cast<std::size_t>(length) == sizeof text)
            return ENAMETOOLONG;
        const std::string next(text, static_cast<std::size_t>(length));
        const std::size_t slash = target.rfind('/');
        if (next[0] == '/' || slash == std::string::npos)
            target = next;
        else
            target = target.substr(0, slash + 1) + next;
    }
}

bool IsRefusal(int error)
{
    // EINVAL: an id the user namespace cannot map.
    return error == EPERM || error == EINVAL;
}

// Gives the new file the old one's owner and group, or the group alone when
// the caller may not give a file away. 0 when done or refused, else the errno.
int KeepOwner(int fd, uid_t uid, gid_t gid)
{
    if (fchown(fd, uid, gid) == 0)
        return 0;
    if (!IsRefusal(errno))
        return errno;
    if (fchown(fd, static_cast<uid_t>(-1), gid) == 0 || IsRefusal(errno))
        return 0;
    return errno;
}

}  // namespace

CXMLFileTarget::CXMLFileTarget(const std::string& path) : m_path(path) {}

CXMLFileTarget::~CXMLFileTarget() { Abandon(); }

void CXMLFileTarget::Fail(int error)
{
    if (m_error.empty())
        m_reason = CAppMgr::PosixReason(error);
    Fail(std::string(std::strerror(error)));
}

void CXMLFileTarget::Fail(const std::string& reason)
{
    if (!m_error.empty())
        return;
    m_error = "unable to write report \"" + m_path + "\": " + reason;
    if (m_reason.empty())
        m_reason = {"BADPATH", m_path};
}

bool CXMLFileTarget::Open()
{
    struct stat st;
    if (m_path.empty()) {
        Fail(ENOENT);
        return false;
    }
    std::string reason;
    if (!SystemPath(m_path, m_native, reason)) {
        Fail(reason);
        return false;
    }
    if (stat(m_native.c_str(), &st) != 0) {
        // A loop of links ends here with ELOOP; a dangling link goes on.
        if (errno != ENOENT) {
            Fail(errno);
            return false;
        }
        return OpenRegular();
    }
    if (S_ISDIR(st.st_mode)) {
        Fail(EISDIR);
        return false;
    }
    if (S_ISREG(st.st_mode))
        return OpenRegular();
    // The kernel follows the links to a device or pipe here, /proc's too,
    // whose texts (/dev/stdout's "pipe:[...]") name no file to follow by hand.
    // Non-blocking open: a pipe nobody reads fails at once instead of hanging.
    m_fd = open(m_native.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        Fail(errno);
        return false;
    }
    fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    m_buffer.resize(kBufferSize);
    return true;
}

bool CXMLFileTarget::OpenRegular()
{
    const int error = FollowLinks(m_native, m_target);
    if (error != 0) {
        Fail(error);
        return false;
    }
    // The permission to replace a file is the permission to write it, not the
    // folder's alone: opening it for writing asks the file. Non-blocking, so a
    // pipe put there since the stat fails rather than hangs.
    const int fd = open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        if (errno != ENOENT) {
            Fail(errno);
            return false;
        }
        // The temporary file is made later; a folder that cannot take it
        // is refused now, as its making would be.
        if (faccessat(AT_FDCWD, FolderOf(m_target).c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
            Fail(errno);
            return false;
        }
        m_mode = NewFileMode();
        m_pending = true;
        return true;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        Fail(errno);
        close(fd);
        return false;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!S_ISREG(st.st_mode)) {
        // Swapped for a device or a pipe since the stat: written as one.
        m_fd = fd;
        m_buffer.resize(kBufferSize);
        return true;
    }
    m_mode = st.st_mode & 07777;
    m_uid = st.st_uid;
    m_gid = st.st_gid;
    m_pending = true;
    m_pendingFd = fd;
    return true;
}

bool CXMLFileTarget::CreatePending()
{
    if (!m_pending)
        return m_fd >= 0;
    m_pending = false;
    const int fd = m_pendingFd;
    m_pendingFd = -1;
    return CreateTemporary(fd);
}

// Takes over targetFd, the existing file opened for writing, or -1 for a new file.
bool CXMLFileTarget::CreateTemporary(int targetFd)
{
    rlimit limit;
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0)
        m_sizeLimit = limit.rlim_cur;

    std::string pattern = FolderOf(m_target) + "/." + BaseOf(m_target) + ".XXXXXX";
    const int fd = mkostemp(&pattern[0], O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES && targetFd >= 0) {
            // The folder takes no new file but the file may be written: write
            // it in place. That gives up the atomic replacement: a failure part
            // way (a full disk, the size limit) leaves the file cut short, and
            // a reader meanwhile sees it half written.
            m_fd = targetFd;
            m_truncate = true;
            m_buffer.resize(kBufferSize);
            return true;
        }
        if (targetFd >= 0)
            close(targetFd);
        Fail(error);
        return false;
    }
    if (targetFd >= 0)
        close(targetFd);  // only opened to be asked; nothing was written through it
    m_fd = fd;
    m_tempPath = pattern;
    m_buffer.resize(kBufferSize);
    return true;
}

void CXMLFileTarget::WriteOut(const char* data, std::size_t size)
{
    if (size == 0 || !m_error.empty())
        return;
    // A write past the size limit would not just fail: it raises SIGXFSZ,
    // which ends a process that has not ignored it, temporary file and all.
    if (m_sizeLimit != RLIM_INFINITY && size > m_sizeLimit - m_written) {
        Fail(EFBIG);
        return;
    }
    if (m_truncate) {
        // Cut only now, so a failure before the first byte leaves the file whole.
        if (ftruncate(m_fd, 0) != 0) {
            Fail(errno);
            return;
        }
        m_truncate = false;
    }
    while (size > 0) {
        const ssize_t written = write(m_fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
        m_written += static_cast<rlim_t>(written);
    }
}

void CXMLFileTarget::Write(const char* data, std::size_t count)
{
    if (!m_error.empty() || !CreatePending())
        return;  // the first failure is the one reported; the rest is wasted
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

void CXMLFileTarget::Flush()
{
    if (m_fd < 0)
        return;
    WriteOut(m_buffer.data(), m_used);
    m_used = 0;
}

bool CXMLFileTarget::Commit()
{
    if (!CreatePending())
        return false;
    Flush();
    if (m_error.empty() && m_truncate && ftruncate(m_fd, 0) != 0)
        Fail(errno);  // in place, and nothing was written
    if (m_error.empty()) {
        if (!m_tempPath.empty()) {
            // Owner first: a change of owner clears the set-id bits fchmod sets.
            if (m_uid != static_cast<uid_t>(-1)) {
                if (const int error = KeepOwner(m_fd, m_uid, m_gid))
                    Fail(error);
            }
            if (m_error.empty() && (fchmod(m_fd, m_mode) != 0 || fsync(m_fd) != 0))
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
    m_pending = false;
    if (m_pendingFd >= 0) {
        close(m_pendingFd);
        m_pendingFd = -1;
    }
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}
