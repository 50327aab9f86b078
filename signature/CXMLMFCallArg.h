// One actual argument of a call: its name, type, shape, fixed-point format
// and constant values, or a struct's fields. The front end reads it from the
// script's list form and writes it back.
#pragma once

#include "signature/CXMLMFArgType.h"
#include "signature/CXMLMFCallConstant.h"
#include "signature/CXMLMFCallQuantizer.h"
#include "signature/CXMLMFCallShape.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CXMLMFCallArg {
public:
    /// Fields by name, in byte order of the names.
    using FieldMap = std::map<std::string, std::unique_ptr<CXMLMFCallArg>>;

    CXMLMFCallArg(const std::string& name, bool isInput) : m_name(name), m_isInput(isInput) {}
    CXMLMFCallArg(const CXMLMFCallArg&) = delete;
    CXMLMFCallArg& operator=(const CXMLMFCallArg&) = delete;

    /// "quantization", "shape" or "constant" asks the match not to test that
    /// property; any other name does nothing.
    void ApplySkip(const std::string& name);

    /// The field of that name, or null.
    CXMLMFCallArg* FindField(const std::string& name) const;
    /// Takes field over, in place of one of the same name; null is ignored.
    void AddField(std::unique_ptr<CXMLMFCallArg> field);
    /// The field names in ascending order.
    std::vector<std::string> GetFieldNames() const;
    /// Null until the first field is added.
    const FieldMap* GetFields() const { return m_fields ? &*m_fields : nullptr; }

    const std::string& GetName() const { return m_name; }
    bool IsInput() const { return m_isInput; }
    const CXMLMFArgType& GetType() const { return m_type; }
    void SetType(const CXMLMFArgType& type) { m_type = type; }
    /// Each null when the list gave none.
    CXMLMFCallQuantizer* GetQuantizer() const { return m_quantizer.get(); }
    const CXMLMFCallShape* GetShape() const { return m_shape.get(); }
    const CXMLMFCallConstant* GetConstant() const { return m_constant.get(); }
    void SetQuantizer(std::unique_ptr<CXMLMFCallQuantizer> quantizer) { m_quantizer = std::move(quantizer); }
    void SetShape(std::unique_ptr<CXMLMFCallShape> shape) { m_shape = std::move(shape); }
    void SetConstant(std::unique_ptr<CXMLMFCallConstant> constant) { m_constant = std::move(constant); }

    bool SkipsShape() const { return m_skipShape; }
    bool SkipsQuantization() const { return m_skipQuantization; }
    bool SkipsConstant() const { return m_skipConstant; }

    /// A struct's or an "is-any" argument's fields stand where a shape
    /// would: such an argument has fields, never a shape.
    bool HasFieldsInsteadOfShape() const
    {
        return m_type.Is(CXMLMFArgType::kStruct) || m_type.Is(CXMLMFArgType::kAny);
    }

private:
    std::string m_name;
    std::optional<FieldMap> m_fields;
    std::unique_ptr<CXMLMFCallQuantizer> m_quantizer;
    std::unique_ptr<CXMLMFCallShape> m_shape;
    std::unique_ptr<CXMLMFCallConstant> m_constant;
    CXMLMFArgType m_type;
    bool m_isInput;
    bool m_skipShape = false;
    bool m_skipQuantization = false;
    bool m_skipConstant = false;
};
