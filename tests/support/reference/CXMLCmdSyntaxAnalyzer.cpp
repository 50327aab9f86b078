// The rules of command-parameter files, over the DOM, element by element in
// document order.
#include "tests/support/reference/CXMLCmdSyntaxAnalyzer.h"

#include "tests/support/reference/CXMLCmdDOMFacts.h"
#include "verify/CXMLElementType.h"

#include <xercesc/dom/DOM.hpp>

using namespace xercesc;

// Checks a loaded DOM in one recursive walk and lists what the rules find until a cap is reached.
// Visit has Apply run an element's rules, including those of a root or choice on its children, and
// only then descends. The rules report through CSink, which updates the message list, the subject
// runs and the cap's count together. FinishFindings adds the closing summary after the walk, and
// ClearFindings must run before another walk.
CXMLCmdSyntaxAnalyzer::CXMLCmdSyntaxAnalyzer(const char* fileName) : CXMLCmdBase(fileName) {}

CXMLCmdSyntaxAnalyzer::~CXMLCmdSyntaxAnalyzer() = default;

std::size_t CXMLCmdSyntaxAnalyzer::CSink::SubjectOf(const CXMLCmdSubject& subject)
{
    // The node's address serves as the subject number; Report casts it back, so it is usable only
    // while the document lives.
    return reinterpret_cast<std::size_t>(subject.node);
}

void CXMLCmdSyntaxAnalyzer::CSink::Report(std::size_t subject, TFindingKind kind,
                                          std::initializer_list<std::string_view> texts)
{
    const auto* element = reinterpret_cast<const DOMNode*>(subject);
    std::size_t bytes = 0;
    for (std::string_view text : texts)
        bytes += text.size();
    // The findings come in the order they are reported: once one is left
    // out, so is every one after it.
    CFindingCap& cap = m_owner.m_cap;
    if (cap.GetLeftOut() > 0
        || !CFindingCap::Lists(m_owner.m_messages.size(), m_owner.m_listedBytes, bytes)) {
        // Tested before LeaveOut raises the count, so only the first finding left out sets the
        // element the summary is about.
        if (cap.GetLeftOut() == 0)
            m_owner.m_firstLeftOut = element;
        cap.LeaveOut(kind);
        return;
    }
    m_owner.m_listedBytes += bytes;
    std::vector<CSubjectRun>& runs = m_owner.m_subjects;
    const std::size_t next = m_owner.m_messages.size();
    // Runs past the end are left from findings someone cleared.
    while (!runs.empty() && runs.back().first >= next)
        runs.pop_back();
    // A run starts only when the element changes: findings 0 and 1 about A and 2 about B give the
    // runs {0, A} and {2, B}.
    if (runs.empty() || runs.back().element != element)
        runs.push_back({next, element});
    m_owner.m_messages.AddPieces(texts);
}

void CXMLCmdSyntaxAnalyzer::ProcessDocument()
{
    if (SawParseErrors() || GetDocument() == nullptr)
        return;
    DOMElement* root = GetDocument()->getDocumentElement();
    if (root == nullptr)
        return;
    CXMLCmdFacts facts = FactsOfElement(root);
    // The document element's parent is the document: never a choice.
    Visit(facts, false);
    FinishFindings();
}

void CXMLCmdSyntaxAnalyzer::FinishFindings()
{
    // A second call adds no second summary, and with nothing left out there is none at all.
    if (m_finished || m_cap.GetLeftOut() == 0)
        return;
    m_finished = true;
    const std::size_t next = m_messages.size();
    if (m_subjects.empty() || m_subjects.back().element != m_firstLeftOut)
        m_subjects.push_back({next, m_firstLeftOut});
    // Added directly, since Report leaves out everything once the count is above zero.
    m_messages.push_back(m_cap.Summary());
}

void CXMLCmdSyntaxAnalyzer::ClearFindings()
{
    // These go together: a cap count left standing would make Report drop every later finding, and
    // m_finished left true would suppress the next summary.
    m_messages.clear();
    m_subjects.clear();
    m_cap = CFindingCap();
    m_listedBytes = 0;
    m_firstLeftOut = nullptr;
    m_finished = false;
}

void CXMLCmdSyntaxAnalyzer::Visit(CXMLCmdFacts& element, bool childOfChoice)
{
    // The element children in document order, as the base walk's element
    // filter gives them: the tree holds no entity references (CXMLBase turns
    // them off), so no element hides below a node of another kind.
    std::vector<CXMLCmdFacts> alternatives;
    // False ends this branch only; the caller goes on with the next sibling.
    if (!Apply(element, childOfChoice, alternatives))
        return;
    if (element.type == CXMLElementType::Choice) {
        // The choice gathered its children already.
        for (CXMLCmdFacts& alternative : alternatives)
            Visit(alternative, true);
        return;
    }
    for (const DOMNode* child = element.subject.node->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
        if (child->getNodeType() != DOMNode::ELEMENT_NODE)
            continue;
        CXMLCmdFacts facts = FactsOfElement(child);
        Visit(facts, false);
    }
}

int CXMLCmdSyntaxAnalyzer::ProcessNode(DOMNode* node)
{
    CXMLCmdFacts facts = FactsOfElement(node);
    std::vector<CXMLCmdFacts> alternatives;
    // Called for a lone node, this has no caller to say what the parent is, so it asks the DOM.
    const bool childOfChoice = IsParentOfType(node, CXMLElementType(CXMLElementType::Choice));
    return Apply(facts, childOfChoice, alternatives) ? 1 : kSkipNode;
}

bool CXMLCmdSyntaxAnalyzer::Apply(CXMLCmdFacts& element, bool childOfChoice,
                                  std::vector<CXMLCmdFacts>& alternatives)
{
    if (!m_rules.CheckElement(element, childOfChoice))
        return false;
    const DOMNode* node = element.subject.node;
    if (element.type == CXMLElementType::Root) {
        m_rootRules.Open(element);
        for (const DOMNode* child = node->getFirstChild(); child != nullptr;
             child = child->getNextSibling()) {
            if (child->getNodeType() != DOMNode::ELEMENT_NODE)
                continue;
            CXMLCmdFacts facts = FactsOfElement(child);
            m_rootRules.Child(facts, m_rules);
        }
        m_rootRules.Close(m_rules);
    } else if (element.type == CXMLElementType::Choice) {
        m_choiceRules.Open(element);
        for (const DOMNode* child = node->getFirstChild(); child != nullptr;
             child = child->getNextSibling()) {
            if (child->getNodeType() != DOMNode::ELEMENT_NODE)
                continue;
            alternatives.push_back(FactsOfElement(child));
            // The reference holds only until the next push_back, which may move the vector's
            // entries.
            m_choiceRules.Alternative(alternatives.back(), m_rules);
            for (const DOMNode* grandchild = child->getFirstChild(); grandchild != nullptr;
                 grandchild = grandchild->getNextSibling()) {
                if (grandchild->getNodeType() != DOMNode::ELEMENT_NODE)
                    continue;
                CXMLCmdFacts facts = FactsOfElement(grandchild);
                // The call does not name the alternative, so order ties them: for A holding a1 and
                // B holding b1 the calls run Open, A, a1, B, b1, Close.
                m_choiceRules.AlternativeChild(facts, m_rules);
            }
        }
        m_choiceRules.Close(m_rules);
    }
    return true;
}
