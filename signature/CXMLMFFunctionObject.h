// The function a signature file describes: its texts, behaviour flags and
// instances.
#pragma once

#include "signature/CXMLMFInstanceObject.h"
#include "signature/CXMLSchemaObject.h"

#include <memory>
#include <string>
#include <vector>

class CXMLMFFunctionObject : public CXMLSchemaObject {
public:
    using Instances = std::vector<std::unique_ptr<CXMLMFInstanceObject>>;

    CXMLMFFunctionObject() = default;

    /// Reads the document element, whatever its tag: "name" and
    /// "description" are required, "notes" and six boolean flags optional,
    /// and every "instance" element in it is read; at least one is required.
    /// The instances read before a failure stay. Reading again starts afresh.
    using CXMLSchemaObject::Parse;
    bool Parse(const CXMLMFElement* element, CXMLMFMessages& messages) override;
    /// The name, description and notes, then the supported and the
    /// unsupported forms, each by its instance's description.
    void Describe(std::ostream& out) const override;

    /// Empties instances and fills it with the instances, in document order.
    void CopyInstances(std::vector<CXMLMFInstanceObject*>& instances);

    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    const std::string& GetNotes() const { return m_notes; }
    const Instances& GetInstances() const { return m_instances; }
    bool ShowsInUI() const { return m_showInUI; }
    bool ShowsBodyInUI() const { return m_showBodyInUI; }
    bool IgnoresConstantFunction() const { return m_ignoreConstantFunction; }
    bool IsFloatingPointModel() const { return m_floatingPointModel; }
    bool TurnsOffOverflows() const { return m_turnOffOverflows; }
    bool TurnsOffUnderflows() const { return m_turnOffUnderflows; }

private:
    void Reset();
    bool ParseAttributes(const CXMLMFElement* element, CXMLMFMessages& messages);

    std::string m_name;
    std::string m_description;
    std::string m_notes;
    Instances m_instances;
    bool m_showInUI = true;
    bool m_showBodyInUI = true;
    bool m_ignoreConstantFunction = false;
    bool m_floatingPointModel = false;
    bool m_turnOffOverflows = false;
    bool m_turnOffUnderflows = false;
};
