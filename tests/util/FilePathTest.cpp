// Path functions through the interpreter's "file" command: the path is one
// word, failures reach the host as error messages.
#include "util/FilePath.h"

#include "host/AppMgr.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <cstdio>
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

}  // namespace
