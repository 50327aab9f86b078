// The signature reader as it was, kept to test the streaming one against:
// the file loaded into a DOM by CXMLBase, its elements copied into the
// elements the element objects read, each with the place the DOM reader
// gives it. No part of the product.
#pragma once

#include "signature/CXMLMFElement.h"
#include "xml/CXMLBase.h"
#include "xml/CXMLSourceText.h"

#include <memory>
#include <string>
#include <vector>

namespace sigref {

class CDomSignatureReader {
public:
    /// Loads the file as the DOM reader did, and copies its elements.
    explicit CDomSignatureReader(const char* fileName);

    const CXMLBase& GetBase() const { return *m_base; }
    const CXMLMFDocument& GetDocument() const { return m_document; }
    /// Where each element of GetDocument begins, in its order.
    const std::vector<CXMLTextPosition>& GetPositions() const { return m_positions; }

private:
    std::unique_ptr<CXMLBase> m_base;
    CXMLMFDocument m_document;
    std::vector<CXMLTextPosition> m_positions;
};

/// Reads the file at path both ways, the streaming reader and this one, and
/// says where they first part: the outcome, the parser reports and their
/// places, the failure texts, the elements (tag, attributes, parent, place),
/// and the function read from them in both modes (result, messages and the
/// elements they are about, instances). Empty when they agree. Files refused
/// for memory are passed over: near the cap the stream counts what the
/// document would hold, the document is what it holds.
std::string FirstDifference(const std::string& path);

}  // namespace sigref
