// The rules of command-parameter files, applied as the parser meets each
// start and end tag.
#include "verify/CXMLCmdStreamChecker.h"

#include "util/Utf8.h"
#include "xml/CXMLElementType.h"

#include <xercesc/sax2/Attributes.hpp>

#include <algorithm>

using namespace xercesc;

CXMLCmdStreamChecker::CXMLCmdStreamChecker(const char* fileName) : CXMLStreamReader(fileName) {}

CXMLCmdStreamChecker::~CXMLCmdStreamChecker() = default;

void CXMLCmdStreamChecker::Check()
{
    if (m_checked)
        return;
    m_checked = true;
    Parse();
    // A parse that stopped leaves elements open; what they found is dropped
    // with everything else.
    if (GetLoadOutcome() != TLoadOutcome::Loaded)
        Clear();
    m_frames = std::vector<CFrame>();
    m_rootRules.clear();
    m_choiceRules.clear();
    m_openRoots = 0;
    m_openChoices = 0;
}

void CXMLCmdStreamChecker::Clear()
{
    m_findings.clear();
    m_runs = std::vector<CRun>();
    m_findingRules = std::vector<TCmdRule>();
    m_subjects = std::vector<CSubject>();
    m_main = std::vector<CPiece>();
    m_blocks = std::vector<std::vector<CPiece>>();
    m_blockCount = 0;
}

std::size_t CXMLCmdStreamChecker::GetFindingCount() const
{
    return GetLoadMessages().size() + m_findings.size();
}

CXMLCmdFacts CXMLCmdStreamChecker::FactsOf(const XMLCh* tag, const Attributes& attributes,
                                           const CXMLSourceText::CMarkEnd& place) const
{
    CXMLCmdFacts facts(tag);
    facts.subject.place = place;
    const XMLSize_t count = attributes.getLength();
    for (XMLSize_t i = 0; i < count; ++i)
        facts.Note(attributes.getQName(i), attributes.getValue(i));
    return facts;
}

void CXMLCmdStreamChecker::StartElement(const XMLCh* tag, const Attributes& attributes,
                                        const CXMLSourceText::CMarkEnd& place)
{
    const std::size_t depth = m_frames.size();
    CFrame* parent = depth > 0 ? &m_frames[depth - 1] : nullptr;
    CFrame* grandparent = depth > 1 ? &m_frames[depth - 2] : nullptr;
    const bool underChoice = grandparent != nullptr && grandparent->checked
                             && grandparent->type == CXMLElementType::Choice;

    if (parent != nullptr && !parent->checked) {
        // Nothing inside an element without attributes is checked; but an
        // alternative without attributes is still one of its choice's, and
        // its children's keys still count there.
        if (parent->skipRoot && underChoice) {
            CXMLCmdFacts facts = FactsOf(tag, attributes, place);
            m_destination = grandparent->block;
            m_choiceRules[static_cast<std::size_t>(grandparent->rules)]->AlternativeChild(facts,
                                                                                         m_rules);
        }
        m_frames.push_back({CXMLElementType::None, false, false, kNoBlock, kNoBlock});
        return;
    }

    CXMLCmdFacts facts = FactsOf(tag, attributes, place);
    // The rules on the children of the elements above, into their blocks:
    // for a choice's alternative first, which parses its range once for both.
    if (parent != nullptr && parent->type == CXMLElementType::Root) {
        m_destination = parent->block;
        m_rootRules[static_cast<std::size_t>(parent->rules)]->Child(facts, m_rules);
    } else if (parent != nullptr && parent->type == CXMLElementType::Choice) {
        m_destination = parent->block;
        m_choiceRules[static_cast<std::size_t>(parent->rules)]->Alternative(facts, m_rules);
    }
    if (underChoice) {
        m_destination = grandparent->block;
        m_choiceRules[static_cast<std::size_t>(grandparent->rules)]->AlternativeChild(facts,
                                                                                     m_rules);
    }

    // The element's own findings come before anything inside it, so they
    // go where the findings stand now.
    m_destination = kNoBlock;
    const bool childOfChoice = parent != nullptr && parent->type == CXMLElementType::Choice;
    const bool checked = m_rules.CheckElement(facts, childOfChoice);
    CFrame frame{facts.type, checked, !checked, kNoBlock, kNoBlock};
    if (checked && facts.type == CXMLElementType::Root) {
        if (m_openRoots == m_rootRules.size())
            m_rootRules.push_back(std::make_unique<CXMLCmdRootRules>());
        frame.rules = static_cast<std::ptrdiff_t>(m_openRoots);
        m_rootRules[m_openRoots++]->Open(facts);
        frame.block = OpenBlock();
    } else if (checked && facts.type == CXMLElementType::Choice) {
        if (m_openChoices == m_choiceRules.size())
            m_choiceRules.push_back(std::make_unique<CXMLCmdChoiceRules>());
        frame.rules = static_cast<std::ptrdiff_t>(m_openChoices);
        m_choiceRules[m_openChoices++]->Open(facts);
        frame.block = OpenBlock();
    }
    m_frames.push_back(frame);
}

void CXMLCmdStreamChecker::EndElement()
{
    const CFrame frame = m_frames.back();
    m_frames.pop_back();
    if (frame.rules == kNoBlock)
        return;
    m_destination = frame.block;
    if (frame.type == CXMLElementType::Root)
        m_rootRules[--m_openRoots]->Close(m_rules);
    else
        m_choiceRules[--m_openChoices]->Close(m_rules);
    m_destination = kNoBlock;
    CloseBlock(frame.block);
}

std::ptrdiff_t CXMLCmdStreamChecker::OpenBlock()
{
    if (m_blockCount == m_blocks.size())
        m_blocks.emplace_back();
    const auto block = static_cast<std::ptrdiff_t>(m_blockCount++);
    m_main.push_back({0, 0, block});
    return block;
}

void CXMLCmdStreamChecker::CloseBlock(std::ptrdiff_t block)
{
    // A block that stayed empty and was the last to open goes again: a file
    // without findings keeps nothing per choice.
    if (m_blocks[static_cast<std::size_t>(block)].empty() && !m_main.empty()
        && m_main.back().block == block) {
        m_main.pop_back();
        --m_blockCount;
    }
}

std::size_t CXMLCmdStreamChecker::SubjectOf(const CXMLCmdSubject& subject)
{
    m_subjects.push_back({subject.place, ToUtf8(subject.tag)});
    return m_subjects.size() - 1;
}

void CXMLCmdStreamChecker::Report(std::size_t subject, TCmdRule rule,
                                  std::initializer_list<std::string_view> texts)
{
    const std::size_t index = m_findings.size();
    m_findings.AddPieces(texts);
    m_findingRules.push_back(rule);
    if (m_runs.empty() || m_runs.back().subject != subject)
        m_runs.push_back({index, subject});
    std::vector<CPiece>& sequence = m_destination == kNoBlock
                                        ? m_main
                                        : m_blocks[static_cast<std::size_t>(m_destination)];
    if (!sequence.empty() && sequence.back().block == kNoBlock && sequence.back().last == index)
        ++sequence.back().last;
    else
        sequence.push_back({index, index + 1, kNoBlock});
}

std::size_t CXMLCmdStreamChecker::SubjectAt(std::size_t index, std::size_t& run) const
{
    if (run == kNoRun || m_runs[run].first > index) {
        const auto after = std::upper_bound(
            m_runs.begin(), m_runs.end(), index,
            [](std::size_t value, const CRun& r) { return value < r.first; });
        run = static_cast<std::size_t>(after - m_runs.begin()) - 1;
    }
    while (run + 1 < m_runs.size() && m_runs[run + 1].first <= index)
        ++run;
    return m_runs[run].subject;
}

std::vector<CXMLTextPosition> CXMLCmdStreamChecker::LocateSubjects() const
{
    std::vector<CXMLSourceText::CMarkEnd> ends;
    ends.reserve(m_subjects.size());
    for (const CSubject& subject : m_subjects)
        ends.push_back(subject.place);
    return LocateMarks(ends);
}

std::string CXMLCmdStreamChecker::GetErrorText() const
{
    std::string text;
    ForEachTextPiece([&](std::string_view piece) { text.append(piece); });
    return text;
}

const std::string& CXMLCmdStreamChecker::GetErrorText(std::string& scratch) const
{
    if (m_findings.empty())
        return GetLoadMessages().Joined();
    std::size_t next = 0;
    bool inOrder = GetLoadMessages().empty();
    ForEachRange([&](std::size_t first, std::size_t last) {
        inOrder = inOrder && first == next;
        next = last;
    });
    if (inOrder && next == m_findings.size())
        return m_findings.Joined();
    scratch = GetErrorText();
    return scratch;
}

std::list<std::string> CXMLCmdStreamChecker::GetMessages() const
{
    std::list<std::string> messages;
    ForEachFinding([&](std::string_view text, std::size_t) { messages.emplace_back(text); });
    return messages;
}
