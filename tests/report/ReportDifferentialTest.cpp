// Random reports built twice, by the report and by the DOM reference, call
// for call: every call must give the same status and the same messages, and
// every write the same bytes, or the same failure with the file untouched.
// Names and texts mix valid and refused names, markup, line breaks, white
// space alone, every length of UTF-8, Tcl's forms of U+0000 and of
// surrogate halves, stray bytes, and characters XML 1.0 cannot hold.
//
// Each document has its own seed, printed when it fails; set
// XMLAPP_REPORT_SEED to run the same documents again.
#include "report/CXMLReport.h"
#include "report/CXMLReportStore.h"
#include "report/ReportNodes.h"
#include "tests/support/reference/DomReference.h"
#include "tests/report/ReportInspection.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

using namespace reporttest;
namespace fs = std::filesystem;

namespace {

// The texts of a call as each side takes them: the tree reads the script's
// strings in place, the reference copies them.
const std::vector<std::string>& AsTaken(const domreference::CDomReport&, const std::vector<std::string>& texts)
{
    return texts;
}
std::vector<std::string_view> AsTaken(const CXMLReport&, const std::vector<std::string>& texts)
{
    return TextViews(texts);
}

constexpr int kDocuments = 1000;

// Pieces of names: name characters and the characters around the edges of
// the name ranges, and what no name may hold.
const char* const kNameStarts[] = {"a", "Z", "_", "k", "Row", "\xC3\x80", "\xE3\x80\x81"};
const char* const kNameParts[] = {
    "a", "Z", "_", ":", "k", "Row", "1", "-", ".",
    "\xC2\xB7",          // U+00B7, a name character but no start
    "\xC2\xB5",          // U+00B5, neither
    "\xC3\x80",          // U+00C0
    "\xC3\x97",          // U+00D7, no name character
    "\xCB\xBF",          // U+02FF
    "\xCC\x80",          // U+0300, combining
    "\xCD\xBE",          // U+037E, no name character
    "\xCD\xBF",          // U+037F
    "\xE2\x80\x8C",      // U+200C
    "\xE2\x80\xBF",      // U+203F, a name character but no start
    "\xE2\x81\xB0",      // U+2070
    "\xE2\xBF\xAF",      // U+2FEF
    "\xE3\x80\x80",      // U+3000, no name character
    "\xE3\x80\x81",      // U+3001
    "\xED\x9F\xBF",      // U+D7FF
    "\xEE\x80\x80",      // U+E000, private use, no name character
    "\xEF\xA4\x80",      // U+F900
    "\xEF\xB7\x90",      // U+FDD0, a noncharacter
    "\xEF\xB7\xB0",      // U+FDF0
    "\xEF\xBF\xBD",      // U+FFFD
    "\xEF\xBF\xBE",      // U+FFFE
    "\xF0\x90\x80\x80",  // U+10000, beyond the plane
    "\xED\xA0\x80\xED\xB0\x80",  // the same as Tcl's two halves
    "\xED\xA0\x80",      // a lone half
    "\x80", "\xC0", "\xC3", "\xFF",  // stray bytes, each its own character
    "\xC0\x80",          // Tcl's U+0000
    " ", "<", "&",
};

// Pieces of texts; the ones XML cannot hold come rarely, apart.
const char* const kTextParts[] = {
    "x", "word ", "12", "&", "<", ">", "\"", "'", "]]>", "&amp;",
    "\r", "\n", "\t", " ", "  ", "\r\n",
    "\xC3\xBC", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF",
    "\xED\xA0\xBD\xED\xB8\x80",  // U+1F600 as Tcl's two halves
    "\x80", "\xC3", "\xFF", "\xE0\x80\x80", "\xF5\x80", "\x7F", "\xC2\x85", "\xEF\xBF\xBD",
};
const char* const kIllegalParts[] = {
    "\x01", "\x0B", "\x1F", "\xED\xA0\x80", "\xED\xB0\x80", "\xEF\xBF\xBE", "\xEF\xBF\xBF",
    "\xC0\x80",  // refused when stored, not when written
};
const char* const kSpaceParts[] = {" ", " ", "\t", "\n", "\r"};
const char* const kResources[] = {"*", "mult", "GT", ">", "+", "-", "DFF", "MUL", "x"};

class CRandom {
public:
    explicit CRandom(std::uint64_t seed) : m_engine(seed) {}

    std::size_t Below(std::size_t n)
    {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_engine);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_engine); }
    template <std::size_t N> const char* Pick(const char* const (&items)[N])
    {
        return items[Below(N)];
    }

    std::string Name()
    {
        if (Chance(0.03))
            return "";
        std::string name = Chance(0.85) ? Pick(kNameStarts) : Pick(kNameParts);
        for (std::size_t n = Below(4); n > 0; --n)
            name += Chance(0.7) ? Pick(kNameStarts) : Pick(kNameParts);
        return name;
    }

    std::string Text()
    {
        std::string text;
        if (Chance(0.15)) {  // white space alone, which moves the next line break
            for (std::size_t n = Below(13); n > 0; --n)
                text += Pick(kSpaceParts);
            return text;
        }
        for (std::size_t n = Below(6); n > 0; --n)
            text += Pick(kTextParts);
        if (Chance(0.01))
            text.insert(Below(text.size() + 1), Pick(kIllegalParts));
        return text;
    }

    /// A name from pool, mostly, or a new one.
    std::string From(const std::vector<std::string>& pool)
    {
        return pool.empty() || Chance(0.3) ? Name() : pool[Below(pool.size())];
    }

private:
    std::mt19937_64 m_engine;
};

std::uint64_t BaseSeed()
{
    if (const char* text = std::getenv("XMLAPP_REPORT_SEED"))
        return std::strtoull(text, nullptr, 10);
    return std::random_device{}();
}

/// Shows a text with its bytes outside printable ASCII as \xNN.
std::string Shown(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string shown;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            shown += "\\x";
            shown += kHex[c >> 4];
            shown += kHex[c & 15];
        }
    }
    return shown;
}

std::string Shown(const std::vector<std::string>& texts)
{
    std::string shown = "{";
    for (const std::string& text : texts)
        shown += " \"" + Shown(text) + "\"";
    return shown + " }";
}

}  // namespace

class ReportDifferentialTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_dir.empty());
        testhost::CaptureHostMessages();
        testhost::Eval("namespace eval ::XMLApp {}\n"
                       "proc ::XMLApp::GetCurrentTimeStamp {} {return $::stamp}\n"
                       "set ::stamp {2024-01-02 03:04:05}");
    }

    /// The messages sent since the last call.
    static std::vector<std::string> Messages()
    {
        std::vector<std::string> sent = testhost::SentMessages();
        testhost::Eval("set ::sentMessages {}");
        return sent;
    }

    /// Runs one call on both reports; false when they differ.
    template <class Call> bool Same(const std::string& what, Call call)
    {
        m_log += what + "\n";
        const TAppStatus ours = call(*m_ours);
        const std::vector<std::string> oursSaid = Messages();
        const TAppStatus dom = call(*m_dom);
        const std::vector<std::string> domSaid = Messages();
        EXPECT_EQ(dom, ours) << m_log;
        EXPECT_EQ(domSaid, oursSaid) << m_log;
        return ours == dom && oursSaid == domSaid;
    }

    /// Writes both reports to path in turn; false when they differ.
    bool SameWrite(const std::string& path, const std::string& stamp)
    {
        Tcl_SetVar2Ex(testhost::Interp(), "::stamp", nullptr,
                      Tcl_NewStringObj(stamp.data(), static_cast<int>(stamp.size())),
                      TCL_GLOBAL_ONLY);
        std::string files[2];
        TAppStatus status = AppStatusOk;
        const bool same = Same("Write " + path + " stamp \"" + Shown(stamp) + "\"", [&](auto& r) {
            // Only a file of the test's own folder goes: the other paths are
            // devices, which a test run as root could otherwise delete.
            std::error_code ignored;
            if (path.rfind(m_dir + "/", 0) == 0)
                fs::remove(path, ignored);
            status = r.Write(path);
            const int side = std::is_same_v<std::decay_t<decltype(r)>, CXMLReport> ? 0 : 1;
            files[side] = fs::is_regular_file(path) ? ReadFile(path) : "(absent)";
            return status;
        });
        EXPECT_EQ(files[1], files[0]) << m_log;
        ++(status == AppStatusOk ? m_written : m_refused);
        return same && files[0] == files[1];
    }

    /// One random document; false at its first difference.
    bool Document(CRandom& random)
    {
        m_log.clear();
        const std::string name = random.Chance(0.9) ? random.Pick(kNameStarts) : random.Name();
        m_log += "Create \"" + Shown(name) + "\"\n";
        CXMLReportStore store;
        const TAppStatus created = store.Create(name);
        const std::vector<std::string> oursSaid = Messages();
        m_dom = domreference::CDomReport::Create(name);
        const std::vector<std::string> domSaid = Messages();
        EXPECT_EQ(m_dom != nullptr, created == AppStatusOk) << m_log;
        EXPECT_EQ(domSaid, oursSaid) << m_log;
        if ((m_dom != nullptr) != (created == AppStatusOk) || domSaid != oursSaid)
            return false;
        if (m_dom == nullptr)
            return true;
        m_ours = store.Find(name);

        std::vector<std::string> sections, tables, keys;
        const std::string good = m_dir + "/out.xml";
        for (std::size_t steps = 1 + random.Below(40); steps > 0; --steps) {
            bool same = true;
            const std::size_t kind = random.Below(100);
            if (kind < 22) {
                const std::string section = random.From(sections);
                same = Same("AddSection \"" + Shown(section) + "\"", [&](auto& r) {
                    return r.AddSection(section);
                });
                sections.push_back(section);
            } else if (kind < 36) {
                const std::string section = random.From(sections);
                const std::string table = random.Chance(0.1) ? "GeneralInfo" : random.From(tables);
                same = Same("AddTable \"" + Shown(section) + "\" \"" + Shown(table) + "\"",
                            [&](auto& r) { return r.AddTable(section, table); });
                tables.push_back(table);
            } else if (kind < 78) {
                std::vector<std::string> names, values;
                const std::size_t width = random.Below(5);
                for (std::size_t i = 0; i < width; ++i) {
                    names.push_back(random.From(keys));
                    values.push_back(random.Text());
                    keys.push_back(names.back());
                }
                if (kind < 56) {
                    const std::string section = random.From(sections);
                    same = Same("AddDataItems \"" + Shown(section) + "\" " + Shown(names) + " "
                                    + Shown(values),
                                [&](auto& r) { return r.AddDataItems(section, AsTaken(r, names), AsTaken(r, values)); });
                } else {
                    const std::string table = random.From(tables);
                    const std::string row = random.From(keys);
                    same = Same("AddRow \"" + Shown(table) + "\" \"" + Shown(row) + "\" "
                                    + Shown(names) + " " + Shown(values),
                                [&](auto& r) { return r.AddRow(table, row, AsTaken(r, names), AsTaken(r, values)); });
                }
            } else if (kind < 85) {
                const std::string attribute = random.From(keys);
                const std::string value = random.Text();
                same = Same("AddRootAttribute \"" + Shown(attribute) + "\" \"" + Shown(value)
                                + "\"",
                            [&](auto& r) { return r.AddRootAttribute(attribute, value); });
            } else if (kind < 93) {
                const std::string table = random.From(tables);
                const std::string entity =
                    random.Chance(0.8) ? random.Pick(kNameStarts) : random.Text();
                const std::string resource = random.Pick(kResources);
                const int count = static_cast<int>(random.Below(21)) - 10;
                same = Same("Increment \"" + Shown(table) + "\" \"" + Shown(entity) + "\" "
                                + resource + " " + std::to_string(count),
                            [&](auto& r) {
                                r.SetTallyTable(table);
                                return r.Increment(entity, resource, count);
                            });
            } else {
                const std::size_t target = random.Below(20);
                const std::string path = target == 0   ? m_dir + "/missing/out.xml"
                                         : target == 1 ? "/dev/full"
                                                       : good;
                same = SameWrite(path, random.Chance(0.5) ? "2024-01-02" : random.Text());
            }
            if (!same)
                return false;
        }
        return SameWrite(good, random.Text());
    }

    /// Each write syncs its file: on a memory file system when there is one.
    static std::string WriteFolderBase()
    {
        return fs::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0 ? "/dev/shm"
                                                                             : testing::TempDir();
    }

    testhost::CTestFolder m_folder{"report_differential", WriteFolderBase()};
    const std::string m_dir = m_folder.Path();
    std::string m_log;  // the calls of the document so far
    int m_written = 0;  // writes that succeeded and that failed
    int m_refused = 0;
    CXMLReport* m_ours = nullptr;
    std::unique_ptr<domreference::CDomReport> m_dom;
    CAppMgrInterpScope m_scope{testhost::Interp()};
};

TEST_F(ReportDifferentialTest, RandomReports)
{
    const std::uint64_t base = BaseSeed();
    for (int i = 0; i < kDocuments; ++i) {
        const std::uint64_t seed = base + static_cast<std::uint64_t>(i);
        SCOPED_TRACE("seed " + std::to_string(seed) + " (XMLAPP_REPORT_SEED="
                     + std::to_string(seed) + " runs it first)");
        CRandom random(seed);
        if (!Document(random))
            break;  // one document's calls are enough to read
    }
    // The documents must have been written, and refused now and then.
    EXPECT_GT(m_written, kDocuments / 2);
    EXPECT_GT(m_refused, kDocuments / 50);
    Tcl_SetVar2Ex(testhost::Interp(), "::stamp", nullptr, Tcl_NewStringObj("t", -1),
                  TCL_GLOBAL_ONLY);
}
