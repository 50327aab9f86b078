// An "input" or "output" element of a signature instance: one argument,
// with its constraints or, for a struct, its fields.
#pragma once

#include "signature/CXMLMFArgType.h"
#include "signature/CXMLMFConstantObject.h"
#include "signature/CXMLMFPass.h"
#include "signature/CXMLMFQuantizeObject.h"
#include "signature/CXMLMFShapeObject.h"
#include "signature/CXMLSchemaObject.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CXMLMFCallArg;

class CXMLMFFunctionArgObject : public CXMLSchemaObject {
public:
    /// Fields by name, in byte order of the names.
    using FieldMap = std::map<std::string, std::unique_ptr<CXMLMFFunctionArgObject>>;

    /// isInput: read from an "input" element, else from an "output" one.
    explicit CXMLMFFunctionArgObject(bool isInput) : m_isInput(isInput) {}

    /// Attributes "name" and "description" are required; an output has
    /// nothing more. An input requires "type" and may say
    /// "ignoreunknownfields"; a struct reads its fields from the "input"
    /// elements it holds (nested at most CXMLMFArgType::kMaxFieldDepth
    /// levels) and may hold no constraint at any depth; any other
    /// input takes at most one "constant", "shape" and "quantizer" each.
    using CXMLSchemaObject::Parse;
    bool Parse(const CXMLMFElement* element, CXMLMFMessages& messages) override;
    /// An output: nothing. A struct: its fields' descriptions, by name.
    /// Any other input: "gain is constant scalar double ".
    void Describe(std::ostream& out) const override;

    /// Whether actual fits this argument under pass.
    /// Outputs match by direction alone; a struct matches field by field,
    /// and an actual struct with fields this one lacks only when unknown
    /// fields are ignored. A constraint the actual argument has no record
    /// for, or asked to skip, is not tested. The quantizer test may flag,
    /// narrow and adopt in actual's call quantizer (pass -1 and 0). A
    /// strict test that fails says why, when asked: the property, what
    /// actual has and what this argument wants (name and position are the
    /// caller's to fill; a field's name is added as struct.field).
    bool Accepts(CXMLMFCallArg& actual, int pass = CXMLMFPass::kStrict,
                 CXMLMFMisfit* why = nullptr) const;
    bool Rejects(CXMLMFCallArg& actual, int pass = CXMLMFPass::kStrict) const
    {
        return !Accepts(actual, pass);
    }

    /// The field of that name, or null.
    const CXMLMFFunctionArgObject* FindField(const std::string& name) const;
    /// The field names in ascending order; none when this is no struct.
    std::vector<std::string> GetFieldNames() const;
    /// Null until the argument was read as a struct.
    const FieldMap* GetFields() const { return m_fields ? &*m_fields : nullptr; }

    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    const CXMLMFArgType& GetType() const { return m_type; }
    bool IsInput() const { return m_isInput; }
    bool IgnoresUnknownFields() const { return m_ignoreUnknownFields; }
    /// Each null when the element had no such child.
    const CXMLMFShapeObject* GetShape() const { return m_shape.get(); }
    const CXMLMFQuantizeObject* GetQuantizer() const { return m_quantizer.get(); }
    const CXMLMFConstantObject* GetConstant() const { return m_constant.get(); }

private:
    /// A field of a struct depth levels below the argument.
    CXMLMFFunctionArgObject(bool isInput, int depth) : m_isInput(isInput), m_depth(depth) {}

    /// The messages' name for this element: input"x".
    std::string Label() const;
    bool ParseStruct(const CXMLMFElement* element, CXMLMFMessages& messages);
    /// Reads the first of children (the elements of type below element)
    /// into slot; more than one is a problem.
    template <class Object>
    bool ParseChild(const CXMLMFElement* element, const std::vector<const CXMLMFElement*>& children,
                    int type, std::unique_ptr<Object>& slot, CXMLMFMessages& messages);

    std::string m_name;
    std::string m_description;
    std::optional<FieldMap> m_fields;
    std::unique_ptr<CXMLMFShapeObject> m_shape;
    std::unique_ptr<CXMLMFQuantizeObject> m_quantizer;
    std::unique_ptr<CXMLMFConstantObject> m_constant;
    CXMLMFArgType m_type;
    bool m_ignoreUnknownFields = false;
    bool m_isInput;
    int m_depth = 0;
};
