// The kept signature files: a file kept while it stays the same, read again
// when it changes or goes, the least recently used dropped past the budget,
// and forgetting.
#include "mfsig/SignatureCache.h"

#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::string Signature(const std::string& name, std::size_t padding = 0)
{
    return "<function name='" + name + "' description='" + std::string(padding, 'd')
           + "'><instance description='i'><output name='y' description='o'/></instance></function>";
}

class SignatureCacheTest : public testing::Test {
protected:
    testhost::CTestFiles m_files{"cache_", ".sig.xml"};
};

TEST_F(SignatureCacheTest, KeepsASoundFileWhileItStaysTheSame)
{
    CSignatureCache cache;
    const std::string path = m_files.Write(Signature("f"));
    const auto first = cache.Get(path);
    ASSERT_TRUE(first->IsSound());
    EXPECT_EQ(first, cache.Get(path));  // the same reading, not read again
    EXPECT_EQ(1u, cache.GetCount());

    std::ofstream(path) << Signature("g", 3);  // another size
    const auto second = cache.Get(path);
    EXPECT_NE(first, second);
    EXPECT_EQ("g", second->GetFunction().GetName());
    EXPECT_EQ("f", first->GetFunction().GetName());  // the holder's stays valid
    EXPECT_EQ(1u, cache.GetCount());
}

TEST_F(SignatureCacheTest, AFileWithProblemsIsNotKept)
{
    CSignatureCache cache;
    const std::string path = m_files.Write("<function name='f' description='d'/>");
    EXPECT_FALSE(cache.Get(path)->IsSound());
    EXPECT_EQ(0u, cache.GetCount());
    EXPECT_FALSE(cache.Get(path + ".none")->IsSound());
    EXPECT_EQ(0u, cache.GetCount());
}

TEST_F(SignatureCacheTest, TheLeastRecentlyUsedGoPastTheBudget)
{
    const std::string a = m_files.Write(Signature("a", 100));
    const std::string b = m_files.Write(Signature("b", 100));
    const std::string c = m_files.Write(Signature("c", 100));
    const std::string big = m_files.Write(Signature("big", 1000));
    const std::size_t one = Signature("a", 100).size();
    CSignatureCache cache(2 * one + one / 2);  // room for two
    const auto keptA = cache.Get(a);
    cache.Get(b);
    cache.Get(a);  // a used last: b goes first
    cache.Get(c);
    EXPECT_EQ(2u, cache.GetCount());
    EXPECT_EQ(2 * one, cache.GetSize());
    EXPECT_EQ(keptA, cache.Get(a));
    EXPECT_EQ(0u, cache.Forget(b));
    EXPECT_EQ(1u, cache.Forget(c));

    // Larger than the whole budget: read, never kept.
    EXPECT_TRUE(cache.Get(big)->IsSound());
    EXPECT_EQ(1u, cache.GetCount());
    EXPECT_EQ(1u, cache.ForgetAll());
    EXPECT_EQ(0u, cache.GetSize());
}

TEST_F(SignatureCacheTest, AFileIsKeptAndForgottenByAnyOfItsNames)
{
    const std::string path = m_files.Write(Signature("f"));
    const std::string folder = path.substr(0, path.rfind('/'));
    const std::string name = path.substr(path.rfind('/') + 1);
    const std::string link = path + ".link";
    ASSERT_EQ(0, symlink(path.c_str(), link.c_str()));
    char here[4096];
    ASSERT_NE(nullptr, getcwd(here, sizeof here));
    ASSERT_EQ(0, chdir(folder.c_str()));

    CSignatureCache cache;
    const auto kept = cache.Get(name);
    // One name for a relative path, its "./" form and the full path.
    EXPECT_EQ(kept, cache.Get("./" + name));
    EXPECT_EQ(kept, cache.Get(folder + "//" + name));
    EXPECT_EQ(1u, cache.GetCount());
    EXPECT_EQ(1u, cache.Forget(path));
    EXPECT_EQ(0u, cache.GetCount());

    // Read through a link, forgotten by the file's own name, and the other way.
    cache.Get(link);
    cache.Get(name);
    EXPECT_EQ(2u, cache.GetCount());
    EXPECT_EQ(2u, cache.Forget(name));
    cache.Get(link);
    EXPECT_EQ(1u, cache.Forget(path));
    EXPECT_EQ(0u, cache.GetCount());

    EXPECT_EQ(0, chdir(here));
    std::remove(link.c_str());
}

/// A file of many instances, so that reading it takes a few milliseconds.
std::string LargeSignature(char name)
{
    std::string text = std::string("<function name='") + name + "' description='d'>";
    for (int i = 0; i < 3000; ++i)
        text += "<instance description='i'><input name='x' description='x' type='fi'>"
                "<shape type='vector' colsize='is-less-than=65'/></input>"
                "<output name='y' description='o'/></instance>";
    return text + "</function>";
}

/// Rewrites path in place with text, then gives it a time stamp of its own.
void Rewrite(const std::string& path, const std::string& text, long stamp)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    const timespec times[2] = {{stamp, 0}, {stamp, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

TEST_F(SignatureCacheTest, AFileRewrittenWhileItIsReadIsReadAgain)
{
    // A rewrite that lands as the parse ends must not leave the old text
    // kept under the new file's identity. When it lands is up to the
    // scheduler; whenever it lands, the reading after it gives the new text.
    const std::string a = LargeSignature('a');
    const std::string b = LargeSignature('b');
    const std::string path = m_files.Write(a);
    CSignatureCache cache;
    const auto start = std::chrono::steady_clock::now();
    cache.Get(path);
    const auto reading = std::chrono::steady_clock::now() - start;
    // The writes sweep the reading from its start to past its end.
    const int kRounds = 60;
    for (int i = 0; i < kRounds; ++i) {
        SCOPED_TRACE(i);
        const bool toB = i % 2 == 0;
        std::thread writer([&, i] {
            std::this_thread::sleep_for(reading * (i + 1) / kRounds);
            Rewrite(path, toB ? b : a, 1700000000 + 2 * i + 1);
        });
        cache.Get(path);
        writer.join();
        EXPECT_EQ(toB ? "b" : "a", cache.Get(path)->GetFunction().GetName());
        Rewrite(path, toB ? b : a, 1700000000 + 2 * i + 2);
    }
}

}  // namespace
