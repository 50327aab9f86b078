// A signature file streamed into its elements, and read whole into its
// function with the findings placed.
#include "signature/CXMLMFSignatureReader.h"

#include "util/FilePath.h"
#include "util/Utf8.h"

#include <xercesc/sax2/Attributes.hpp>

#include <sys/stat.h>

#include <algorithm>

namespace {

CXMLMFSignatureFile::CIdentity IdentityOf(const struct stat& st)
{
    CXMLMFSignatureFile::CIdentity identity;
    identity.device = static_cast<std::uint64_t>(st.st_dev);
    identity.inode = static_cast<std::uint64_t>(st.st_ino);
    identity.size = static_cast<std::uint64_t>(st.st_size);
    identity.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return identity;
}

}  // namespace

bool CXMLMFSignatureFile::CIdentity::Of(const std::string& path, CIdentity& identity)
{
    struct stat st;
    if (stat(SystemPath(path).c_str(), &st) != 0)
        return false;
    identity = IdentityOf(st);
    return true;
}

bool CXMLMFSignatureFile::CIdentity::operator==(const CIdentity& other) const
{
    return device == other.device && inode == other.inode && size == other.size
           && modifiedSeconds == other.modifiedSeconds
           && modifiedNanoseconds == other.modifiedNanoseconds;
}

std::string CXMLMFFinding::Text() const
{
    if (line == 0)
        return message;
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

namespace {

// Appends the UTF-8 form of a parser's text to out. Signature files are
// mostly ASCII, and a file holds tens of thousands of names and values:
// those are copied straight, anything else goes through the full conversion.
void AppendText(const XMLCh* text, std::string& out)
{
    if (text == nullptr)
        return;
    std::size_t length = 0;
    bool ascii = true;
    for (; text[length] != 0; ++length)
        ascii = ascii && text[length] < 0x80;
    if (!ascii) {
        AppendUtf8(text, length, out);
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + length);
    for (std::size_t i = 0; i < length; ++i)
        out[start + i] = static_cast<char>(text[i]);
}

}  // namespace

void CXMLMFSignatureReader::StartElement(const XMLCh* tag, const xercesc::Attributes& attributes,
                                         const CXMLSourceText::CMarkEnd& place)
{
    // Every text of the element in one scratch buffer, cut apart once it
    // stops growing; the document copies them.
    m_scratch.clear();
    m_ends.clear();
    AppendText(tag, m_scratch);
    m_ends.push_back(m_scratch.size());
    const XMLSize_t count = attributes.getLength();
    for (XMLSize_t i = 0; i < count; ++i) {
        AppendText(attributes.getQName(i), m_scratch);
        m_ends.push_back(m_scratch.size());
        AppendText(attributes.getValue(i), m_scratch);
        m_ends.push_back(m_scratch.size());
    }
    const std::string_view all(m_scratch);
    m_pairs.clear();
    for (std::size_t i = 1; i + 1 < m_ends.size(); i += 2)
        m_pairs.emplace_back(all.substr(m_ends[i - 1], m_ends[i] - m_ends[i - 1]),
                             all.substr(m_ends[i], m_ends[i + 1] - m_ends[i]));
    m_document.Open(all.substr(0, m_ends[0]), m_pairs, place);
}

void CXMLMFSignatureReader::EndElement()
{
    m_document.Close();
}

std::vector<CXMLTextPosition> CXMLMFSignatureReader::LocateElements(
    const std::vector<const CXMLMFElement*>& elements) const
{
    std::vector<CXMLSourceText::CMarkEnd> ends;
    ends.reserve(elements.size());
    for (const CXMLMFElement* element : elements)
        ends.push_back(element->GetPlace());
    return LocateMarks(ends);
}

std::vector<CXMLMFFinding> CXMLMFSignatureReader::Findings(const CXMLMFMessages& messages) const
{
    std::vector<CXMLMFFinding> findings;
    const std::string& file = GetFileName();
    if (!GetLoadMessages().empty()) {
        for (std::size_t i = 0; i < GetLoadMessages().size(); ++i)
            findings.push_back({file, 0, 0, std::string(), std::string(GetLoadMessages()[i])});
        return findings;
    }
    if (SawParseErrors()) {
        for (const CXMLErrorHandler::CReport& report : GetParserReports())
            findings.push_back({file, report.position.line, report.position.column, std::string(),
                                report.message});
        return findings;
    }
    const std::vector<CXMLMFMessages::CEntry>& entries = messages.GetEntries();
    std::vector<const CXMLMFElement*> subjects;
    for (const CXMLMFMessages::CEntry& entry : entries)
        if (entry.subject != nullptr)
            subjects.push_back(entry.subject);
    const std::vector<CXMLTextPosition> places = LocateElements(subjects);
    std::size_t next = 0;
    for (const CXMLMFMessages::CEntry& entry : entries) {
        CXMLMFFinding finding{file, 0, 0, std::string(), entry.text};
        if (entry.subject != nullptr) {
            const CXMLTextPosition& place = places[next++];
            finding.line = place.line;
            finding.column = place.column;
            finding.element = std::string(entry.subject->GetTag());
        }
        findings.push_back(std::move(finding));
    }
    // In file order, as a compiler lists them; the order found breaks ties.
    // A reading up to the first problem keeps its chain in the order said.
    if (messages.IsWholeFile())
        std::stable_sort(findings.begin(), findings.end(),
                         [](const CXMLMFFinding& a, const CXMLMFFinding& b) {
                             return a.line != b.line ? a.line < b.line : a.column < b.column;
                         });
    return findings;
}

std::unique_ptr<CXMLMFSignatureFile> CXMLMFSignatureFile::Read(const std::string& path,
                                                               CXMLMFMessages::TMode mode)
{
    std::unique_ptr<CXMLMFSignatureFile> read(new CXMLMFSignatureFile);
    CXMLMFSignatureReader reader(path.c_str());
    reader.Read();
    struct stat st;
    if (reader.GetDescriptor() >= 0 && fstat(reader.GetDescriptor(), &st) == 0) {
        read->m_identity = IdentityOf(st);
        read->m_identified = true;
    }
    CXMLMFMessages messages(mode);
    switch (reader.GetLoadOutcome()) {
    case CXMLStreamReader::TLoadOutcome::Failed:
        read->m_outcome = TOutcome::Failed;
        break;
    case CXMLStreamReader::TLoadOutcome::Refused:
        read->m_outcome = TOutcome::Refused;
        break;
    case CXMLStreamReader::TLoadOutcome::Loaded:
        read->m_function.Parse(reader.GetDocument().GetRoot(), messages);
        read->m_outcome = messages.empty() ? TOutcome::Read : TOutcome::Problems;
        break;
    }
    read->m_findings = reader.Findings(messages);
    return read;
}
