// The reader base of signature files.
#pragma once

#include "signature/CXMLMFElementType.h"
#include "xml/CXMLBase.h"

class CXMLMFBase : public CXMLBase {
public:
    /// Loads the file, as every reader does.
    explicit CXMLMFBase(const char* fileName) : CXMLBase(fileName) {}

    /// Whether the parent of element is an element of that type; false
    /// without a parent.
    static bool IsParentOfType(const xercesc::DOMNode* element, const CXMLMFElementType& type);
};
