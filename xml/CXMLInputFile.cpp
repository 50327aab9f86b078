/*
 * Opens and checks the file to parse, wraps it as a parser input and words the messages for failed
 * loads. OpenParsedFile runs first and leaves its result in the CXMLSourceFile; MakeParsedInput
 * then picks the input from what it finds there: bytes already read, an open descriptor, or just
 * the name. The descriptor stays with the source object throughout, so that object must outlive
 * the input and its streams. The text functions at the end keep no state and only build strings.
 */
#include "xml/CXMLInputFile.h"

#include "util/FilePath.h"
#include "util/Utf8.h"
#include "xml/CXMLErrorHandler.h"
#include "xml/CXMLSourceText.h"

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLExceptMsgs.hpp>
#include <xercesc/util/XMLException.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace xercesc;

namespace {

/// Reads an open file: the parser reads exactly the file that was checked.
class CDescriptorInputStream : public BinInputStream {
public:
    explicit CDescriptorInputStream(int fd) : m_fd(fd) {}

    XMLFilePos curPos() const override { return m_position; }

    // Returns as soon as one read succeeds, possibly with fewer bytes than asked for; 0 tells the
    // parser that the file has ended.
    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override
    {
        for (;;) {
            const ssize_t count = read(m_fd, toFill, maxToRead);
            if (count >= 0) {
                m_position += static_cast<XMLFilePos>(count);
                return static_cast<XMLSize_t>(count);
            }
            // A signal can interrupt a read before any byte arrives; that is no failure, so the
            // loop tries again. Any other error leaves as an exception.
            if (errno != EINTR)
                ThrowXML(XMLPlatformUtilsException, XMLExcepts::File_CouldNotReadFromFile);
        }
    }

    const XMLCh* getContentType() const override { return nullptr; }

private:
    int m_fd;  // not owned
    XMLFilePos m_position = 0;
};

class CDescriptorInputSource : public InputSource {
public:
    CDescriptorInputSource(int fd, const XMLCh* systemId) : InputSource(systemId), m_fd(fd) {}

    // Each stream reads from the descriptor's current offset, not from the start, so a second
    // stream would go on where the first stopped.
    BinInputStream* makeStream() const override
    {
        return new (getMemoryManager()) CDescriptorInputStream(m_fd);
    }

private:
    int m_fd;
};

}  // namespace

bool OpenParsedFile(CXMLSourceFile& source, CXMLErrorHandler& errors, std::size_t& fileSize)
{
    fileSize = 0;
    const std::string& name = source.GetName();
    // A descriptor the caller opened (read-only, without blocking) is
    // taken as it is.
    int fd = source.GetDescriptor();
    // A caller that read the whole file found it a regular file.
    if (fd >= 0 && source.GetAdoptedBytes() != nullptr) {
        // The size comes from the bytes in memory, which are also what MakeParsedInput hands over,
        // so the two agree even if the file has changed on disk since.
        fileSize = source.GetAdoptedBytes()->size();
        return true;
    }
    if (fd < 0) {
        // O_NONBLOCK lets the open of a FIFO return at once, without waiting for a writer, so that
        // the type check below can refuse it.
        fd = open(SystemPath(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return true;
        // Kept open after the parse: positions are worked out in the very
        // bytes that were parsed, should there be findings to place.
        source.Adopt(fd);
    }
    // The check goes through the descriptor, not the name: replacing the file under that name
    // after the open cannot change what was checked.
    struct stat st;
    std::string refusal;
    if (fstat(fd, &st) != 0)
        refusal = std::string("unable to read file '") + name + "': " + std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        refusal = "unable to read file '" + name + "': it is a directory";
    else if (!S_ISREG(st.st_mode))
        refusal = "unable to read file '" + name + "': it is not a regular file";
    // A refusal closes the descriptor even when the caller had opened it.
    if (!refusal.empty()) {
        source.Close();
        errors.ReportFatalError(refusal);
        return false;
    }
    // Opened with no status flag but O_NONBLOCK, which goes.
    fcntl(fd, F_SETFL, 0);
    fileSize = static_cast<std::size_t>(st.st_size);
    return true;
}

std::unique_ptr<InputSource> MakeParsedInput(const CXMLSourceFile& source)
{
    const std::u16string path = ToUtf16(source.GetName());
    // Bytes go first: where they exist, the descriptor has already been read and need not stand at
    // the start. The final false means the input does not take the buffer over, so the string in
    // source must stay unchanged during the parse.
    if (const std::string* bytes = source.GetAdoptedBytes())
        return std::make_unique<MemBufInputSource>(
            reinterpret_cast<const XMLByte*>(bytes->data()), bytes->size(), path.c_str(), false);
    if (source.GetDescriptor() >= 0)
        return std::make_unique<CDescriptorInputSource>(source.GetDescriptor(), path.c_str());
    // Reached when the open failed: the parser tries the name itself and reports the failure.
    return std::make_unique<LocalFileInputSource>(path.c_str());
}

std::string ParseExceptionText(const std::string& fileName, const std::string& message)
{
    return "\nError during parsing: '" + fileName + "'\n" + "Exception message is:  \n" + message
           + "\n";
}

std::string DOMExceptionText(const std::string& fileName, const DOMException& e)
{
    std::string text = "\nDOM Error during parsing: '" + fileName + "'\n"
                       + "DOMException code is:  " + std::to_string(e.code) + "\n";
    // The library's own texts are short; one more unit holds the terminator.
    constexpr XMLSize_t kMessageUnits = 2047;
    XMLCh message[kMessageUnits + 1];
    // When the library has no text for the code, the message ends after the code line.
    if (DOMImplementation::loadDOMExceptionMsg(e.code, message, kMessageUnits))
        text += "Message is: " + ToUtf8(message) + "\n";
    return text;
}

std::string PlatformFailureText(const std::string& fileName, const std::string& message)
{
    return "\nError initialising the XML parser for: '" + fileName + "'\n"
           + "Exception message is:  \n" + message + "\n";
}
