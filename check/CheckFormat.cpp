// The four output formats of appmgr-check.
#include "check/CheckFormat.h"

#include "util/JsonText.h"

#include <sstream>

namespace {

// ------------------------------------------------------------------ texts

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD, for bytes that are no UTF-8

// The result brings its own quotation marks, so the writers splice it in bare. Rule ids, kinds and
// levels are put between hand-written quotes instead and pass through no escaping.
std::string Json(std::string_view text)
{
    std::string out;
    AppendJsonString(out, text);
    return out;
}

/// text for XML content or a quoted attribute. A character XML 1.0 cannot
/// hold (most controls) and a byte that is no UTF-8 stand as U+FFFD.
void AppendXml(std::string& out, std::string_view text, bool attribute)
{
    // The header has no increment because each path moves i itself: by a whole sequence for a
    // multi-byte character, by one for ASCII or a bad byte.
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // A length of 0 means that no valid sequence starts here. Any other length covers the
            // whole character, which is why the bytes after it can be looked at below.
            const std::size_t length = Utf8SequenceLength(text, i);
            // U+FFFE and U+FFFF are no XML characters either.
            if (length == 0 || (length == 3 && c == 0xEF && text[i + 1] == '\xBF'
                                && (text[i + 2] == '\xBE' || text[i + 2] == '\xBF'))) {
                out += kReplacement;
                // A bad byte is replaced alone and scanning resumes right behind it, so FF 41
                // gives U+FFFD and then "A". The three bytes EF BF BE are skipped together and
                // leave a single U+FFFD.
                i += length == 0 ? 1 : length;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // The writers delimit attributes with double quotes, so a quote must be escaped there; in
        // element content it can stand as it is.
        case '"': out += attribute ? "&quot;" : "\""; break;
        // An XML parser turns a literal line break or tab inside an attribute into a space. The
        // character reference survives that; in content the plain character does.
        case '\n': out += attribute ? "&#10;" : "\n"; break;
        // Escaped in content too, since a parser's line-end handling would turn a literal carriage
        // return into a line feed.
        case '\r': out += "&#13;"; break;
        case '\t': out += attribute ? "&#9;" : "\t"; break;
        default:
            // Tab, line feed and carriage return were taken by the cases above, so what is left
            // below 0x20 are controls that XML 1.0 forbids even as references.
            if (c < 0x20)
                out += kReplacement;
            else
                out += static_cast<char>(c);
        }
        ++i;
    }
}

std::string XmlAttribute(std::string_view text)
{
    std::string out;
    AppendXml(out, text, true);
    return out;
}

/// A path as a URI reference, as SARIF's artifact locations take it: an
/// absolute path as a file URI, a relative one as a relative reference;
/// every byte but the unreserved ones and "/" percent-encoded.
std::string PathUri(std::string_view path)
{
    std::string out;
    if (!path.empty() && path[0] == '/')
        out = "file://";
    static const char kHex[] = "0123456789ABCDEF";
    for (const char ch : path) {
        // Where char is signed, a byte of 0x80 or more would be negative and index kHex out of
        // bounds below; the cast prevents that.
        const unsigned char c = static_cast<unsigned char>(ch);
        // The colon is not in this set, so a relative path such as "c:x" becomes "c%3Ax" and
        // cannot be mistaken for a URI with a scheme.
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                                || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_'
                                || c == '~' || c == '/';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            // High half first, then low: a space, 0x20, gives "%20". Encoding goes byte by byte,
            // so a two-byte character such as C3 A9 gives "%C3%A9".
            out += kHex[c >> 4];
            out += kHex[c & 15u];
        }
    }
    return out;
}

// A finding without a rule counts as an error, so switching warnings off never hides it.
bool IsError(const CheckFinding& finding)
{
    return finding.rule == nullptr || finding.rule->error;
}

// The order of the tests decides: an unreadable file is that whatever its findings, and a file of
// unknown kind that has errors is "failed", not "skipped". Warnings alone leave a file "passed".
const char* StatusOf(const CheckedFile& file)
{
    if (file.unreadable)
        return "unreadable";
    if (file.ErrorCount() > 0)
        return "failed";
    if (file.kind == TCheckFileKind::Unknown)
        return "skipped";
    return "passed";
}

// ------------------------------------------------------------------ gcc

class CGccWriter : public CCheckWriter {
public:
    CGccWriter(std::ostream& out, bool warnings) : m_out(out), m_warnings(warnings) {}

    void File(const CheckedFile& file) override
    {
        // The lines of one file are gathered first, then written and flushed together, so results
        // appear file by file during a long run.
        std::string text;
        for (const CheckFinding& finding : file.findings) {
            if (!m_warnings && !IsError(finding))
                continue;
            text += GccLine(file.path, finding.line, finding.column, IsError(finding),
                            finding.message, finding.rule);
            text += '\n';
        }
        m_out << text;
        m_out.flush();
    }

private:
    // Held by reference, here and in the other writers: the stream must outlive the writer.
    std::ostream& m_out;
    bool m_warnings;
};

// ------------------------------------------------------------------ json

class CJsonWriter : public CCheckWriter {
public:
    // The calls build one JSON object between them: Begin leaves the "files" array open, each File
    // appends an element, End closes the array and adds the totals. The text is valid JSON only
    // once End has run.
    CJsonWriter(std::ostream& out, const CheckToolInfo& tool, bool warnings)
        : m_out(out), m_tool(tool), m_warnings(warnings)
    {
    }

    void Begin() override
    {
        m_out << "{\n  \"tool\": {\"name\": " << Json(m_tool.name)
              << ", \"version\": " << Json(m_tool.version) << "},\n  \"files\": [";
    }

    void File(const CheckedFile& file) override
    {
        // The separator goes before an element, not after it, because a File call cannot know
        // whether another will follow.
        std::string text = m_files == 0 ? "\n" : ",\n";
        ++m_files;
        text += "    {\"path\": " + Json(file.path) + ", \"kind\": \""
                + CheckFileKindName(file.kind) + "\", \"status\": \"" + StatusOf(file)
                + "\",\n     \"findings\": [";
        bool first = true;
        for (const CheckFinding& finding : file.findings) {
            const bool error = IsError(finding);
            if (!m_warnings && !error)
                continue;
            // Counted after the filter above, so with warnings off the summary reports 0 warnings
            // even if some were found. Both totals count findings, not files.
            ++(error ? m_errors : m_warningCount);
            text += first ? "\n" : ",\n";
            first = false;
            text += "       {\"line\": ";
            // Line and column 0 stand for an unknown position and become null.
            text += finding.line > 0 ? std::to_string(finding.line) : "null";
            text += ", \"column\": ";
            text += finding.column > 0 ? std::to_string(finding.column) : "null";
            text += ", \"element\": " + Json(finding.element) + ", \"rule\": \""
                    + finding.rule->id + "\", \"level\": \"" + (error ? "error" : "warning")
                    + "\",\n        \"message\": " + Json(finding.message) + "}";
        }
        // If first is still true nothing was listed, and the array closes on the same line as
        // "[]".
        text += first ? "]}" : "\n     ]}";
        if (file.unreadable)
            ++m_unreadable;
        m_out << text;
        m_out.flush();
    }

    void End() override
    {
        // Without any File call the bracket opened by Begin is closed directly, giving "files":
        // [].
        m_out << (m_files == 0 ? "],\n" : "\n  ],\n") << "  \"summary\": {\"files\": " << m_files
              << ", \"errors\": " << m_errors << ", \"warnings\": " << m_warningCount
              << ", \"unreadable\": " << m_unreadable << "}\n}\n";
        m_out.flush();
    }

private:
    std::ostream& m_out;
    CheckToolInfo m_tool;
    bool m_warnings;
    // Also tells File whether a comma is due, so it must grow with every file.
    std::size_t m_files = 0;
    std::size_t m_errors = 0;
    std::size_t m_warningCount = 0;
    std::size_t m_unreadable = 0;
};

// ------------------------------------------------------------------ junit

// A test case per file: a file with errors fails, one that could not be
// read is an error, one of no known kind is skipped. The counts head the
// document, so the cases wait until the end.
class CJunitWriter : public CCheckWriter {
public:
    CJunitWriter(std::ostream& out, const CheckToolInfo& tool, bool warnings)
        : m_out(out), m_tool(tool), m_warnings(warnings)
    {
    }

    void File(const CheckedFile& file) override
    {
        ++m_tests;
        const std::string path = XmlAttribute(file.path);
        // The start tag is left open here. Each branch below has to finish it, with ">" and a
        // child element or with "/>".
        m_cases += "    <testcase name=\"" + path + "\" classname=\"" + CheckFileKindName(file.kind)
                   + "\" file=\"" + path + "\"";
        std::string lines;
        std::size_t shown = 0;
        for (const CheckFinding& finding : file.findings) {
            if (!m_warnings && !IsError(finding))
                continue;
            ++shown;
            // Escaped as content, so the line break added to each finding stays a real one inside
            // the element.
            AppendXml(lines,
                      GccLine(file.path, finding.line, finding.column, IsError(finding),
                              finding.message, finding.rule) + "\n",
                      false);
        }
        // Taken from the file itself, not from the loop above, so the outcome does not depend on
        // the warnings switch.
        const std::size_t errors = file.ErrorCount();
        // The same order of tests as in StatusOf. A file adds to at most one of the three
        // counters, and a passed file to none.
        if (file.unreadable) {
            ++m_errors;
            const std::string message = file.findings.empty() ? "" : file.findings[0].message;
            m_cases += ">\n      <error message=\"" + XmlAttribute(message)
                       + "\" type=\"unreadable\">" + lines + "</error>\n    </testcase>\n";
        } else if (errors > 0) {
            ++m_failures;
            // The number covers errors alone, while the element's text also holds the warnings
            // when these are switched on.
            m_cases += ">\n      <failure message=\"" + std::to_string(errors)
                       + (errors == 1 ? " finding" : " findings") + "\" type=\""
                       + file.findings[0].rule->id + "\">" + lines + "</failure>\n    </testcase>\n";
        } else if (file.kind == TCheckFileKind::Unknown) {
            ++m_skipped;
            const std::string message = file.findings.empty() ? "" : file.findings[0].message;
            m_cases += ">\n      <skipped message=\"" + XmlAttribute(message) + "\"/>\n";
            // The skipped element carries just the first message, so the full lines go into a
            // separate element.
            if (shown > 0)
                m_cases += "      <system-out>" + lines + "</system-out>\n";
            m_cases += "    </testcase>\n";
        } else {
            m_cases += "/>\n";
        }
    }

    void End() override
    {
        // There is a single suite, so the same counts serve both the outer and the inner element.
        const std::string counts = "tests=\"" + std::to_string(m_tests) + "\" failures=\""
                                   + std::to_string(m_failures) + "\" errors=\""
                                   + std::to_string(m_errors) + "\" skipped=\""
                                   + std::to_string(m_skipped) + "\"";
        const std::string name = XmlAttribute(m_tool.name);
        m_out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"" << name
              << "\" " << counts << ">\n  <testsuite name=\"" << name << "\" " << counts
              << ">\n" << m_cases << "  </testsuite>\n</testsuites>\n";
        m_out.flush();
    }

private:
    std::ostream& m_out;
    CheckToolInfo m_tool;
    bool m_warnings;
    // Grows with every file and is written by End; until then nothing reaches the stream.
    std::string m_cases;
    std::size_t m_tests = 0;
    std::size_t m_failures = 0;
    std::size_t m_errors = 0;
    std::size_t m_skipped = 0;
};

// ------------------------------------------------------------------ sarif

// One run; the driver lists every rule, so a result's ruleIndex is the
// rule's place in the table whatever was found.
class CSarifWriter : public CCheckWriter {
public:
    // Begin writes the rule table and opens "results", File appends to it, End closes everything.
    // The calls must come in that order for the document to be complete.
    CSarifWriter(std::ostream& out, const CheckToolInfo& tool, bool warnings)
        : m_out(out), m_tool(tool), m_warnings(warnings)
    {
    }

    void Begin() override
    {
        std::string text =
            "{\n  \"$schema\": "
            "\"https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/os/schemas/"
            "sarif-schema-2.1.0.json\",\n  \"version\": \"2.1.0\",\n  \"runs\": [\n    {\n"
            "      \"tool\": {\n        \"driver\": {\n          \"name\": "
            + Json(m_tool.name) + ",\n          \"version\": " + Json(m_tool.version)
            + ",\n          \"rules\": [";
        // Rules are written in table order without leaving any out, warnings included even when
        // these are switched off. Skipping one would shift the places that ruleIndex refers to.
        for (std::size_t i = 0; i < CheckRuleCount(); ++i) {
            const CheckRule& rule = CheckRules()[i];
            text += i == 0 ? "\n" : ",\n";
            text += "            {\"id\": \"" + std::string(rule.id) + "\", \"name\": \"" + rule.name
                    + "\",\n             \"shortDescription\": {\"text\": " + Json(rule.summary)
                    + "},\n             \"fullDescription\": {\"text\": "
                    + Json(std::string(rule.summary) + " For example: " + rule.message)
                    + "},\n             \"defaultConfiguration\": {\"level\": \""
                    + (rule.error ? "error" : "warning")
                    + "\"},\n             \"properties\": {\"tags\": [\"" + rule.files + "\"]}}";
        }
        // Tells the reader of the report that startColumn counts code points, not UTF-16 units.
        text += "\n          ]\n        }\n      },\n      \"columnKind\": \"unicodeCodePoints\",\n"
                "      \"results\": [";
        m_out << text;
    }

    void File(const CheckedFile& file) override
    {
        std::string text;
        for (const CheckFinding& finding : file.findings) {
            const bool error = IsError(finding);
            if (!m_warnings && !error)
                continue;
            // m_results runs across files, so the comma is right even when the first files had
            // nothing to report.
            text += m_results++ == 0 ? "\n" : ",\n";
            text += "        {\"ruleId\": \"" + std::string(finding.rule->id)
                    + "\", \"ruleIndex\": " + std::to_string(CheckRuleIndex(*finding.rule))
                    + ", \"level\": \"" + (error ? "error" : "warning")
                    + "\",\n         \"message\": {\"text\": " + Json(finding.message)
                    + "},\n         \"locations\": [{\"physicalLocation\": {\"artifactLocation\": "
                      "{\"uri\": "
                    + Json(PathUri(file.path)) + "}";
            // A finding without a line gets no region and points at the file as a whole. The
            // column is nested because it means nothing without its line.
            if (finding.line > 0) {
                text += ", \"region\": {\"startLine\": " + std::to_string(finding.line);
                if (finding.column > 0)
                    text += ", \"startColumn\": " + std::to_string(finding.column);
                text += "}";
            }
            text += "}}]}";
        }
        m_out << text;
        m_out.flush();
    }

    void End() override
    {
        m_out << (m_results == 0 ? "]\n" : "\n      ]\n") << "    }\n  ]\n}\n";
        m_out.flush();
    }

private:
    std::ostream& m_out;
    CheckToolInfo m_tool;
    bool m_warnings;
    std::size_t m_results = 0;
};

}  // namespace

// The match is exact, including case: "json" is found, "JSON" is not. On false, format keeps the
// value the caller gave it.
bool CheckFormatByName(std::string_view name, TCheckFormat& format)
{
    static const struct {
        const char* name;
        TCheckFormat format;
    } kNames[] = {
        {"gcc", TCheckFormat::Gcc},
        {"json", TCheckFormat::Json},
        {"junit", TCheckFormat::Junit},
        {"sarif", TCheckFormat::Sarif},
    };
    for (const auto& entry : kNames) {
        if (name == entry.name) {
            format = entry.format;
            return true;
        }
    }
    return false;
}

// The caller owns the writer returned, but must keep out alive for as long as the writer is used.
std::unique_ptr<CCheckWriter> CCheckWriter::Make(TCheckFormat format, std::ostream& out,
                                                 const CheckToolInfo& tool, bool warnings)
{
    // There is no default label, so a compiler can warn about a format that has no case. Gcc
    // leaves the switch for the return at the end, which gives the function a result on every
    // path.
    switch (format) {
    case TCheckFormat::Json:
        return std::make_unique<CJsonWriter>(out, tool, warnings);
    case TCheckFormat::Junit:
        return std::make_unique<CJunitWriter>(out, tool, warnings);
    case TCheckFormat::Sarif:
        return std::make_unique<CSarifWriter>(out, tool, warnings);
    case TCheckFormat::Gcc:
        break;
    }
    return std::make_unique<CGccWriter>(out, warnings);
}

std::string GccLine(std::string_view file, std::uint64_t line, std::uint64_t column, bool error,
                    std::string_view message, const CheckRule* rule)
{
    std::string text(file);
    if (line > 0) {
        text += ':' + std::to_string(line);
        if (column > 0)
            text += ':' + std::to_string(column);
    }
    text += error ? ": error: " : ": warning: ";
    text += message;
    if (rule != nullptr) {
        text += " [";
        text += rule->id;
        text += ']';
    }
    return text;
}
