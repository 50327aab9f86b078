// A report file streamed back into a report: what each element of the file is
// follows from its depth, and what a depth cannot hold is refused with its place.
#include "report/ReportReader.h"

#include "report/EntityTally.h"
#include "report/ReportTree.h"
#include "util/FilePath.h"
#include "util/Utf8.h"
#include "xml/CXMLStreamReader.h"

#include <xercesc/sax2/Attributes.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// The depths of a report: the document element, a section, a data item or a
// table, a row, a row's value.
enum : int { kRootDepth = 1, kSectionDepth, kItemDepth, kRowDepth, kValueDepth };

bool IsSpaceOnly(const std::string& text)
{
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    return true;
}

class CReportFileReader : public CXMLStreamReader {
public:
    CReportFileReader(const char* fileName, const std::string& reportName)
        : CXMLStreamReader(fileName), m_reportName(reportName)
    {
    }

    CReportReadOutcome& Outcome() { return m_outcome; }
    std::unique_ptr<CXMLReport>& Report() { return m_report; }
    bool IsRefused() const { return m_refused; }
    const CXMLSourceText::CMarkEnd& RefusedAt() const { return m_refusedAt; }
    const std::string& Refusal() const { return m_refusal; }

protected:
    void StartElement(const XMLCh* tag, const xercesc::Attributes& attributes,
                      const CXMLSourceText::CMarkEnd& place) override
    {
        ++m_depth;
        m_place = place;
        if (m_depth < kDepths)
            m_places[m_depth] = place;
        m_name.clear();
        AppendUtf8(tag, std::char_traits<char16_t>::length(tag), m_name);
        if (m_depth != kRootDepth && attributes.getLength() != 0)
            Refuse("element \"" + m_name + "\" has attributes: only the document element has");
        switch (m_depth) {
        case kRootDepth: Root(attributes); break;
        case kSectionDepth: Section(); break;
        case kItemDepth: Item(); break;
        case kRowDepth: Row(); break;
        case kValueDepth: Value(); break;
        default:
            Refuse("element \"" + m_name + "\" lies below a row's value: a report is "
                   "sections, their data items and tables, rows and values");
        }
    }

    void EndElement() override
    {
        switch (m_depth) {
        case kRootDepth:
            CheckSpace("document element", m_depth);
            break;
        case kSectionDepth:
            CheckSpace("section", m_depth);
            break;
        case kItemDepth:
            if (m_table == nullptr)
                EndItem();
            else
                CheckSpace("table", m_depth);
            m_table = nullptr;
            break;
        case kRowDepth:
            CheckSpace("row", m_depth);
            if (!m_report->RestoreRow(*m_table, m_rowName, m_keys, m_values, m_refusal))
                RefuseAtRow();
            break;
        case kValueDepth:
            m_values.push_back(m_text);
            break;
        default:
            break;
        }
        m_text.clear();
        --m_depth;
    }

    void Characters(const XMLCh* text, std::size_t length) override
    {
        AppendUtf8(text, length, m_text);
    }

private:
    void Root(const xercesc::Attributes& attributes)
    {
        if (!CReportTree::IsRootName(m_name))
            Refuse("the document element's name \"" + m_name + "\" is no report name");
        const std::string& name = m_reportName.empty() ? m_name : m_reportName;
        m_report = std::make_unique<CXMLReport>(name);
        std::string attributeName, value;
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
            attributeName = ToUtf8(attributes.getQName(i));
            value = ToUtf8(attributes.getValue(i));
            if (!m_report->RestoreRootAttribute(attributeName, value, m_refusal))
                Refuse(m_refusal);
        }
    }

    void Section()
    {
        CheckSpace("document element", kRootDepth);
        m_section = m_report->RestoreSection(m_name, m_refusal);
        if (m_section == CReportTree::kNoNode)
            Refuse(m_refusal);
    }

    void Item()
    {
        CheckSpace("section", kSectionDepth);
        m_table = nullptr;
        // <T/> is a table without rows, <K></K> a data item holding "": the
        // only two things the writer writes so.
        m_itemName = m_name;
        if (IsEmptyTag())
            MakeTable();
    }

    void EndItem()
    {
        if (!m_report->RestoreDataItem(m_section, m_itemName, m_text, m_refusal))
            Refuse(m_refusal, kItemDepth);
    }

    void MakeTable()
    {
        m_table = m_report->RestoreTable(m_section, m_itemName, m_refusal);
        if (m_table == nullptr)
            Refuse(m_refusal, kItemDepth);
    }

    void Row()
    {
        if (m_table == nullptr) {
            // The first row tells that the element is a table.
            if (!IsSpaceOnly(m_text))
                Refuse("element \"" + m_itemName + "\" holds both text and elements", kItemDepth);
            MakeTable();
        }
        m_text.clear();
        m_rowName = m_name;
        m_keys.clear();
        m_values.clear();
    }

    void Value()
    {
        CheckSpace("row", kRowDepth);
        m_keys.push_back(m_name);
    }

    /// Text between the elements of a level that holds elements is the
    /// writer's indentation; anything else is not the writer's, and is
    /// placed at the element at depth that holds it.
    void CheckSpace(const char* level, int depth)
    {
        if (!IsSpaceOnly(m_text))
            Refuse(std::string("text in a ") + level + ": only data items and values hold text",
                   depth);
        m_text.clear();
    }

    void RefuseAtRow() { Refuse(m_refusal, kRowDepth); }

    /// Ends the parse, placing the refusal at the open element at depth, or
    /// at the element just begun.
    [[noreturn]] void Refuse(const std::string& why, int depth = 0)
    {
        m_refused = true;
        m_refusal = why;
        m_refusedAt = depth > 0 ? m_places[depth] : m_place;
        StopParse();
    }

    const std::string m_reportName;
    CReportReadOutcome m_outcome;
    std::unique_ptr<CXMLReport> m_report;
    int m_depth = 0;
    std::string m_name;
    std::string m_text;
    CXMLSourceText::CMarkEnd m_place;
    CReportTree::NodeId m_section = CReportTree::kNoNode;
    CXMLReportTable* m_table = nullptr;  // the depth's table, null while it may be a data item
    std::string m_itemName;
    std::string m_rowName;
    // Where each open element of the report's depths begins.
    static constexpr int kDepths = kValueDepth + 1;
    std::array<CXMLSourceText::CMarkEnd, kDepths> m_places{};
    std::vector<std::string> m_keys;
    std::vector<std::string> m_values;
    bool m_refused = false;
    CXMLSourceText::CMarkEnd m_refusedAt;
    std::string m_refusal;
};

// ---------------------------------------------------------------- tallies

/// A count as the writer writes one (std::to_string of a 64-bit integer).
std::optional<std::int64_t> WrittenCount(std::string_view text)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        i = 1;
    if (i == text.size() || (text[i] == '0' && text.size() > i + 1) || (negative && text[i] == '0'))
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        if (magnitude > (std::uint64_t{1} << 63) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (magnitude > (negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1))
        return std::nullopt;
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

struct TallyRow {
    std::string name;
    std::array<std::int64_t, EntityTally::kColumns> counts{};
};

/// A row as the write appends them: rowName, then NAME and the twelve
/// columns in order, each count in the writer's form.
std::optional<TallyRow> ReadTallyRow(const CReportTree& tree, CReportTree::NodeId row,
                                     std::string_view rowName)
{
    if (tree.GetNameOf(row) != rowName || !tree.IsRow(row)
        || tree.GetKeySetSize(tree.GetRowKeys(row)) != 1 + EntityTally::kColumns)
        return std::nullopt;
    TallyRow tally;
    std::size_t column = 0;
    bool sound = true;
    tree.ForEachRowItem(row, [&](CReportTree::NameId key, std::string_view text) {
        if (!sound)
            return;
        const std::string_view name = tree.GetNameText(key);
        if (column == 0) {
            sound = name == "NAME";
            tally.name = std::string(text);
        } else {
            const std::optional<std::int64_t> count = WrittenCount(text);
            sound = name == EntityTally::ColumnName(column - 1) && count.has_value();
            if (sound)
                tally.counts[column - 1] = *count;
        }
        ++column;
    });
    if (!sound)
        return std::nullopt;
    return tally;
}

/// The entities of the last set of tally rows a write appended to table:
/// the table must end with a TOTALS row; the set is the longest run of
/// RESOURCE rows right before it, entities ascending, whose sums are the
/// totals. Nothing when the table does not end so.
std::optional<std::map<std::string, EntityTally>> LastTallySet(const CReportTree& tree,
                                                               CReportTree::NodeId table)
{
    std::vector<TallyRow> run;
    std::optional<TallyRow> totals;
    for (CReportTree::NodeId row = tree.GetFirstChild(table); row != CReportTree::kNoNode;
         row = tree.GetNextSibling(row)) {
        totals.reset();
        if (std::optional<TallyRow> resource = ReadTallyRow(tree, row, "RESOURCE")) {
            // A name out of order starts a new run: one write's rows ascend.
            if (!run.empty() && !(run.back().name < resource->name))
                run.clear();
            run.push_back(std::move(*resource));
            continue;
        }
        totals = ReadTallyRow(tree, row, "TOTALS");
        if (totals && totals->name != "TOTAL")
            totals.reset();
        if (row != tree.GetLastChild(table))
            run.clear();
    }
    if (!totals)
        return std::nullopt;
    // Sums of the run's suffixes, from the end: the longest that matches.
    std::array<std::int64_t, EntityTally::kColumns> sums{};
    std::size_t start = run.size();
    std::optional<std::size_t> found;
    if (sums == totals->counts)
        found = start;
    while (start > 0) {
        --start;
        for (std::size_t column = 0; column < EntityTally::kColumns; ++column)
            sums[column] += run[start].counts[column];
        if (sums == totals->counts)
            found = start;
    }
    if (!found)
        return std::nullopt;
    std::map<std::string, EntityTally> tallies;
    for (std::size_t i = *found; i < run.size(); ++i) {
        EntityTally& tally = tallies[run[i].name];
        for (std::size_t column = 0; column < EntityTally::kColumns; ++column)
            tally.Add(EntityTally::ColumnName(column), run[i].counts[column]);
    }
    return tallies;
}

/// The tally state the write left: of the tables that end with a set of
/// tally rows, the last in the file.
void RestoreTallyState(CXMLReport& report)
{
    const CReportTree& tree = report.GetTree();
    for (auto table = report.GetAllTables().rbegin(); table != report.GetAllTables().rend();
         ++table) {
        if (auto tallies = LastTallySet(tree, (*table)->GetElement())) {
            report.RestoreTallies(**table, std::move(*tallies));
            return;
        }
    }
}

std::string Placed(const std::string& file, const CXMLTextPosition& at, const std::string& text)
{
    if (!at.IsKnown())
        return text;
    return file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " + text;
}

}  // namespace

CReportReadOutcome ReadReportFile(const std::string& fileName, const std::string& reportName)
{
    CReportReadOutcome outcome;
    // The parser would say "unable to open primary document entity" for any
    // of these; a script wants to tell a missing file from the rest.
    {
        const int fd = open(SystemPath(fileName).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            outcome.failure = error == ENOENT ? CReportReadOutcome::TFailure::NoFile
                                              : CReportReadOutcome::TFailure::Unreadable;
            outcome.messages.push_back("unable to read report \"" + fileName
                                       + "\": " + std::strerror(error));
            return outcome;
        }
        close(fd);
    }

    CReportFileReader reader(fileName.c_str(), reportName);
    reader.Parse();
    if (reader.GetLoadOutcome() == CXMLStreamReader::TLoadOutcome::Failed) {
        outcome.failure = CReportReadOutcome::TFailure::Parse;
        const CXMLMessageList& messages = reader.GetLoadMessages();
        for (std::size_t i = 0; i < messages.size(); ++i)
            outcome.messages.emplace_back(messages[i]);
        return outcome;
    }
    if (reader.SawParseErrors()) {
        // A file that is not a regular one is refused by the reader itself,
        // before the parser sees a byte.
        const auto& reports = reader.GetParserReports();
        const bool placed = !reports.empty() && reports.front().position.IsKnown();
        const bool unread = !placed && !reports.empty()
                            && reports.front().message.rfind("unable to read file", 0) == 0;
        outcome.failure = unread ? CReportReadOutcome::TFailure::Unreadable
                                 : CReportReadOutcome::TFailure::Parse;
        if (placed) {
            outcome.line = reports.front().position.line;
            outcome.column = reports.front().position.column;
        }
        outcome.parserSent = true;
        for (const CXMLErrorHandler::CReport& report : reports)
            outcome.messages.push_back(Placed(fileName, report.position, report.message));
        return outcome;
    }
    if (reader.IsRefused()) {
        const std::vector<CXMLTextPosition> at = reader.LocateMarks(
            std::vector<CXMLSourceText::CMarkEnd>(1, reader.RefusedAt()));
        outcome.failure = CReportReadOutcome::TFailure::Foreign;
        outcome.line = at.front().line;
        outcome.column = at.front().column;
        outcome.messages.push_back(
            Placed(fileName, at.front(), "not a report of this module: " + reader.Refusal()));
        return outcome;
    }
    outcome.report = std::move(reader.Report());
    RestoreTallyState(*outcome.report);
    return outcome;
}
