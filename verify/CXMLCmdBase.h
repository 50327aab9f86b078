// The base of readers of command-parameter files: element-type tests on top
// of the loading and walking of CXMLBase.
#pragma once

#include "xml/CXMLBase.h"
#include "verify/CXMLElementType.h"

class CXMLCmdBase : public CXMLBase {
public:
    /// Loads fileName, as CXMLBase does.
    explicit CXMLCmdBase(const char* fileName);
    ~CXMLCmdBase() override;

    /// True when the element's tag names the given type; false for null.
    bool IsElementOfType(xercesc::DOMNode* element, const CXMLElementType& type) const;
    /// True when the element has a parent whose tag names the given type.
    bool IsParentOfType(xercesc::DOMNode* element, const CXMLElementType& type) const;
};
