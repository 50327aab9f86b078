// Path functions through the interpreter's "file" command: the path is one
// word, failures reach the host as error messages. The system's name of a
// file is the one Tcl's own file commands use, in every system encoding.
#include "util/FilePath.h"

#include "host/AppMgr.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// No such user: "file native" fails on the tilde.
const char kBadPath[] = "~no_such_user_xyz/a.txt";

class FilePathTest : public testing::Test {
protected:
    void SetUp() override
    {
        testhost::CaptureHostMessages();
        // Counts the evaluations of "file", so a test can tell none took place.
        testhost::Eval("set ::fileCalls 0\n"
                       "trace remove execution ::file enter ::CountFileCall\n"
                       "proc ::CountFileCall args {incr ::fileCalls}\n"
                       "trace add execution ::file enter ::CountFileCall");
    }

    static int FileCalls() { return std::stoi(testhost::Eval("set ::fileCalls")); }

    CAppMgrInterpScope m_scope{testhost::Interp()};
};

TEST_F(FilePathTest, NativePath)
{
    const struct {
        const char* path;
        const char* native;
    } cases[] = {
        {"a/b.xml", "a/b.xml"},
        {"my dir/a b.xml", "my dir/a b.xml"},             // blanks: still one word
        {"a[exit 3]$x{\\}/;b.xml", "a[exit 3]$x{\\}/;b.xml"},  // nothing is substituted
        {"/tmp//x/./y", "/tmp/x/./y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string path = c.path;
        EXPECT_EQ(c.native, NativePath(path));
        EXPECT_EQ(c.native, path);
    }
    EXPECT_TRUE(testhost::SentMessages().empty());
}

TEST_F(FilePathTest, EmptyPathAsksNothing)
{
    std::string path;
    EXPECT_EQ("", NativePath(path));
    ToNative(path);
    EXPECT_EQ("", path);
    EXPECT_EQ("", MakeFilePath("", nullptr));
    EXPECT_EQ(0, FileCalls());
    EXPECT_TRUE(testhost::SentMessages().empty());
}

TEST_F(FilePathTest, FailedConversionIsReported)
{
    std::string path = kBadPath;
    EXPECT_EQ("", NativePath(path));
    EXPECT_EQ(kBadPath, path);  // NativePath keeps the old value

    ToNative(path);
    EXPECT_EQ("", path);  // ToNative stores the empty result

    const std::vector<std::string> sent = testhost::SentMessages();
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ("2 {user \"no_such_user_xyz\" doesn't exist}", sent[0]);
}

TEST_F(FilePathTest, FileExists)
{
    char name[] = "/tmp/file path XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_NE(-1, fd);
    close(fd);
    EXPECT_TRUE(FileExists(name));
    std::remove(name);
    EXPECT_FALSE(FileExists(name));
    // The failed evaluation leaves an error text, not a boolean: false, no throw.
    EXPECT_FALSE(FileExists(kBadPath));
}

TEST_F(FilePathTest, ReplaceExtension)
{
    const struct {
        const char* path;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"a/b.txt", "xml", "a/b.xml"},
        {"a/b.txt", ".xml", "a/b.xml"},
        {"a/b.txt", "", "a/b"},
        {"a/b", "tsl", "a/b.tsl"},
        {"my dir/x.y.txt", "xml", "my dir/x.y.xml"},
        {"a.d/b", "xml", "a.d/b.xml"},  // a point in a directory is no extension
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " + '" + c.extension + "'");
        std::string path = c.path;
        ReplaceExtension(path, c.extension);
        EXPECT_EQ(c.expected, path);
    }
    EXPECT_TRUE(testhost::SentMessages().empty());
}

TEST_F(FilePathTest, MakeFilePath)
{
    EXPECT_EQ("a/b.txt", MakeFilePath("a//b.txt", nullptr));
    EXPECT_EQ("a/b.xml", MakeFilePath("a/b.txt", "xml"));
    EXPECT_EQ("", MakeFilePath(nullptr, "xml"));
    // A failed conversion stays empty: not ".xml", a name that looks valid.
    EXPECT_EQ("", MakeFilePath(kBadPath, "xml"));
    EXPECT_EQ(1u, testhost::SentMessages().size());
}

// Sets the interpreter's system encoding, the one Tcl names files in, for
// the life of the guard; it is the whole process's.
class CSystemEncoding {
public:
    explicit CSystemEncoding(const std::string& name)
        : m_saved(testhost::Eval("encoding system"))
    {
        testhost::Eval("encoding system " + name);
    }
    ~CSystemEncoding() { testhost::Eval("encoding system " + m_saved); }
    CSystemEncoding(const CSystemEncoding&) = delete;
    CSystemEncoding& operator=(const CSystemEncoding&) = delete;

private:
    std::string m_saved;
};

// The names of the entries of folder, as the system holds them.
std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

TEST_F(FilePathTest, SystemPathIsTheNameTclGivesTheSystem)
{
    const struct {
        const char* encoding;
        const char* name;    // UTF-8, as a script gives it
        const char* native;  // the bytes the system is given
    } cases[] = {
        {"iso8859-1", "r\xC3\xA9port.xml", "r\xE9port.xml"},  // LANG=C
        {"utf-8", "r\xC3\xA9port.xml", "r\xC3\xA9port.xml"},
        {"iso8859-1", "\xC2\x80x\xC3\xBF", "\x80x\xFF"},  // the first and last byte above ASCII
        {"iso8859-15", "\xE2\x82\xAC.xml", "\xA4.xml"},       // the euro sign
        {"iso8859-1", "\xE2\x82\xAC.xml", "?.xml"},            // none there: as Tcl names it too
        {"utf-8", "\xE6\x97\xA5\xE6\x9C\xAC.tsl", "\xE6\x97\xA5\xE6\x9C\xAC.tsl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.encoding) + " " + c.name);
        char folder[] = "/tmp/system path XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folder));
        const std::string path = std::string(folder) + "/" + c.name;
        {
            CSystemEncoding encoding(c.encoding);
            std::string native;
            std::string error;
            EXPECT_TRUE(SystemPath(path, native, error)) << error;
            EXPECT_EQ(std::string(folder) + "/" + c.native, native);
            EXPECT_EQ(native, SystemPath(path));
            // What Tcl creates under that name is the file the system finds by it.
            testhost::Eval("close [open {" + path + "} w]");
            EXPECT_EQ(std::vector<std::string>{c.native}, FolderEntries(folder));
            const int fd = open(native.c_str(), O_RDONLY);
            EXPECT_NE(-1, fd);
            if (fd >= 0)
                close(fd);
            testhost::Eval("file delete {" + path + "}");
        }
        rmdir(folder);
    }
    EXPECT_TRUE(testhost::SentMessages().empty());
}

TEST_F(FilePathTest, SystemPathOfAsciiAsksNothing)
{
    CSystemEncoding encoding("iso8859-1");
    for (const char* path : {"", "report.xml", "/tmp/my dir/a b.xml", "a/~b.xml", "./~b.xml"}) {
        SCOPED_TRACE(path);
        std::string native = "stale";
        std::string error;
        EXPECT_TRUE(SystemPath(path, native, error));
        EXPECT_EQ(path, native);
    }
    EXPECT_EQ(0, FileCalls());
}

TEST_F(FilePathTest, SystemPathExpandsALeadingTilde)
{
    const std::string home = testhost::Eval("file nativename ~");
    ASSERT_NE("~", home);
    CSystemEncoding encoding("iso8859-1");
    EXPECT_EQ(home + "/r.xml", SystemPath("~/r.xml"));
    EXPECT_EQ(home + "/r\xE9.xml", SystemPath("~/r\xC3\xA9.xml"));
    EXPECT_TRUE(testhost::SentMessages().empty());
}

TEST_F(FilePathTest, SystemPathFailures)
{
    const struct {
        std::string path;
        std::string error;
        int fileCalls;
    } cases[] = {
        {kBadPath, "user \"no_such_user_xyz\" doesn't exist", 1},
        // A name the system would cut at the U+0000: never asked about.
        {std::string("ok.xml\0junk", 11), "the name holds the character U+0000, which no file name can hold", 0},
        {"ok.xml\xC0\x80junk\xC3\xA9", "the name holds the character U+0000, which no file name can hold", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const int before = FileCalls();
        std::string native = "stale";
        std::string error;
        EXPECT_FALSE(SystemPath(c.path, native, error));
        EXPECT_EQ("", native);
        EXPECT_EQ(c.error, error);
        EXPECT_EQ(c.fileCalls, FileCalls() - before);
        EXPECT_TRUE(testhost::SentMessages().empty());  // the caller reports

        EXPECT_EQ("", SystemPath(c.path));
        EXPECT_EQ(std::vector<std::string>{"2 {" + c.error + "}"}, testhost::SentMessages());
        testhost::Eval("set ::sentMessages {}");
    }
}

TEST_F(FilePathTest, SystemPathWithoutAnInterpreter)
{
    // Plain ASCII needs nothing of Tcl; any other name needs its encoding.
    CAppMgrInterpScope none(nullptr);
    std::string native;
    std::string error;
    EXPECT_TRUE(SystemPath("a/b.xml", native, error));
    EXPECT_EQ("a/b.xml", native);
    EXPECT_FALSE(SystemPath("r\xC3\xA9port.xml", native, error));
    EXPECT_EQ("", native);
    EXPECT_EQ(0u, error.find("no interpreter to evaluate")) << error;
}

}  // namespace
