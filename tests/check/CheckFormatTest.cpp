// The output formats of appmgr-check: texts that must be escaped, places
// that are not known, and the shape of each document for no file at all.
#include "check/CheckFormat.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Feeds made-up findings through the check writers and compares the text that comes out.
// OneFinding builds a file with a single repeated-key finding, and Write runs a list of such files
// through a writer of the chosen format and returns all it wrote. The escaping and location tests
// search that text for a fragment, so they don't depend on the rest of the document. GccLine and
// the rule table are tested directly, without a writer.
CheckedFile OneFinding(const std::string& path, const std::string& message,
                       std::uint64_t line = 2, std::uint64_t column = 3)
{
    CheckedFile file;
    file.path = path;
    file.kind = TCheckFileKind::Parameters;
    file.findings.push_back({line, column, "integer", message, FindCheckRule("repeated-key")});
    return file;
}

std::string Write(TCheckFormat format, const std::vector<CheckedFile>& files, bool warnings = true)
{
    // Declared before the writer, so the stream is still alive when the writer is destroyed.
    std::ostringstream out;
    CheckToolInfo tool;
    // A fixed version lets NoFiles compare the whole JSON document, which contains it.
    tool.version = "9.9";
    std::unique_ptr<CCheckWriter> writer = CCheckWriter::Make(format, out, tool, warnings);
    writer->Begin();
    for (const CheckedFile& file : files)
        writer->File(file);
    // The text is taken after End: a document has closing parts, such as the JSON summary, even
    // when no file was written.
    writer->End();
    return out.str();
}

}  // namespace

TEST(CheckFormatTest, GccLine) {
    const CheckRule* rule = FindCheckRule("parse-error");
    const struct { std::uint64_t line, column; bool error; const CheckRule* rule; const char* text; } cases[] = {
        {4, 3, true, rule, "a.xml:4:3: error: m [parse-error]"},
        {4, 0, true, rule, "a.xml:4: error: m [parse-error]"},     // no column
        {0, 7, true, rule, "a.xml: error: m [parse-error]"},       // no line: no column either
        {1, 1, false, rule, "a.xml:1:1: warning: m [parse-error]"},
        {1, 1, true, nullptr, "a.xml:1:1: error: m"},              // no rule: no bracket
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.text, GccLine("a.xml", c.line, c.column, c.error, "m", c.rule));
    }
}

TEST(CheckFormatTest, JsonEscapes) {
    // The json column includes the surrounding quotes. In the last row ED A0 80 would encode
    // U+D800; each of its three bytes becomes a U+FFFD of its own, hence three times EF BF BD.
    const struct { const char* message; const char* json; } cases[] = {
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"tab\there\nnext", "\"tab\\there\\nnext\""},
        {"bell\x07", "\"bell\\u0007\""},
        {"caf\xC3\xA9", "\"caf\xC3\xA9\""},         // UTF-8 kept as it is
        {"bad\xFF byte", "\"bad\xEF\xBF\xBD byte\""},  // no UTF-8: U+FFFD
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate half is no UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string out = Write(TCheckFormat::Json, {OneFinding("f.xml", c.message)});
        // The added brace pins the end of the string: message has to be the last member of its
        // object, with nothing after the closing quote.
        EXPECT_NE(std::string::npos, out.find(std::string("\"message\": ") + c.json + "}"))
            << out;
    }
}

TEST(CheckFormatTest, JunitEscapes) {
    const std::string out =
        Write(TCheckFormat::Junit, {OneFinding("a&b\".xml", "<x> & \x01 \xEF\xBF\xBE")});
    // The path lands in an XML attribute, so its quote has to be escaped as well as the ampersand.
    EXPECT_NE(std::string::npos, out.find("name=\"a&amp;b&quot;.xml\"")) << out;
    // Controls and U+FFFE are no XML characters.
    EXPECT_NE(std::string::npos,
              out.find("&lt;x&gt; &amp; \xEF\xBF\xBD \xEF\xBF\xBD [repeated-key]")) << out;
}

TEST(CheckFormatTest, SarifLocations) {
    const struct { const char* path; std::uint64_t line, column; const char* location; } cases[] = {
        {"dir/a b.xml", 2, 3,
         "{\"uri\": \"dir/a%20b.xml\"}, \"region\": {\"startLine\": 2, \"startColumn\": 3}}"},
        {"/abs/x#1.xml", 2, 0, "{\"uri\": \"file:///abs/x%231.xml\"}, \"region\": {\"startLine\": 2}}"},
        {"caf\xC3\xA9.xml", 0, 0, "{\"uri\": \"caf%C3%A9.xml\"}}"},  // no place: no region
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string out = Write(TCheckFormat::Sarif, {OneFinding(c.path, "m", c.line, c.column)});
        EXPECT_NE(std::string::npos, out.find(c.location)) << out;
        // The index is computed instead of written as a number, so adding or moving rules does not
        // break this test.
        EXPECT_NE(std::string::npos, out.find("\"ruleId\": \"repeated-key\", \"ruleIndex\": "
                                              + std::to_string(CheckRuleIndex(*FindCheckRule("repeated-key")))));
    }
}

TEST(CheckFormatTest, NoFiles) {
    EXPECT_EQ("", Write(TCheckFormat::Gcc, {}));
    EXPECT_EQ("{\n  \"tool\": {\"name\": \"appmgr-check\", \"version\": \"9.9\"},\n  \"files\": [],\n"
              "  \"summary\": {\"files\": 0, \"errors\": 0, \"warnings\": 0, \"unreadable\": 0}\n}\n",
              Write(TCheckFormat::Json, {}));
    EXPECT_NE(std::string::npos, Write(TCheckFormat::Junit, {}).find(
        "<testsuites name=\"appmgr-check\" tests=\"0\" failures=\"0\" errors=\"0\" skipped=\"0\">"));
    EXPECT_NE(std::string::npos, Write(TCheckFormat::Sarif, {}).find("\"results\": []\n"));
}

TEST(CheckFormatTest, WarningsLeftOutWhenQuiet) {
    CheckedFile file;
    file.path = "pom.xml";
    file.findings.push_back({0, 0, "project", "no known kind", FindCheckRule("unknown-kind")});
    EXPECT_EQ("pom.xml: warning: no known kind [unknown-kind]\n", Write(TCheckFormat::Gcc, {file}));
    EXPECT_EQ("", Write(TCheckFormat::Gcc, {file}, false));
    EXPECT_EQ(0u, file.ErrorCount());
}

TEST(CheckRulesTest, NamesAreUniqueAndFound) {
    for (std::size_t i = 0; i < CheckRuleCount(); ++i) {
        const CheckRule& rule = CheckRules()[i];
        SCOPED_TRACE(rule.id);
        // Compares addresses, not names: if two rows shared an id, the lookup would return the
        // same row for both and one of them would fail here.
        EXPECT_EQ(&rule, FindCheckRule(rule.id));
        EXPECT_EQ(i, CheckRuleIndex(rule));
    }
    EXPECT_EQ(nullptr, FindCheckRule("nosuch"));
}
