// The "constant" element: whether an argument must be a constant, and which
// values it may then have.
#pragma once

#include "signature/CXMLOperator.h"
#include "signature/CXMLSchemaObject.h"

#include <memory>
#include <string>

class CXMLMFCallConstant;

class CXMLMFConstantObject : public CXMLSchemaObject {
public:
    CXMLMFConstantObject() = default;

    /// Attribute "flag" is required: "is-any" leaves the argument
    /// unconstrained, any other text must be a boolean form. A true flag
    /// requires "values", an operator text that is taken as written.
    using CXMLSchemaObject::Parse;
    bool Parse(const CXMLMFElement* element, CXMLMFMessages& messages) override;
    /// "constant " when the flag is true.
    void Describe(std::ostream& out) const override;

    /// Unconstrained: true. Otherwise the argument must be a constant
    /// exactly when the flag says so, and each of its values must pass the
    /// values operator; without one (a text that is no operator) every
    /// value fails.
    bool Accepts(const CXMLMFCallConstant& constant) const;
    bool Rejects(const CXMLMFCallConstant& constant) const { return !Accepts(constant); }

    /// What the element asks for, in words: "constant is-less-than=256",
    /// "no constant".
    std::string WantsText() const;
    /// A call's value as a misfit shows it: as Tcl writes a double.
    static std::string ValueText(double value);

    bool GetFlag() const { return m_flag; }
    bool IsConstrained() const { return m_constrained; }
    /// Null until a true flag was read with its values.
    const CXMLOperatorHandle* GetValues() const { return m_values.get(); }

private:
    std::unique_ptr<CXMLOperatorHandle> m_values;
    bool m_constrained = true;
    bool m_flag = false;
};
