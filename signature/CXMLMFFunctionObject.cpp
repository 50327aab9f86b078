// Reading a signature file's function element and describing the function.
#include "signature/CXMLMFFunctionObject.h"

#include "signature/CXMLMFElementType.h"
#include "values/CXMLBoolType.h"

// Turns a function element into texts, flags and a list of owned instances, and writes them out
// again as text. Parse clears the old state, has ParseAttributes fill the texts and flags, then
// builds an object for each instance element found. Problems go to the shared messages object,
// whose IsWholeFile decides whether reading ends at the first one or goes on to gather more. After
// a failed Parse the members may be partly filled, so its result has to be checked before they are
// relied on.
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

// With three instances of which the second fails, a whole-file check keeps the first and third and
// still returns false; otherwise reading stops there with only the first kept.
bool CXMLMFFunctionObject::Parse(const CXMLMFElement* element, CXMLMFMessages& messages)
{
    // Runs before the null test, so a null element also leaves an empty function. It destroys the
    // instances, and pointers handed out earlier by CopyInstances dangle from here on.
    Reset();
    if (element == nullptr)
        return messages.Problem(element, "Missing required attribute \"name\" on \"function\" element.");
    const bool attributes = ParseAttributes(element, messages);
    if (!attributes && !messages.IsWholeFile())
        return false;

    bool clean = attributes;
    bool found = false;
    for (const CXMLMFElement* instanceElement :
         element->FindAll(CXMLMFElementType(CXMLMFElementType::kInstance))) {
        found = true;
        auto instance = std::make_unique<CXMLMFInstanceObject>();
        if (!instance->Parse(instanceElement, messages)) {
            messages.Context(instanceElement,
                             "There was an error parsing the \"instance\" element in the "
                             "map function ",
                             m_name);
            if (!messages.IsWholeFile())
                return false;
            clean = false;
            continue;
        }
        m_instances.push_back(std::move(instance));
    }
    // An instance that failed is still there.
    if (!found)
        return messages.Problem(element,
                                "There should be at least one function instance in the Map "
                                "Function signature file.");
    return clean;
}

bool CXMLMFFunctionObject::ParseAttributes(const CXMLMFElement* element, CXMLMFMessages& messages)
{
    // Read first because Parse quotes m_name when an instance fails.
    if (!ReadAttribute(element, "name", m_name))
        return messages.Problem(element, "Missing required attribute \"name\" on \"function\" element.");
    if (!ReadAttribute(element, "description", m_description))
        return messages.Problem(element,
                                "Missing required attribute \"description\" on \"function\" element.");
    ReadAttribute(element, "notes", m_notes);

    // Each entry holds a reference to its member, so assigning through the const entry below still
    // writes the member.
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
        // An absent attribute leaves the default from Reset: show_in_ui stays true,
        // turn_off_overflows stays false.
        if (!ReadAttribute(element, entry.name, text))
            continue;
        const CXMLBoolType value(text);
        if (value.HasCode(CXMLBoolType::kCodeNone))
            return messages.Problem(element, "The attribute \"", entry.name,
                                    "\" on a function element is an unsupported boolean type.  "
                                    "Valid types are ",
                                    CXMLBoolType::ValidForms());
        entry.flag = value.GetValue();
    }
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

// The function keeps ownership: the pointers last until the next Parse or the function's end.
void CXMLMFFunctionObject::CopyInstances(std::vector<CXMLMFInstanceObject*>& instances)
{
    instances.clear();
    for (const auto& instance : m_instances)
        instances.push_back(instance.get());
}
