// The rules of command-parameter files, applied as the parser meets each
// start and end tag.
#include "verify/CXMLCmdStreamChecker.h"

#include "util/Utf8.h"
#include "verify/CXMLElementType.h"

#include <xercesc/sax2/Attributes.hpp>

#include <algorithm>

using namespace xercesc;

// Turns the parser's start and end tags into an ordered list of findings. Each start tag becomes a
// set of facts that goes to the open root or choice above it and then to the element's own rules,
// and the rules call back into Report. Findings are stored in the order they are made, while the
// main sequence and its blocks hold the order they are reported in. The current destination
// decides which sequence Report extends, so it must be set before any rule runs. Once the parse
// has ended, the result is either dropped, kept as it stands or rewritten to fit the cap.
CXMLCmdStreamChecker::CXMLCmdStreamChecker(const char* fileName) : CXMLStreamReader(fileName) {}

CXMLCmdStreamChecker::~CXMLCmdStreamChecker() = default;

void CXMLCmdStreamChecker::Check()
{
    if (m_checked)
        return;
    // Set before the parse, so a second call does nothing even when the first load failed.
    m_checked = true;
    Parse();
    // A parse that stopped leaves elements open; what they found is dropped
    // with everything else.
    if (GetLoadOutcome() != TLoadOutcome::Loaded)
        Clear();
    else
        Finish();
    // After a parse that stopped, frames and open counts can still be nonzero. They go in both
    // cases, as the findings no longer need them.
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
    m_kinds = std::vector<TFindingKind>();
    m_subjects = std::vector<CSubject>();
    m_main = std::vector<CPiece>();
    m_blocks = std::vector<std::vector<CPiece>>();
    m_blockCount = 0;
    m_leftOut = std::vector<CLeftOut>();
    m_blockCounts = std::vector<CBlockCount>();
    m_madeCount = 0;
    m_madeBytes = 0;
}

void CXMLCmdStreamChecker::Finish()
{
    // An empty m_leftOut is not enough: a finding kept when it was made can be pushed past the cap
    // by later ones reported before it, so the totals are tested too. Returning early also needs
    // m_leftOut empty because ForEachRange takes any block other than kNoBlock as an index into
    // m_blocks, which kLeftOut is not.
    if (m_leftOut.empty() && m_madeCount <= CFindingCap::kMaxFindings
        && m_madeBytes <= CFindingCap::kMaxTextBytes)
        return;  // nothing to cut: the pieces stand
    CXMLMessageList listed;
    std::vector<TFindingKind> kinds;  // of what is listed, the last finding's excepted
    std::vector<CRun> runs;
    std::size_t listedBytes = 0;
    CFindingCap cap;
    std::size_t firstLeftOut = kNoSubject;
    const auto add = [&](std::string_view text, std::size_t subject) {
        if (runs.empty() || runs.back().subject != subject)
            runs.push_back({listed.size(), subject});
        listed.push_back(text);
    };
    // The subject of the first finding left out is remembered before the cap counts it; the
    // summary is attached to that element.
    const auto leaveOut = [&](TFindingKind kind, std::size_t count, std::size_t subject) {
        if (cap.GetLeftOut() == 0)
            firstLeftOut = subject;
        cap.LeaveOut(kind, count);
    };
    const auto visit = [&](const CPiece& piece) {
        // Here first indexes m_leftOut, not m_findings, and last has no meaning.
        if (piece.block == kLeftOut) {
            const CLeftOut& left = m_leftOut[piece.first];
            leaveOut(left.kind, left.count, left.subject);
            return;
        }
        std::size_t run = kNoRun;
        for (std::size_t i = piece.first; i < piece.last; ++i) {
            const std::string_view text = m_findings[i];
            const std::size_t subject = SubjectAt(i, run);
            // Once anything is left out, nothing more is listed, even a short text that would
            // still fit. The list is therefore an unbroken beginning of the reported order.
            if (cap.GetLeftOut() == 0 && CFindingCap::Lists(listed.size(), listedBytes, text.size())) {
                add(text, subject);
                kinds.push_back(m_kinds[i]);
                listedBytes += text.size();
            } else {
                leaveOut(m_kinds[i], 1, subject);
            }
        }
    };
    // One level of lookup is enough: a block opened inside another gets its own entry in the main
    // sequence, so blocks hold ranges and left-out counts but no blocks.
    for (const CPiece& piece : m_main) {
        if (piece.block < 0) {
            visit(piece);
            continue;
        }
        for (const CPiece& inner : m_blocks[static_cast<std::size_t>(piece.block)])
            visit(inner);
    }
    // The summary gets no entry in kinds, which leaves the list one longer than kinds.
    // ForEachKindedFinding relies on that to pass a null kind for it.
    if (cap.GetLeftOut() > 0)
        add(cap.Summary(), firstLeftOut);

    // Only the subjects of what is listed are kept, to be placed.
    std::vector<CSubject> subjects;
    // Maps old subject indexes to new ones. Several runs can share a subject, which is moved out
    // at its first use, so later runs must take the new index from here instead of moving it
    // again.
    std::vector<std::size_t> renamed(m_subjects.size(), kNoSubject);
    for (CRun& run : runs) {
        if (run.subject == kNoSubject)
            continue;
        std::size_t& name = renamed[run.subject];
        if (name == kNoSubject) {
            name = subjects.size();
            subjects.push_back(std::move(m_subjects[run.subject]));
        }
        run.subject = name;
    }
    m_subjects = std::move(subjects);
    m_findings = std::move(listed);
    m_runs = std::move(runs);
    m_kinds = std::move(kinds);
    // The findings now lie in reported order, so a single piece covers them all and the blocks can
    // go.
    m_main.assign(1, {0, m_findings.size(), kNoBlock});
    m_blocks = std::vector<std::vector<CPiece>>();
    m_blockCount = 0;
    m_leftOut = std::vector<CLeftOut>();
    m_blockCounts = std::vector<CBlockCount>();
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
    // These pointers lead into m_frames and dangle once a frame is pushed, so each push comes
    // after their last use.
    CFrame* parent = depth > 0 ? &m_frames[depth - 1] : nullptr;
    CFrame* grandparent = depth > 1 ? &m_frames[depth - 2] : nullptr;
    // A choice that was not checked has neither rules nor a block to index, hence the test of
    // checked.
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
        // Pushed although nothing is checked, since EndElement pops one frame per element. With
        // skipRoot false, deeper descendants are not taken for an alternative's children.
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
    // Must run before OpenBlock: the element's own findings then stand in the main sequence ahead
    // of the block's entry.
    const bool checked = m_rules.CheckElement(facts, childOfChoice);
    CFrame frame{facts.type, checked, !checked, kNoBlock, kNoBlock};
    if (checked && facts.type == CXMLElementType::Root) {
        // Rule objects stay in the pool after a close and are opened again by the next root, so
        // the pool grows only with the depth of nesting.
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
    // A copy, as the frame is popped before its values are used.
    const CFrame frame = m_frames.back();
    m_frames.pop_back();
    if (frame.rules == kNoBlock)
        return;
    m_destination = frame.block;
    // Elements close in the reverse order of opening, so the last rules in use are this frame's.
    if (frame.type == CXMLElementType::Root)
        m_rootRules[--m_openRoots]->Close(m_rules);
    else
        m_choiceRules[--m_openChoices]->Close(m_rules);
    m_destination = kNoBlock;
    // Comes after Close, which may still report into the block; only then is it known whether the
    // block stayed empty.
    CloseBlock(frame.block);
}

std::ptrdiff_t CXMLCmdStreamChecker::OpenBlock()
{
    // A slot below the size was given back by CloseBlock, which does so only for empty blocks, so
    // it can be reused as it is.
    if (m_blockCount == m_blocks.size()) {
        m_blocks.emplace_back();
        m_blockCounts.emplace_back();
    }
    m_blockCounts[m_blockCount] = {m_madeCount, m_madeBytes, 0, 0};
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
        // Two nested choices without findings both vanish: the inner entry goes first, which makes
        // the outer one the last in the main sequence when it closes.
        m_main.pop_back();
        --m_blockCount;
    }
}

std::size_t CXMLCmdStreamChecker::SubjectOf(const CXMLCmdSubject& subject)
{
    // The index returned must stay valid while rules hold it, so subjects are only appended until
    // the parse is over.
    m_subjects.push_back({subject.place, ToUtf8(subject.tag)});
    return m_subjects.size() - 1;
}

void CXMLCmdStreamChecker::Report(std::size_t subject, TFindingKind kind,
                                  std::initializer_list<std::string_view> texts)
{
    std::size_t bytes = 0;
    for (std::string_view text : texts)
        bytes += text.size();
    // At least this much comes before the finding: everything made so far
    // for the main sequence, what came before the block and is in it for a
    // block (an open block's place only moves back).
    std::size_t countBefore = m_madeCount;
    std::size_t bytesBefore = m_madeBytes;
    // If 3 findings were made before the block opened, 5 went elsewhere since and the block holds
    // 1, its next finding has at least 3 + 1 = 4 before it, not 9: the other 5 may be reported
    // after the block.
    if (m_destination != kNoBlock) {
        CBlockCount& block = m_blockCounts[static_cast<std::size_t>(m_destination)];
        countBefore = block.findingsBefore + block.findings;
        bytesBefore = block.bytesBefore + block.bytes;
        ++block.findings;
        block.bytes += bytes;
    }
    // Counted even when the text is not kept, so that Finish sees the true totals.
    ++m_madeCount;
    m_madeBytes += bytes;
    std::vector<CPiece>& sequence = m_destination == kNoBlock
                                        ? m_main
                                        : m_blocks[static_cast<std::size_t>(m_destination)];
    if (!CFindingCap::Lists(countBefore, bytesBefore, bytes)) {
        AddLeftOut(sequence, m_leftOut, kind, 1, subject);
        return;
    }

    const std::size_t index = m_findings.size();
    m_findings.AddPieces(texts);
    m_kinds.push_back(kind);
    if (m_runs.empty() || m_runs.back().subject != subject)
        m_runs.push_back({index, subject});
    // Findings 4 and 5 in the main sequence, 6 in a block and 7 in the main sequence again give
    // the main pieces 4 to 6 and 7 to 8, last being exclusive. The test for kNoBlock matters at
    // index 0: a block's entry also has last 0 and would otherwise be extended, losing the
    // finding.
    if (!sequence.empty() && sequence.back().block == kNoBlock && sequence.back().last == index)
        ++sequence.back().last;
    else
        sequence.push_back({index, index + 1, kNoBlock});
    // Blocks nested in each other each keep up to the cap until one sees
    // the others: twice the cap kept is the sign to look.
    if (m_findings.size() > 2 * CFindingCap::kMaxFindings
        || m_findings.Joined().size() - m_findings.size() * CXMLMessageList::kSeparator.size()
               > 2 * CFindingCap::kMaxTextBytes)
        Prune();
}

void CXMLCmdStreamChecker::AddLeftOut(std::vector<CPiece>& sequence,
                                      std::vector<CLeftOut>& leftOut, TFindingKind kind,
                                      std::size_t count, std::size_t subject) const
{
    // Only the last entry is merged with, so kinds A, A, B, A give three entries counting 2, 1 and
    // 1, and each keeps the subject of its first finding.
    if (!sequence.empty() && sequence.back().block == kLeftOut
        && leftOut[sequence.back().first].kind == kind) {
        leftOut[sequence.back().first].count += count;
        return;
    }
    leftOut.push_back({count, kind, subject});
    sequence.push_back({leftOut.size() - 1, 0, kLeftOut});
}

// Rebuilds the store as of now, while blocks may still be open. Block numbers must not change,
// since open frames hold them, and m_blockCounts stays as it is because it counts findings made,
// not kept.
void CXMLCmdStreamChecker::Prune()
{
    // The kept findings again, laid out in the order they are reported;
    // the subjects stay as they are, as open rules still name them.
    CXMLMessageList kept;
    std::vector<TFindingKind> kinds;
    std::vector<CRun> runs;
    std::vector<CLeftOut> leftOut;
    std::size_t keptBytes = 0;
    bool past = false;  // once one is left out, so is everything after it
    const auto redo = [&](const CPiece& piece, std::vector<CPiece>& out) {
        if (piece.block == kLeftOut) {
            const CLeftOut& left = m_leftOut[piece.first];
            AddLeftOut(out, leftOut, left.kind, left.count, left.subject);
            past = true;
            return;
        }
        std::size_t run = kNoRun;
        for (std::size_t i = piece.first; i < piece.last; ++i) {
            const std::string_view text = m_findings[i];
            const std::size_t subject = SubjectAt(i, run);
            past = past || !CFindingCap::Lists(kept.size(), keptBytes, text.size());
            if (past) {
                AddLeftOut(out, leftOut, m_kinds[i], 1, subject);
                continue;
            }
            const std::size_t index = kept.size();
            if (runs.empty() || runs.back().subject != subject)
                runs.push_back({index, subject});
            kept.push_back(text);
            kinds.push_back(m_kinds[i]);
            keptBytes += text.size();
            if (!out.empty() && out.back().block == kNoBlock && out.back().last == index)
                ++out.back().last;
            else
                out.push_back({index, index + 1, kNoBlock});
        }
    };
    std::vector<CPiece> main;
    for (const CPiece& piece : m_main) {
        if (piece.block < 0) {
            redo(piece, main);
            continue;
        }
        std::vector<CPiece>& block = m_blocks[static_cast<std::size_t>(piece.block)];
        std::vector<CPiece> pieces;
        for (const CPiece& inner : block)
            redo(inner, pieces);
        // Put back in the same slot, and the block's entry is kept below even if empty, so an open
        // block can still be filled in its place.
        block = std::move(pieces);
        main.push_back(piece);
    }
    m_main = std::move(main);
    m_findings = std::move(kept);
    m_kinds = std::move(kinds);
    m_runs = std::move(runs);
    m_leftOut = std::move(leftOut);
}

std::size_t CXMLCmdStreamChecker::SubjectAt(std::size_t index, std::size_t& run) const
{
    if (run == kNoRun || m_runs[run].first > index) {
        // The run wanted is the one before the first that starts after index. With runs starting
        // at 0, 3 and 7, index 5 finds the run at 7 and steps back to the one at 3. There is
        // always one to step back to, as the first finding starts a run at 0.
        const auto after = std::upper_bound(
            m_runs.begin(), m_runs.end(), index,
            [](std::size_t value, const CRun& r) { return value < r.first; });
        run = static_cast<std::size_t>(after - m_runs.begin()) - 1;
    }
    // Asking for index 7 next moves one run forward without a search.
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
    // Covers both a failed load, whose findings were cleared, and a file with nothing to report,
    // whose text is empty.
    if (m_findings.empty())
        return GetLoadMessages().Joined();
    std::size_t next = 0;
    bool inOrder = GetLoadMessages().empty();
    // The stored text can be returned as it is only if the ranges follow each other from 0 to the
    // end. Ranges 0 to 2, 3 to 4 and 2 to 3 fail at the second, and the text is built in scratch.
    // The result refers to a member or to scratch, so it lives no longer than they do.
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
    // Each text is copied, and the subjects are dropped.
    ForEachFinding([&](std::string_view text, std::size_t) { messages.emplace_back(text); });
    return messages;
}
