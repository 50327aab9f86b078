// The checker of command-parameter files behind verify_xml: the rules of
// CXMLCmdRules applied while the file streams through the parser, with the
// findings of CXMLCmdSyntaxAnalyzer's DOM walk, in its order. It keeps the
// open elements; for an open root, its children's keys; for an open choice,
// what the rules need of its children and their own children's keys.
//
// A root's or a choice's findings come before those of everything inside
// it, but most are known only when it closes: its place in the findings is
// reserved when it opens and filled when it closes.
//
// The findings are bounded (CFindingCap). A finding that lies past the cap
// wherever the findings still to come end up is counted, not kept: a
// finding's place in the reported order only moves back as findings are
// made, so what is past the cap stays past it.
#pragma once

#include "verify/CXMLCmdRules.h"
#include "xml/CXMLMessageList.h"
#include "xml/CXMLStreamReader.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CXMLCmdStreamChecker : public CXMLStreamReader, private CXMLCmdFindingSink {
public:
    static constexpr std::size_t kNoSubject = CXMLCmdFacts::kNoSubject;

    explicit CXMLCmdStreamChecker(const char* fileName);
    ~CXMLCmdStreamChecker() override;

    /// Parses the file and applies the rules, once. A parser report (a
    /// warning too) or a failed load drops every finding, as a file whose
    /// document was refused has none.
    void Check();

    /// The findings, or the message of a load that failed.
    bool HasErrors() const { return GetFindingCount() > 0; }
    std::size_t GetFindingCount() const;

    /// The element a finding is about: the place the parser reported for
    /// it (LocateSubjects turns that into the "<" of its start tag) and its
    /// tag as written.
    struct CSubject {
        CXMLSourceText::CMarkEnd place;
        std::string tag;
    };
    const std::vector<CSubject>& GetSubjects() const { return m_subjects; }
    /// Where each subject begins in the file, in the order of GetSubjects.
    std::vector<CXMLTextPosition> LocateSubjects() const;

    /// Calls visit(text, subject) for every finding in order; subject
    /// indexes GetSubjects, kNoSubject for the message of a failed load.
    template <class Visit> void ForEachFinding(Visit&& visit) const;
    /// The same with the rule each tells of: visit(text, subject, kind),
    /// kind null for the message of a failed load and for the last finding
    /// of a capped file, which counts what was left out.
    template <class Visit> void ForEachKindedFinding(Visit&& visit) const;
    /// Calls append(text) with pieces that, joined in order, are the error
    /// text: every finding preceded by "\n\t\t".
    template <class Append> void ForEachTextPiece(Append&& append) const;

    /// The error text, joined (a copy: for tests and small files).
    std::string GetErrorText() const;
    /// The same without a copy where the findings were made in the order
    /// they are reported (the rest of the time it is built in scratch): a
    /// file can hold millions of findings.
    const std::string& GetErrorText(std::string& scratch) const;
    std::list<std::string> GetMessages() const;

protected:
    void StartElement(const XMLCh* tag, const xercesc::Attributes& attributes,
                      const CXMLSourceText::CMarkEnd& place) override;
    void EndElement() override;

private:
    /// Findings from first up to last in the order they were made; in a
    /// piece of the main sequence, a block other than kNoBlock stands for
    /// that block's findings instead. A block of kLeftOut stands for the
    /// findings counted in m_leftOut[first].
    struct CPiece {
        std::size_t first;
        std::size_t last;
        std::ptrdiff_t block;
    };
    static constexpr std::ptrdiff_t kNoBlock = -1;
    static constexpr std::ptrdiff_t kLeftOut = -2;

    /// Findings of one kind past the cap, in a row of one sequence; the
    /// subject of the first.
    struct CLeftOut {
        std::size_t count;
        TFindingKind kind;
        std::size_t subject;
    };
    /// What a block holds, and what was made before it opened: together
    /// the least that comes before its next finding.
    struct CBlockCount {
        std::size_t findingsBefore;
        std::size_t bytesBefore;
        std::size_t findings;
        std::size_t bytes;
    };

    /// An open element.
    struct CFrame {
        int type;
        bool checked;   // its rules ran (false inside an element without attributes)
        bool skipRoot;  // the element without attributes itself
        std::ptrdiff_t rules;  // its root or choice rules, in their pool
        std::ptrdiff_t block;  // where its findings at the close go
    };

    // The sink of the rules.
    std::size_t SubjectOf(const CXMLCmdSubject& subject) override;
    void Report(std::size_t subject, TFindingKind kind,
                std::initializer_list<std::string_view> texts) override;

    CXMLCmdFacts FactsOf(const XMLCh* tag, const xercesc::Attributes& attributes,
                         const CXMLSourceText::CMarkEnd& place) const;
    std::ptrdiff_t OpenBlock();
    void CloseBlock(std::ptrdiff_t block);
    void Clear();
    /// Drops what can no longer be listed: the findings made so far keep
    /// their order among themselves, so one past the cap counting only
    /// those before it stays past it. Without this, each of a thousand
    /// nested choices would keep up to 10,000 of its own.
    void Prune();
    /// Appends to sequence findings left out, merged with a run of the
    /// same kind before them.
    void AddLeftOut(std::vector<CPiece>& sequence, std::vector<CLeftOut>& leftOut,
                    TFindingKind kind, std::size_t count, std::size_t subject) const;
    /// Puts the findings in the order they are reported, up to the cap,
    /// then the finding that says what was left out, if anything was.
    void Finish();
    static constexpr std::size_t kNoRun = static_cast<std::size_t>(-1);
    /// The subject of the finding at index. run is the run of the finding
    /// asked for before, or kNoRun: findings asked for in order are found
    /// without a search.
    std::size_t SubjectAt(std::size_t index, std::size_t& run) const;
    template <class VisitRange> void ForEachRange(VisitRange&& visit) const;

    CXMLCmdRules m_rules{*this};
    std::vector<CFrame> m_frames;
    // Open roots and choices take their rules from here, last in first out.
    std::vector<std::unique_ptr<CXMLCmdRootRules>> m_rootRules;
    std::size_t m_openRoots = 0;
    std::vector<std::unique_ptr<CXMLCmdChoiceRules>> m_choiceRules;
    std::size_t m_openChoices = 0;

    // The findings in the order they were made, each run of one subject
    // noted once.
    CXMLMessageList m_findings;
    struct CRun {
        std::size_t first;
        std::size_t subject;
    };
    std::vector<CRun> m_runs;
    // Of each finding in m_findings; once capped, all but the last.
    std::vector<TFindingKind> m_kinds;
    std::vector<CSubject> m_subjects;
    std::vector<CLeftOut> m_leftOut;
    std::vector<CBlockCount> m_blockCounts;
    std::size_t m_madeCount = 0;  // every finding made, kept or not
    std::size_t m_madeBytes = 0;  // and their texts' bytes
    // The order to report them in.
    std::vector<CPiece> m_main;
    std::vector<std::vector<CPiece>> m_blocks;
    std::size_t m_blockCount = 0;
    std::ptrdiff_t m_destination = kNoBlock;  // where the next finding goes
    bool m_checked = false;
};

template <class VisitRange>
void CXMLCmdStreamChecker::ForEachRange(VisitRange&& visit) const
{
    for (const CPiece& piece : m_main) {
        if (piece.block == kNoBlock) {
            visit(piece.first, piece.last);
            continue;
        }
        for (const CPiece& range : m_blocks[static_cast<std::size_t>(piece.block)])
            visit(range.first, range.last);
    }
}

template <class Visit> void CXMLCmdStreamChecker::ForEachKindedFinding(Visit&& visit) const
{
    const CXMLMessageList& failure = GetLoadMessages();
    for (std::size_t i = 0; i < failure.size(); ++i)
        visit(failure[i], kNoSubject, static_cast<const TFindingKind*>(nullptr));
    ForEachRange([&](std::size_t first, std::size_t last) {
        std::size_t run = kNoRun;
        for (std::size_t i = first; i < last; ++i)
            visit(m_findings[i], SubjectAt(i, run), i < m_kinds.size() ? &m_kinds[i] : nullptr);
    });
}

template <class Visit> void CXMLCmdStreamChecker::ForEachFinding(Visit&& visit) const
{
    ForEachKindedFinding([&](std::string_view text, std::size_t subject, const TFindingKind*) {
        visit(text, subject);
    });
}

template <class Append> void CXMLCmdStreamChecker::ForEachTextPiece(Append&& append) const
{
    if (!GetLoadMessages().empty())
        append(std::string_view(GetLoadMessages().Joined()));
    ForEachRange([&](std::size_t first, std::size_t last) {
        append(m_findings.JoinedRange(first, last));
    });
}
