// An actual argument's skips and fields.
#include "signature/CXMLMFCallArg.h"

// Skips add up over calls, and nothing here clears one once set.
void CXMLMFCallArg::ApplySkip(const std::string& name)
{
    if (name == "quantization")
        m_skipQuantization = true;
    else if (name == "shape")
        m_skipShape = true;
    else if (name == "constant")
        m_skipConstant = true;
}

CXMLMFCallArg* CXMLMFCallArg::FindField(const std::string& name) const
{
    if (!m_fields)
        return nullptr;
    // The map keeps ownership, so the returned pointer lasts only as long as its entry.
    const auto found = m_fields->find(name);
    return found == m_fields->end() ? nullptr : found->second.get();
}

void CXMLMFCallArg::AddField(std::unique_ptr<CXMLMFCallArg> field)
{
    if (!field)
        return;
    if (!m_fields)
        m_fields.emplace();
    // Assigning over an existing name destroys the earlier field, and pointers FindField gave out
    // for it then dangle.
    const std::string name = field->GetName();
    (*m_fields)[name] = std::move(field);
}

std::vector<std::string> CXMLMFCallArg::GetFieldNames() const
{
    std::vector<std::string> names;
    if (m_fields)
        for (const auto& field : *m_fields)
            names.push_back(field.first);
    return names;
}
