// The file a report is written to, with every failure seen: each write, the
// flush to disk and the close are checked, and an existing file is replaced
// only by a complete new one.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>
#include <xercesc/framework/XMLFormatter.hpp>

class CXMLFileTarget : public xercesc::XMLFormatTarget {
public:
    explicit CXMLFileTarget(const std::string& path);
    ~CXMLFileTarget() override;  // an unfinished temporary file is removed
    CXMLFileTarget(const CXMLFileTarget&) = delete;
    CXMLFileTarget& operator=(const CXMLFileTarget&) = delete;

    /// Creates the file to write. A new or regular file is written to a
    /// temporary file in the same folder and renamed over the target by
    /// Commit; a target that exists and is not a regular file (a device, a
    /// pipe) is written to directly. False with GetError() set on failure.
    bool Open();
    /// Writes what is buffered, flushes it to disk, closes and renames.
    /// False with GetError() set when any of these failed.
    bool Commit();
    /// Abandons the file: the temporary file is removed, the target untouched.
    void Abandon();

    void writeChars(const XMLByte* const toWrite, const XMLSize_t count,
                    xercesc::XMLFormatter* const formatter) override;
    void flush() override;

    const std::string& GetError() const { return m_error; }

private:
    void WriteOut(const char* data, std::size_t size);
    void Fail(int error);

    std::string m_path;      // as given, for messages
    std::string m_target;    // the file finally written (symbolic links followed)
    std::string m_tempPath;  // empty when writing to the target directly
    mode_t m_mode = 0;
    int m_fd = -1;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    std::string m_error;
};
