// The streaming application-library reader against the DOM reader it
// replaced: random library files made of the reader's vocabulary, and every
// library file the project ships, must give the same outcome, the same
// parser reports at the same places and the same entries in the same order.
// XMLAPP_TSL_SEED=N repeats a run; a failure names its seed.
#include "ondemand/CXMLTSLReader.h"
#include "tests/support/reference/CXMLTSLDomReader.h"
#include "tests/support/reference/TSLOutcome.h"
#include "tests/support/reference/VerifyOutcome.h"

#include "tests/support/TestFiles.h"
#include "tests/support/TestHost.h"
#include "xml/CXMLPlatformGuard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using tsloutcome::Row;
using verifyoutcome::Reports;

namespace {

/// What a reader made of one file, in a form both give.
struct COutcome {
    // Decides what else is filled in: failure is set for Failed alone, while the reports are taken
    // whatever the outcome.
    CXMLBase::TLoadOutcome load = CXMLBase::TLoadOutcome::Loaded;
    std::string failure;               // the text of a failed load
    std::vector<std::string> reports;  // "LINE:COLUMN: message"
    std::vector<std::string> entries;  // "name|prettyName|dll|xmlfile|alias|alias"

    // The vectors are compared element by element, so the same entries in another order count as a
    // difference.
    bool operator==(const COutcome& other) const
    {
        return load == other.load && failure == other.failure && reports == other.reports
               && entries == other.entries;
    }
};

// EXPECT_EQ finds this operator and prints both outcomes line by line when they differ, instead of
// raw bytes.
std::ostream& operator<<(std::ostream& os, const COutcome& outcome)
{
    os << "load " << static_cast<int>(outcome.load) << " [" << outcome.failure << "]\n";
    for (const std::string& report : outcome.reports)
        os << "  report " << report << "\n";
    for (const std::string& entry : outcome.entries)
        os << "  entry " << entry << "\n";
    return os;
}

// Loading happens in the constructor here and entries are made in a second step, ProcessDocument,
// which is run for a loaded document only. Any other outcome therefore has no entries.
COutcome ByDom(const std::string& path)
{
    COutcome out;
    CXMLTSLDomReader reader(path.c_str());
    out.load = reader.GetLoadOutcome();
    out.reports = Reports(reader.GetParserReports());
    if (out.load == CXMLBase::TLoadOutcome::Failed)
        out.failure = reader.GetErrorText();
    if (out.load != CXMLBase::TLoadOutcome::Loaded)
        return out;
    reader.ProcessDocument();
    for (const auto& entry : reader.GetEntries())
        out.entries.push_back(Row(*entry));
    return out;
}

// Loading and collecting are one step here, Read.
COutcome ByStream(const std::string& path)
{
    COutcome out;
    CXMLTSLReader reader(path.c_str());
    reader.Read();
    out.load = reader.GetLoadOutcome();
    out.reports = Reports(reader.GetParserReports());
    if (out.load == CXMLBase::TLoadOutcome::Failed)
        out.failure = reader.GetErrorText();
    // Entries are taken whatever the outcome, with no early return as in ByDom. A streaming reader
    // may have met some before a fault, and any that it still holds after a failed load show up as
    // a difference.
    for (std::size_t i = 0; i < reader.GetEntryCount(); ++i)
        out.entries.push_back(Row(reader.GetEntry(i)));
    return out;
}

/// Random library files: functions with and without their attributes,
/// nested, hidden, with every kind of first child node a child element may
/// have (texts split by entity and character references, CDATA, comments,
/// processing instructions, elements, nothing), entities that bring markup,
/// and now and then a fault the parser refuses.
class CLibraryFileMaker {
public:
    // The seed alone fixes the file. Adding, removing or reordering a draw below changes what each
    // seed gives, so a seed noted earlier then no longer repeats its file.
    explicit CLibraryFileMaker(std::uint32_t seed) : m_random(seed) {}

    std::string File()
    {
        // Both flags are drawn before any text, because the methods below consult them: entity
        // references may appear only if the DOCTYPE declares them.
        m_entities = Chance(30);
        m_broken = Chance(4);
        std::string text;
        // An XML declaration is allowed only at the very start of a file, so it comes before the
        // DOCTYPE and the comment.
        if (Chance(30))
            text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        if (m_entities) {
            text += "<!DOCTYPE root [\n"
                    "  <!ENTITY word \"Fir\">\n"
                    "  <!ENTITY none \"\">\n"
                    "  <!ENTITY fn '<Ent prettyName=\"E\" dll=\"e\" xmlfile=\"e\"><a>EntAlias</a></Ent>'>\n"
                    "  <!ENTITY mixed 'x<b/>y'>\n"
                    "  <!ENTITY note '<!--in entity-->'>\n";
            // Gives an F without a dll attribute the value "default.so" from the declaration, so
            // both readers have to see defaulted attributes alike.
            if (Chance(50))
                text += "  <!ATTLIST F dll CDATA \"default.so\">\n";
            // Declares that G holds only a elements, which lets a parser tell the white space
            // between them from text.
            if (Chance(30))
                text += "  <!ELEMENT G (a*)>\n";
            text += "]>\n";
        }
        if (Chance(20))
            text += "<!-- before -->\n";
        text += Element(Chance(85) ? "root" : Tag(), 0);
        text += "\n";
        // A second top element is not well formed. Half of the broken files get it; the others
        // depend on the unclosed tag in Element and may turn out sound.
        if (m_broken && Chance(50))
            text += "<second/>";
        return text;
    }

private:
    // Both ends are included, so Number(1, 100) has 100 outcomes and Chance(30) is true for 30 of
    // them.
    int Number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool Chance(int percent) { return Number(1, 100) <= percent; }
    // Words are equally likely, so one listed twice comes up twice as often, as F does in Tag. The
    // list must not be empty.
    std::string Pick(std::initializer_list<const char*> words)
    {
        return *(words.begin() + Number(0, static_cast<int>(words.size()) - 1));
    }

    std::string Tag()
    {
        return Pick({"F", "F", "G", "Fir", "FIR", "root", "a", "alias", "X\u00e4", "g"});
    }

    std::string Value()
    {
        std::string value = Pick({"P", "", " a b ", "lib.so", "M\u00fcller", "\U0001F600", "x"});
        // These two references stand for plain characters and need no declaration, unlike &word;
        // below.
        if (Chance(5))
            value += "&amp;&#228;";
        if (m_entities && Chance(5))
            value += "&word;";
        return value;
    }

    std::string Attributes()
    {
        std::string text;
        // Each is left out on its own in 15 of 100 cases, so about 61 in 100 elements have all
        // three.
        for (const char* name : {"prettyName", "dll", "xmlfile"})
            if (Chance(85))
                text += std::string(" ") + name + "=\"" + Value() + "\"";
        // Differs from prettyName in case only, so a reader that ignores case would take the wrong
        // one.
        if (Chance(10))
            text += " prettyname=\"p\"";
        return text;
    }

    std::string FirstChild()
    {
        // Thirteen outcomes: 0 to 8 are one special form each, and 9 to 12 share the default, so
        // about 4 in 13 are ordinary text.
        switch (Number(0, 12)) {
        case 0: return "";
        case 1: return "<![CDATA[" + Pick({"C<D", "", "Fir", "]"}) + "]]>";
        case 2: return "<!--" + Pick({"Note", "", " x "}) + "-->";
        case 3: return "<?pi " + Pick({"Data", "", "a b"}) + "?>";
        case 4: return "<?pi?>";
        case 5: return "<b>inner</b>";
        // The entity expands to nothing, so the element has a reference but no text. Without a
        // DOCTYPE the character reference for F stands in.
        case 6: return m_entities ? "&none;" : "&#70;";
        case 7: return m_entities ? "&mixed;" : "x";
        case 8: return m_entities ? "&note;" : "y";
        default: {
            std::string text = Pick({"Fir", "fir", "FIR_Filter", " spaced ", "\n    ", "\u00c4rger",
                                     "\U0001F600x", "F", "G"});
            if (Chance(20))
                text += Pick({"&amp;", "&#x41;", "&lt;"});
            if (m_entities && Chance(20))
                text += "&word;" + Pick({"", "tail"});
            return text;
        }
        }
    }

    // Calls itself for nested elements, with depth counted from 0 at the top. From depth 5 on, an
    // element is always closed at once, which bounds the recursion.
    std::string Element(const std::string& tag, int depth)
    {
        std::string text = "<" + tag + Attributes();
        // In a broken file, 5 in 100 of these get ">" and no end tag, which leaves the element
        // open.
        if (depth > 4 || Chance(15))
            return text + (m_broken && Chance(5) ? ">" : "/>");
        text += ">";
        if (Chance(70))
            text += FirstChild();
        const int children = Number(0, depth == 0 ? 6 : 3);
        for (int i = 0; i < children; ++i) {
            if (Chance(15))
                text += Pick({"\n  ", " ", "<!--c-->", "<?p d?>", "text"});
            // The entity brings a whole Ent element with an alias, so it stands in for a child and
            // the rest of the pass is skipped.
            if (m_entities && Chance(8)) {
                text += "&fn;";
                continue;
            }
            if (Chance(40)) {
                std::string child = "<" + Pick({"a", "alias", "b", "FIR"});
                if (Chance(15))
                    child += Attributes();
                // The end tag needs the bare name, so the text is cut at the first space: in
                // "<alias dll=..." the space is at 6, and five characters from 1 give "alias".
                // With no space, all after the "<" is taken.
                text += child + ">" + FirstChild() + (Chance(20) ? "<c/>tail" : "")
                        + "</" + child.substr(1, child.find(' ') == std::string::npos
                                                     ? std::string::npos
                                                     : child.find(' ') - 1)
                        + ">";
            } else {
                text += Element(Tag(), depth + 1);
            }
        }
        // Content after the children, which must not be mistaken for the first child.
        if (Chance(10))
            text += FirstChild();
        return text + "</" + tag + ">";
    }

    std::mt19937 m_random;
    bool m_entities = false;
    bool m_broken = false;
};

class CXMLTSLCorpusTest : public testing::Test {
protected:
    void SetUp() override { testhost::CaptureHostMessages(); }

    // Both readers get the same file, one after the other. The trace adds what to any failure,
    // which for random files is the full text.
    void ExpectSame(const std::string& path, const std::string& what)
    {
        SCOPED_TRACE(what);
        const COutcome dom = ByDom(path);
        const COutcome stream = ByStream(path);
        EXPECT_EQ(dom, stream);
    }

    // Members are destroyed in reverse order, so the files go first, then the platform hold, and
    // the interpreter scope last.
    CAppMgrInterpScope m_scope{testhost::Interp()};
    // Held for the run, as the plug-in holds it: the readers' own holds count.
    CXMLPlatformGuard m_platform;
    testhost::CTestFiles m_files{"tslcorpus_", ".tsl"};
};

TEST_F(CXMLTSLCorpusTest, RandomFilesGiveTheSameEntriesBothWays)
{
    std::string error;
    ASSERT_TRUE(m_platform.Acquire(error)) << error;
    std::uint32_t seed = std::random_device()();
    // The variable replaces the random seed. strtoul gives 0 for text that is no number, so such a
    // value runs with seed 0.
    if (const char* given = std::getenv("XMLAPP_TSL_SEED"))
        seed = static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
    SCOPED_TRACE("seed " + std::to_string(seed) + " (XMLAPP_TSL_SEED=" + std::to_string(seed)
                 + " repeats it)");
    // One seed drives the whole run: it yields a seed per file, so repeating the run makes the
    // same files in the same order.
    std::mt19937 seeds(seed);
    for (int i = 0; i < 1500; ++i) {
        const std::uint32_t fileSeed = seeds();
        const std::string text = CLibraryFileMaker(fileSeed).File();
        ExpectSame(m_files.Write(text), "file " + std::to_string(i) + ":\n" + text);
        // Stops at the first difference, so the output shows one file and not hundreds.
        if (HasFailure())
            return;
    }
}

TEST_F(CXMLTSLCorpusTest, ShippedFilesGiveTheSameEntriesBothWays)
{
    std::string error;
    ASSERT_TRUE(m_platform.Acquire(error)) << error;
    const std::string top = XMLAPP_SOURCE_DIR;
    std::vector<std::string> paths;
    for (const char* folder : {"/examples", "/fuzz/corpus/ondemand", "/tests/fixtures"}) {
        DIR* dir = opendir((top + folder).c_str());
        // A folder that cannot be opened is passed over; the check after the loop covers the case
        // that none gave a file.
        if (dir == nullptr)
            continue;
        // Takes every name without a leading dot, whatever its ending. Files that are no library
        // are compared as well, as both readers must refuse them alike.
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                paths.push_back(top + folder + "/" + entry->d_name);
        closedir(dir);
    }
    // Without this the test would pass with nothing compared if the source folder were wrong.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths)
        ExpectSame(path, path);
}

}  // namespace
