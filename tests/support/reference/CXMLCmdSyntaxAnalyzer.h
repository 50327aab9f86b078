// The checker of command-parameter files over a DOM: the rules of
// CXMLCmdRules applied element by element. Every broken rule is one message
// in the reader's list; nothing stops the walk but an element without
// attributes. verify_xml checks files as they stream instead
// (CXMLCmdStreamChecker), with the same rules, in the same order.
#pragma once

#include "verify/CXMLCmdRules.h"
#include "verify/CXMLCmdBase.h"

#include <cstddef>
#include <initializer_list>
#include <list>
#include <string>
#include <string_view>
#include <vector>

class CXMLCmdSyntaxAnalyzer : public CXMLCmdBase {
public:
    /// Loads fileName, as CXMLBase does; ProcessDocument applies the rules.
    explicit CXMLCmdSyntaxAnalyzer(const char* fileName);
    ~CXMLCmdSyntaxAnalyzer() override;

    /// The walk of CXMLBase, element by element in document order, each
    /// before its children; what an element's checks learnt about its
    /// children is kept for their own checks instead of being read again.
    void ProcessDocument() override;

    /// Applies the rules of the element's type. Returns 2 for an element
    /// without attributes, so that nothing inside it is checked, else 1.
    int ProcessNode(xercesc::DOMNode* node) override;

    /// Ends the findings: when some were left out past the cap (CFindingCap),
    /// the last finding says how many, about the element of the first of
    /// them. ProcessDocument calls it; a walk of ProcessNode needs it after.
    void FinishFindings();

    /// The findings so far, in the order they were found.
    std::list<std::string> GetMessages() const { return m_messages.ToList(); }
    std::size_t GetFindingCount() const { return m_messages.size(); }
    /// The index-th finding, from 0, as it is joined into the error text.
    std::string_view GetFinding(std::size_t index) const { return m_messages[index]; }

    /// The element that the findings from first on are about, up to the
    /// next run's first. Findings before the first run (the message of a
    /// load that failed) are about no element. A finding about two
    /// elements is about the one its text names first: an overlap, about
    /// the earlier range; a repeated key, bool or string, about the child
    /// that repeats it.
    struct CSubjectRun {
        std::size_t first;
        const xercesc::DOMNode* element;
    };
    const std::vector<CSubjectRun>& GetSubjects() const { return m_subjects; }

private:
    // The rules' sink: findings go to the message list, subjects are elements.
    class CSink : public CXMLCmdFindingSink {
    public:
        explicit CSink(CXMLCmdSyntaxAnalyzer& owner) : m_owner(owner) {}
        std::size_t SubjectOf(const CXMLCmdSubject& subject) override;
        void Report(std::size_t subject, TFindingKind kind,
                    std::initializer_list<std::string_view> texts) override;

    private:
        CXMLCmdSyntaxAnalyzer& m_owner;
    };

    void Visit(CXMLCmdFacts& element, bool childOfChoice);
    /// The element's rules, those on its children included, before anything
    /// inside it is visited. alternatives receives a choice's children, as
    /// the rules saw them. False for an element without attributes.
    bool Apply(CXMLCmdFacts& element, bool childOfChoice, std::vector<CXMLCmdFacts>& alternatives);

    CSink m_sink{*this};
    CXMLCmdRules m_rules{m_sink};
    // The rules on children end before the children are visited: one of each serves.
    CXMLCmdRootRules m_rootRules;
    CXMLCmdChoiceRules m_choiceRules;
    // A run per change of subject: a choice's millions of overlaps are a
    // run per alternative.
    std::vector<CSubjectRun> m_subjects;
    // The findings past the cap, counted; what the listed ones' texts take.
    CFindingCap m_cap;
    std::size_t m_listedBytes = 0;
    const xercesc::DOMNode* m_firstLeftOut = nullptr;
    bool m_finished = false;

protected:
    /// Forgets every finding, so that another walk starts afresh.
    void ClearFindings();
};
