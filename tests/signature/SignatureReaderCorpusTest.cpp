// The streaming signature reader against the DOM reader it replaced, on a
// corpus of files: the same outcome, the same parser reports, the same
// elements with the same attributes and places, and so the same function,
// messages and findings. Every file of the corpus is also mutated, seeded,
// so that broken files are compared as well as sound ones.
#include "signature/CXMLMFSignatureReader.h"

#include "tests/signature/SignatureTestSupport.h"
#include "tests/support/reference/SignatureDomReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The corpus: the example, and files made to probe what a parser may do
/// differently: entities, character references, comments, CDATA, a DOCTYPE,
/// other encodings, line ends, and files the parser refuses.
std::vector<std::string> Corpus()
{
    std::vector<std::string> corpus;
    const char* source = std::getenv("XMLAPP_SOURCE_DIR");
    const std::string example =
        ReadWhole(std::string(source != nullptr ? source : XMLAPP_SOURCE_DIR) + "/examples/fir.sig.xml");
    if (!example.empty())
        corpus.push_back(example);
    const char* const fixed[] = {
        "<function name='f' description='d'><instance name='i' description='d'>"
        "<input name='x' description='d' type='fi'><shape type='vector'/>"
        "<quantizer mode='fixed' word='is-less-than=33' fractional='0:31' roundmode='floor' "
        "overflowmode='wrap'/></input><output name='y' description='d'/></instance></function>",
        // an entity that brings elements, and one in an attribute
        "<!DOCTYPE function [<!ENTITY out \"<output name='y' description='d'/>\">"
        "<!ENTITY w 'is-less-than=33'>]>\n<function name='f' description='d'>\n"
        "<instance name='i' description='d'><input name='x' description='d' type='fi'>"
        "<quantizer mode='fixed' word='&w;' fractional='is-any' roundmode='floor' "
        "overflowmode='wrap'/></input>&out;</instance></function>",
        // comments, CDATA, a processing instruction, character references
        "<?xml version='1.0'?><!-- c --><function name='f&#x41;' description='d&lt;'>"
        "<![CDATA[<instance>]]><?pi x?><instance name='i' description='d'>"
        "<output name='y' description='d'/></instance></function>",
        // CR LF and tabs, a multi-line start tag, non-ASCII
        "<function name='f' description='d'>\r\n\t<instance\r\n\t  name='ü' description='ä'>\r\n"
        "\t\t<output name='y' description='d'/>\r\n\t</instance>\r\n</function>\r\n",
        // problems of every kind, found whole
        "<function name='f' description='d' show_in_ui='maybe'><instance description='d' "
        "isunsupported='x'><input name='s' description='d' type='struct'><input name='a' "
        "description='d' type='double'><shape type='scalar'/></input><quantizer/></input>"
        "<input name='x' description='d' type='fi'><shape type='scaler'/><shape type='vector'/>"
        "<constant flag='maybe'/><quantizer mode='signed'/></input></instance>"
        "<input><instance name='lost' description='d'/></input></function>",
        // no instance; a nameless function
        "<function description='d'/>",
        // the parser refuses these
        "<function name='f'><instance></function>",
        "<function name='f' name='g'/>",
        "<!DOCTYPE function SYSTEM 'http://example.invalid/x.dtd'><function name='f' description='d'/>",
        "<!DOCTYPE function [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><function name='&e;'/>",
        "<?xml version='1.1'?><function name='f' description='d'/>",
        "",
        "not xml at all",
    };
    for (const char* text : fixed)
        corpus.push_back(text);
    // UTF-16 with a byte-order mark.
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("<function name='f' description='d'><instance description='d'>"
                              "<output name='y' description='d'/></instance></function>")) {
        utf16 += c;
        utf16 += '\0';
    }
    corpus.push_back(utf16);
    return corpus;
}

/// Seeded mutations of text: a cut, a doubled piece, a byte changed.
std::vector<std::string> Mutations(const std::string& text, std::mt19937& random, int count)
{
    std::vector<std::string> mutated;
    if (text.empty())
        return mutated;
    for (int i = 0; i < count; ++i) {
        std::string m = text;
        const std::size_t at = random() % m.size();
        const std::size_t length = 1 + random() % std::min<std::size_t>(16, m.size() - at);
        switch (random() % 3) {
        case 0:
            m.erase(at, length);
            break;
        case 1:
            m.insert(at, m.substr(at, length));
            break;
        default:
            m[at] = "<>/='\" a&;\n"[random() % 11];
            break;
        }
        mutated.push_back(m);
    }
    return mutated;
}

class SignatureReaderCorpusTest : public sigtest::CSignatureTest {
protected:
    /// Compares the two readers on one file's text (sigref::FirstDifference).
    void Compare(const std::string& text)
    {
        const std::string path = WriteFile(text);
        ASSERT_EQ("", sigref::FirstDifference(path)) << text;
    }
};

TEST_F(SignatureReaderCorpusTest, TheStreamingReaderReadsWhatTheDomReaderRead)
{
    const std::vector<std::string> corpus = Corpus();
    ASSERT_GT(corpus.size(), 10u);
    for (std::size_t i = 0; i < corpus.size(); ++i) {
        SCOPED_TRACE("corpus file " + std::to_string(i));
        Compare(corpus[i]);
    }
}

TEST_F(SignatureReaderCorpusTest, MutatedFilesToo)
{
    // XMLAPP_SIGNATURE_SEED reruns one seed; the seed is printed on failure.
    const char* seedText = std::getenv("XMLAPP_SIGNATURE_SEED");
    const unsigned seed = seedText != nullptr ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))
                                              : 20270102u;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const std::vector<std::string> corpus = Corpus();
    for (std::size_t i = 0; i < corpus.size(); ++i) {
        const std::vector<std::string> mutated = Mutations(corpus[i], random, 40);
        for (std::size_t k = 0; k < mutated.size(); ++k) {
            SCOPED_TRACE("corpus file " + std::to_string(i) + ", mutation " + std::to_string(k));
            Compare(mutated[k]);
            if (HasFatalFailure())
                return;
        }
    }
}

TEST_F(SignatureReaderCorpusTest, AWholeFileReadPlacesEveryProblem)
{
    const std::string path = WriteFile(
        "<function name='f' description='d'>\n"
        "  <instance name='a' description='a'>\n"
        "    <input name='x' description='d' type='fi'><quantizer mode='signed' word='is-any' "
        "fractional='is-any' roundmode='floor' overflowmode='wrap'/></input>\n"
        "    <output name='y' description='d'/>\n"
        "  </instance>\n"
        "  <instance name='b' description='b'/>\n"
        "</function>\n");
    const std::unique_ptr<CXMLMFSignatureFile> file = CXMLMFSignatureFile::Read(path);
    EXPECT_EQ(CXMLMFSignatureFile::TOutcome::Problems, file->GetOutcome());
    ASSERT_EQ(2u, file->GetFindings().size());
    const CXMLMFFinding& first = file->GetFindings()[0];
    EXPECT_EQ(path, first.file);
    EXPECT_EQ(3u, first.line);
    EXPECT_EQ(47u, first.column);
    EXPECT_EQ("quantizer", first.element);
    EXPECT_EQ(path + ":3:47: signed is an invalid sign mode for the attribute \"mode\" on the "
                     "\"quantizer\" element.",
              first.Text());
    EXPECT_EQ(6u, file->GetFindings()[1].line);
    EXPECT_EQ(3u, file->GetFindings()[1].column);
    EXPECT_EQ("There must be at least one output on an \"instance\" element.",
              file->GetFindings()[1].message);

    // Read up to the first problem, as the library always read, the same
    // file says it with the messages around it and no more.
    const std::unique_ptr<CXMLMFSignatureFile> first_problem =
        CXMLMFSignatureFile::Read(path, CXMLMFMessages::TMode::FirstProblem);
    ASSERT_EQ(4u, first_problem->GetFindings().size());
    EXPECT_EQ("There was an error parsing the \"instance\" element in the map function f",
              first_problem->GetFindings()[3].message);

    const std::unique_ptr<CXMLMFSignatureFile> missing = CXMLMFSignatureFile::Read(path + ".none");
    // The parser could not open it: its report, with no place.
    EXPECT_EQ(CXMLMFSignatureFile::TOutcome::Refused, missing->GetOutcome());
    ASSERT_FALSE(missing->GetFindings().empty());
    EXPECT_EQ(0u, missing->GetFindings()[0].line);
}

TEST_F(SignatureReaderCorpusTest, TheIdentityIsTheFileRead)
{
    const std::string path = WriteFile("<function name='f' description='d'><instance description='d'>"
                                       "<output name='y' description='d'/></instance></function>");
    const std::unique_ptr<CXMLMFSignatureFile> file = CXMLMFSignatureFile::Read(path);
    ASSERT_TRUE(file->IsSound());
    CXMLMFSignatureFile::CIdentity read, now;
    ASSERT_TRUE(file->GetIdentity(read));
    ASSERT_TRUE(CXMLMFSignatureFile::CIdentity::Of(path, now));
    EXPECT_EQ(read, now);
    std::ofstream(path, std::ios::app) << "\n";
    ASSERT_TRUE(CXMLMFSignatureFile::CIdentity::Of(path, now));
    EXPECT_NE(read, now);
    EXPECT_FALSE(CXMLMFSignatureFile::CIdentity::Of(path + ".none", now));
}

}  // namespace
