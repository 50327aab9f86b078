// The checker of command-parameter files: the rules for each element type and
// the exclusivity rules on the children of a choice. Every broken rule is one
// message in the reader's list; nothing stops the walk but an element
// without attributes.
#pragma once

#include "xml/CXMLCmdBase.h"

#include <list>
#include <string>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class DOMNodeFilter;
XERCES_CPP_NAMESPACE_END

class CXMLCmdSyntaxAnalyzer : public CXMLCmdBase {
public:
    /// Loads fileName, as CXMLBase does; ProcessDocument applies the rules.
    explicit CXMLCmdSyntaxAnalyzer(const char* fileName);
    ~CXMLCmdSyntaxAnalyzer() override;

    /// Applies the rules of the element's type. Returns 2 for an element
    /// without attributes, so that nothing inside it is checked, else 1.
    int ProcessNode(xercesc::DOMNode* node) override;

    /// The findings so far, in the order they were found.
    const std::list<std::string>& GetMessages() const { return m_messages; }

private:
    bool CheckDeclaration(xercesc::DOMNode* element);
    void CheckRoot(xercesc::DOMNode* element);
    void CheckChoice(xercesc::DOMNode* element);
    void CheckInteger(xercesc::DOMNode* element);
    void CheckDouble(xercesc::DOMNode* element);
    void CheckString(xercesc::DOMNode* element);
    void CheckBool(xercesc::DOMNode* element);

    void CheckName(xercesc::DOMNode* element);
    void CheckKey(xercesc::DOMNode* element);
    void CheckDescription(xercesc::DOMNode* element);
    void CheckValue(xercesc::DOMNode* element);
    void CheckIntegerRange(xercesc::DOMNode* element);
    void CheckDoubleRange(xercesc::DOMNode* element);
    void CheckChildren(xercesc::DOMNode* element);

    void CheckUniqueKeys(xercesc::DOMNode* element);
    void CheckRangeOverlap(xercesc::DOMNode* choice);
    void CheckUniqueBools(xercesc::DOMNode* choice);
    void CheckUniqueStrings(xercesc::DOMNode* choice);

    bool IsChildOfChoice(xercesc::DOMNode* element) const;
    /// The element children of element that filter accepts, in document order.
    std::vector<xercesc::DOMNode*> Children(xercesc::DOMNode* element,
                                            xercesc::DOMNodeFilter& filter) const;
};
