// The checker of command-parameter files: the rules for each element type and
// the exclusivity rules on the children of a choice. Every broken rule is one
// message in the reader's list; nothing stops the walk but an element
// without attributes.
#pragma once

#include "xml/CXMLCmdBase.h"
#include "xml/CXMLIntegerType.h"

#include <list>
#include <string>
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

    // Reused from range to range, so that parsing allocates nothing.
    std::string m_rangeText;
    CXMLIntegerType m_range;
    std::vector<std::string> m_overlapTexts;
    std::vector<CXMLIntegerType> m_overlapRanges;
};
