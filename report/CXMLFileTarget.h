// The file a report is written to, with every failure seen: each write, the
// flush to disk and the close are checked, and an existing file is replaced
// only by a complete new one.
#pragma once

#include <cstddef>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

class CXMLFileTarget {
public:
    explicit CXMLFileTarget(const std::string& path);
    ~CXMLFileTarget();  // an unfinished temporary file is removed
    CXMLFileTarget(const CXMLFileTarget&) = delete;
    CXMLFileTarget& operator=(const CXMLFileTarget&) = delete;

    /// Creates the file to write, named by the system's name of the path
    /// (SystemPath: what Tcl's own file commands open for it; messages show
    /// the path as given). Symbolic links are followed to the name
    /// they finally give. A new or regular file is written to a temporary
    /// file beside that name and renamed over it by Commit, keeping the old
    /// file's owner and mode; an existing file must be writable by the caller.
    /// A regular file in a folder the caller cannot write is written in place.
    /// A target that exists and is not a regular file (a device, a pipe) is
    /// written to directly. False with GetError() set on failure.
    ///
    /// The temporary file is made only by the first Write (or Commit), so
    /// that between Open and then the caller may run a script (the report's
    /// time stamp) that ends the process, `exit` included, without leaving
    /// a temporary file behind; a failure to make it is reported by Commit.
    bool Open();
    /// Writes what is buffered, flushes it to disk, closes and renames.
    /// False with GetError() set when any of these failed; no temporary
    /// file is left either way.
    bool Commit();
    /// Abandons the file: the temporary file is removed, the target untouched
    /// (unless it is written in place or directly: what went out stays).
    void Abandon();

    /// Appends size bytes to the file, through a buffer; a block larger than
    /// the buffer goes out at once. After the first failure the rest is
    /// dropped, and Commit reports that failure.
    void Write(const char* data, std::size_t size);
    /// Writes out what is buffered.
    void Flush();

    const std::string& GetError() const { return m_error; }
    /// The reason of the error for the command's error code: the system's,
    /// as Tcl writes it ({POSIX EACCES {permission denied}}), or BADPATH
    /// PATH for a name the system cannot be given.
    const std::vector<std::string>& GetReason() const { return m_reason; }

private:
    bool OpenRegular();
    bool CreateTemporary(int targetFd);
    /// Makes the temporary file Open put off; true when there is a file to write.
    bool CreatePending();
    void WriteOut(const char* data, std::size_t size);
    void Fail(int error);
    void Fail(const std::string& reason);

    // m_path is UTF-8; the others are the bytes the system is given.
    std::string m_path;      // as given, for messages
    std::string m_error;
    std::vector<std::string> m_reason;
    std::string m_native;    // the system's name of m_path
    std::string m_target;    // the file finally written (symbolic links followed)
    std::string m_tempPath;  // empty when writing to the target directly
    mode_t m_mode = 0;
    uid_t m_uid = static_cast<uid_t>(-1);  // the replaced file's owner; -1 for a new file
    gid_t m_gid = static_cast<gid_t>(-1);
    bool m_truncate = false;               // in place: cut the old file before the first byte
    rlim_t m_sizeLimit = RLIM_INFINITY;    // RLIMIT_FSIZE, for regular files only
    rlim_t m_written = 0;
    int m_fd = -1;
    bool m_pending = false;  // Open succeeded; the temporary file is yet to be made
    int m_pendingFd = -1;    // the existing target, opened for writing, until then
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
};
