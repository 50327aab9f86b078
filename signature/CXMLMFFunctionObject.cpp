// Reading a signature file's function element and describing the function.
#include "signature/CXMLMFFunctionObject.h"

#include "signature/CXMLMFElementType.h"
#include "signature/CXMLMFTypeFilter.h"
#include "xml/CXMLBase.h"
#include "values/CXMLBoolType.h"

using namespace xercesc;

void CXMLMFFunctionObject::Reset()
{
    m_name.clear();
    m_description.clear();
    m_notes.clear();
    m_instances.clear();
    m_showInUI = true;
    m_showBodyInUI = true;
    m_ignoreConstantFunction = false;
    m_floatingPointModel = false;
    m_turnOffOverflows = false;
    m_turnOffUnderflows = false;
}

bool CXMLMFFunctionObject::Parse(DOMElement* element, std::list<std::string>& messages)
{
    Reset();
    if (!ReadAttribute(element, "name", m_name))
        return CXMLBase::AddMessage(messages, "Missing required attribute \"name\" on \"function\" element.");
    if (!ReadAttribute(element, "description", m_description))
        return CXMLBase::AddMessage(messages,
                                    "Missing required attribute \"description\" on \"function\" element.");
    ReadAttribute(element, "notes", m_notes);

    const struct {
        const char* name;
        bool& flag;
    } flags[] = {
        {"ignore_constant_function", m_ignoreConstantFunction},
        {"show_in_ui", m_showInUI},
        {"show_body_in_ui", m_showBodyInUI},
        {"floating_point_model", m_floatingPointModel},
        {"turn_off_overflows", m_turnOffOverflows},
        {"turn_off_underflows", m_turnOffUnderflows},
    };
    std::string text;
    for (const auto& entry : flags) {
        if (!ReadAttribute(element, entry.name, text))
            continue;
        const CXMLBoolType value(text);
        if (value.HasCode(CXMLBoolType::kCodeNone))
            return CXMLBase::AddMessage(messages, "The attribute \"", entry.name,
                                        "\" on a function element is an unsupported boolean type.  "
                                        "Valid types are ",
                                        CXMLBoolType::ValidForms());
        entry.flag = value.GetValue();
    }

    for (DOMElement* instanceElement :
         CXMLMFTypeFilter::FindAll(element, CXMLMFElementType(CXMLMFElementType::kInstance))) {
        auto instance = std::make_unique<CXMLMFInstanceObject>();
        if (!instance->Parse(instanceElement, messages))
            return CXMLBase::AddMessage(messages,
                                        "There was an error parsing the \"instance\" element in the "
                                        "map function ",
                                        m_name);
        m_instances.push_back(std::move(instance));
    }
    if (m_instances.empty())
        return CXMLBase::AddMessage(messages,
                                    "There should be at least one function instance in the Map "
                                    "Function signature file.");
    return true;
}

void CXMLMFFunctionObject::Describe(std::ostream& out) const
{
    out << m_name << "\n\nDescription:\n" << m_description;
    if (!m_notes.empty())
        out << "\n\nNotes: " << m_notes << "\n\n";
    out << "Supported Forms:\n";
    for (const auto& instance : m_instances)
        if (instance->IsSupported())
            out << "\t" << instance->GetDescription() << "\n";
    out << "\nUnsupported Forms:\n";
    for (const auto& instance : m_instances)
        if (!instance->IsSupported())
            out << "\t" << instance->GetDescription() << "\n";
}

void CXMLMFFunctionObject::CopyInstances(std::vector<CXMLMFInstanceObject*>& instances)
{
    instances.clear();
    for (const auto& instance : m_instances)
        instances.push_back(instance.get());
}
