// The checker of command-parameter files: the rules for each element type and
// the exclusivity rules on the children of a choice. Every broken rule is one
// message in the reader's list; nothing stops the walk but an element
// without attributes.
#pragma once

#include "xml/CXMLCmdBase.h"
#include "xml/CXMLIntegerType.h"

#include <cstddef>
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
    /// An element's type and the attributes the rules read, gathered in one
    /// pass over its attributes.
    struct Facts;

    void Visit(Facts& element, bool childOfChoice);
    /// False for an element without attributes: nothing inside it is checked.
    bool Apply(Facts& element, bool childOfChoice, std::vector<Facts>& alternatives);

    void CheckRoot(const Facts& element);
    void CheckChoice(const Facts& element, bool childOfChoice, std::vector<Facts>& alternatives);
    void CheckInteger(const Facts& element, bool childOfChoice);
    void CheckDouble(const Facts& element, bool childOfChoice);
    void CheckString(const Facts& element, bool childOfChoice);

    void CheckName(const Facts& element);
    void CheckKey(const Facts& element, bool childOfChoice);
    void CheckDescription(const Facts& element);
    void CheckValue(const Facts& element);
    void CheckIntegerRange(const Facts& element);
    void CheckDoubleRange(const Facts& element);
    void CheckChildren(const Facts& element, bool hasElementChild);

    void CheckUniqueKeys(xercesc::DOMNode* element);
    void CheckRangeOverlap(std::vector<Facts>& alternatives);
    void CheckUniqueBools(const std::vector<Facts>& alternatives);
    void CheckUniqueStrings(const std::vector<Facts>& alternatives);

    void MissingAttribute(const Facts& element, const char* name);
    /// Appends one finding about subject, made of the texts in order.
    template <class... Texts> void Report(const xercesc::DOMNode* subject, const Texts&... texts);

    // Reused from range to range, so that parsing allocates nothing.
    std::string m_rangeText;
    CXMLIntegerType m_range;
    std::vector<std::string> m_overlapTexts;
    std::vector<CXMLIntegerType> m_overlapRanges;
    std::vector<const xercesc::DOMNode*> m_overlapElements;
    // A run per change of subject: a choice's millions of overlaps are a
    // run per alternative.
    std::vector<CSubjectRun> m_subjects;
};
