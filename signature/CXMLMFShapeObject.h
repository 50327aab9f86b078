// The "shape" element: the dimensions an argument accepts.
#pragma once

#include "signature/CXMLMFModeTypes.h"
#include "signature/CXMLOperator.h"

#include "signature/CXMLMFElement.h"
#include "signature/CXMLMFMessages.h"

#include <list>
#include <memory>
#include <ostream>
#include <string>

class CXMLMFCallShape;

class CXMLMFShapeObject {
public:
    /// Any row and column count; the type is unset (invalid) until parsed.
    CXMLMFShapeObject();
    CXMLMFShapeObject(const CXMLMFShapeObject&) = delete;
    CXMLMFShapeObject& operator=(const CXMLMFShapeObject&) = delete;

    /// Attribute "type" is required; a text that is no type is kept as
    /// invalid without a message, except in a whole-file check, where
    /// describing it would fail. "rowsize" and "colsize" are optional
    /// operators of any kind.
    bool Parse(const CXMLMFElement* element, CXMLMFMessages& messages);
    /// The same, read up to the first problem, its texts appended to messages.
    bool Parse(const CXMLMFElement* element, std::list<std::string>& messages)
    {
        CXMLMFMessages found;
        const bool parsed = Parse(element, found);
        found.AppendTo(messages);
        return parsed;
    }
    /// "any shape ", or the type's form and a blank; throws for an invalid type.
    void Describe(std::ostream& out) const;

    /// The kind of shape must agree with the type (an invalid type accepts
    /// only counts that make no scalar, vector or matrix), and the counts
    /// must pass the row and column operators.
    bool Accepts(const CXMLMFCallShape& shape) const;
    bool Rejects(const CXMLMFCallShape& shape) const { return !Accepts(shape); }
    /// The kind alone: scalar, vector or matrix as the type says.
    bool AcceptsKind(const CXMLMFCallShape& shape) const;
    /// The type as the file wrote it ("is-any", "scaler").
    const std::string& TypeText() const { return m_typeText; }

    const CXMLShapeType& GetType() const { return m_type; }
    const CXMLOperatorHandle& GetRowSize() const { return *m_rowSize; }
    const CXMLOperatorHandle& GetColSize() const { return *m_colSize; }

private:
    CXMLOperatorSlot m_colSize;
    CXMLOperatorSlot m_rowSize;
    CXMLShapeType m_type;
    std::string m_typeText;
};
