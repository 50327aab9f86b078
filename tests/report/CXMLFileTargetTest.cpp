// The checked file writer: which file a path with symbolic links ends at, the
// replacement through a temporary file, the file size limit, and abandoning.
#include "report/CXMLFileTarget.h"

#include "tests/report/ReportInspection.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace reporttest;
namespace fs = std::filesystem;

namespace {

using Links = std::vector<std::pair<std::string, std::string>>;  // {name, text}

const char kAbsent[] = "(absent)";

std::string ReadOrAbsent(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return kAbsent;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Every entry below folder, as paths relative to it; links are not followed.
std::set<std::string> TreeEntries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(entry.path().lexically_relative(folder).string());
    return names;
}

/// Puts bytes through the target as the report writer does.
void Put(CXMLFileTarget& target, const std::string& bytes)
{
    target.Write(bytes.data(), bytes.size());
}

/// Runs body in a forked child: its exit status, or minus the signal that
/// ended it. The child never returns into the test.
int RunInChild(const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

/// Works from folder for the life of the guard.
class CWorkingFolder {
public:
    explicit CWorkingFolder(const std::string& folder) : m_saved(fs::current_path())
    {
        fs::current_path(folder);
    }
    ~CWorkingFolder() { fs::current_path(m_saved); }
    CWorkingFolder(const CWorkingFolder&) = delete;
    CWorkingFolder& operator=(const CWorkingFolder&) = delete;

private:
    fs::path m_saved;
};

class CXMLFileTargetTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = testing::TempDir() + "/file_target_test.XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(&pattern[0])) << std::strerror(errno);
        m_root = m_dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    std::string PathOf(const std::string& name) const { return m_dir + "/" + name; }

    /// A link's text as made: one starting "@/" is made absolute in the test's folder.
    std::string LinkText(const std::string& text) const
    {
        return text.rfind("@/", 0) == 0 ? PathOf(text.substr(2)) : text;
    }

    /// Makes the links, the files, holding "old", and the folders they sit in.
    void Make(const Links& links, const std::vector<std::string>& files)
    {
        auto folderOf = [this](const std::string& name) {
            fs::create_directories(fs::path(PathOf(name)).parent_path());
        };
        for (const std::string& file : files) {
            folderOf(file);
            WriteFile(PathOf(file), "old");
        }
        for (const auto& [name, text] : links) {
            folderOf(name);
            ASSERT_EQ(0, symlink(LinkText(text).c_str(), PathOf(name).c_str())) << name;
        }
    }

    std::string m_root;
    std::string m_dir;  // a table's rows each take a folder below m_root
};

}  // namespace

TEST_F(CXMLFileTargetTest, FollowsLinksToTheFileTheyName)
{
    const struct {
        const char* what;
        Links links;
        std::vector<std::string> files;
        std::string path;
        std::string final;
        bool inside = false;  // the path taken from inside the test's folder
    } cases[] = {
        {"link to a file", {{"l.xml", "t.xml"}}, {"t.xml"}, "l.xml", "t.xml"},
        {"dangling link", {{"l.xml", "t.xml"}}, {}, "l.xml", "t.xml"},
        {"absolute text", {{"l.xml", "@/sub/t.xml"}}, {"sub/t.xml"}, "l.xml", "sub/t.xml"},
        // A text read from the first link's folder, or the caller's, lands elsewhere.
        {"relative texts from each link's own folder",
         {{"l1.xml", "sub/l2.xml"}, {"sub/l2.xml", "../other/l3.xml"}, {"other/l3.xml", "t.xml"}},
         {},
         "l1.xml",
         "other/t.xml"},
        {"absolute then relative",
         {{"l1.xml", "@/sub/l2.xml"}, {"sub/l2.xml", "t.xml"}},
         {"sub/t.xml"},
         "l1.xml",
         "sub/t.xml"},
        // ".." after a linked folder is the real folder's parent, not the link's
        // folder: a text shortened by hand ("dl/../t.xml" to "t.xml") misses.
        {"parent of a linked folder",
         {{"dl", "sub/deep"}, {"sub/deep/l.xml", "../t.xml"}},
         {},
         "dl/l.xml",
         "sub/t.xml"},
        {"bare name from the working folder", {{"l.xml", "t.xml"}}, {}, "l.xml", "t.xml", true},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_dir = m_root + "/" + std::to_string(row++);
        ASSERT_EQ(0, mkdir(m_dir.c_str(), 0755));
        Make(c.links, c.files);
        const std::string before = ReadOrAbsent(PathOf(c.final));
        const std::set<std::string> entries = FolderEntries(fs::path(PathOf(c.final)).parent_path());
        {
            CWorkingFolder inside(c.inside ? m_dir : fs::current_path().string());
            CXMLFileTarget target(c.inside ? c.path : PathOf(c.path));
            ASSERT_TRUE(target.Open()) << target.GetError();
            Put(target, "<new/>");
            target.Flush();
            // Mid-write the file is as it was, and a temporary file sits beside it.
            EXPECT_EQ(before, ReadOrAbsent(PathOf(c.final)));
            std::set<std::string> added;
            for (const std::string& name : FolderEntries(fs::path(PathOf(c.final)).parent_path()))
                if (entries.count(name) == 0)
                    added.insert(name);
            const std::string base = fs::path(c.final).filename().string();
            ASSERT_EQ(1u, added.size());
            EXPECT_EQ(0u, added.begin()->rfind("." + base + ".", 0)) << *added.begin();
            EXPECT_TRUE(target.Commit()) << target.GetError();
        }
        EXPECT_EQ("<new/>", ReadOrAbsent(PathOf(c.final)));
        for (const auto& [name, text] : c.links) {
            struct stat st {};
            ASSERT_EQ(0, lstat(PathOf(name).c_str(), &st)) << name;
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << name << " was replaced by a file";
            EXPECT_EQ(LinkText(text), fs::read_symlink(PathOf(name)).string());
        }
        for (const std::string& entry : TreeEntries(m_dir))
            EXPECT_NE('.', fs::path(entry).filename().string()[0]) << entry << " left behind";
    }
}

TEST_F(CXMLFileTargetTest, RefusesWhatCannotBeWrittenBeforeWriting)
{
    Links chain;
    for (int i = 0; i <= 40; ++i)
        chain.emplace_back("c" + std::to_string(i), "c" + std::to_string(i + 1));
    const struct {
        const char* what;
        Links links;
        std::vector<std::string> files;
        std::string path;
        const char* reason;
    } cases[] = {
        {"a link to itself", {{"self.xml", "self.xml"}}, {}, "self.xml",
         "Too many levels of symbolic links"},
        {"a loop of two links", {{"p.xml", "q.xml"}, {"q.xml", "p.xml"}}, {}, "p.xml",
         "Too many levels of symbolic links"},
        // 41 links, one more than the kernel follows: the last name is never created.
        {"a chain too long", chain, {}, "c0", "Too many levels of symbolic links"},
        {"a link to a folder", {{"l.xml", "sub"}}, {"sub/f"}, "l.xml", "Is a directory"},
        {"a link through a file as folder", {{"l.xml", "f/t.xml"}}, {"f"}, "l.xml",
         "Not a directory"},
        {"a dangling link into a missing folder", {{"l.xml", "nosuch/t.xml"}}, {}, "l.xml",
         "No such file or directory"},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_dir = m_root + "/" + std::to_string(row++);
        ASSERT_EQ(0, mkdir(m_dir.c_str(), 0755));
        Make(c.links, c.files);
        const std::set<std::string> entries = TreeEntries(m_dir);
        CXMLFileTarget target(PathOf(c.path));
        EXPECT_FALSE(target.Open());
        EXPECT_EQ("unable to write report \"" + PathOf(c.path) + "\": " + c.reason,
                  target.GetError());
        EXPECT_EQ(entries, TreeEntries(m_dir));
    }
}

TEST_F(CXMLFileTargetTest, StopsBeforeTheFileSizeLimit)
{
    const struct {
        rlim_t limit;
        std::size_t bytes;
        bool written;
    } cases[] = {
        {100, 100, true},   // up to the limit exactly is no failure
        {100, 101, false},  // one byte past it
        {0, 1, false},
        // The buffer goes out in pieces; the limit counts them all, not each.
        {100000, 200000, false},
        {200000, 200000, true},
    };
    const std::string path = PathOf("r.xml");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit) + " " + std::to_string(c.bytes));
        WriteFile(path, "old");
        // SIGXFSZ at its default: a write past the limit would end the child.
        const int status = RunInChild([&c, &path] {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit {};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = c.limit;
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 10;
            CXMLFileTarget target(path);
            if (!target.Open())
                return 11;
            for (std::size_t put = 0; put < c.bytes; put += 1000)
                Put(target, std::string(std::min<std::size_t>(1000, c.bytes - put), 'x'));
            if (target.Commit())
                return 0;
            const std::string& error = target.GetError();
            return error == "unable to write report \"" + path + "\": File too large" ? 1 : 12;
        });
        EXPECT_EQ(c.written ? 0 : 1, status);
        EXPECT_EQ(c.written ? std::string(c.bytes, 'x') : "old", ReadOrAbsent(path));
        EXPECT_EQ(std::set<std::string>{"r.xml"}, FolderEntries(m_dir));
    }
}

TEST_F(CXMLFileTargetTest, AbandonLeavesTheTargetAsItWas)
{
    const struct {
        const char* what;
        bool existing;
        bool explicitly;  // Abandon called, or the target just destroyed
    } cases[] = {
        {"replacing, Abandon", true, true},
        {"replacing, destroyed", true, false},
        {"new file, Abandon", false, true},
        {"new file, destroyed", false, false},
    };
    const std::string path = PathOf("r.xml");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        unlink(path.c_str());
        if (c.existing)
            WriteFile(path, "old");
        {
            CXMLFileTarget target(path);
            ASSERT_TRUE(target.Open()) << target.GetError();
            Put(target, std::string(100000, 'x'));  // more than the buffer: some went out
            if (c.explicitly) {
                target.Abandon();
                EXPECT_FALSE(target.Commit());  // nothing left to commit
            }
        }
        EXPECT_EQ(c.existing ? "old" : kAbsent, ReadOrAbsent(path));
        EXPECT_EQ(c.existing ? std::set<std::string>{"r.xml"} : std::set<std::string>{},
                  FolderEntries(m_dir));
    }
}
