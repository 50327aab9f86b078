// The texts of a reading's messages.
#include "signature/CXMLMFMessages.h"

void CXMLMFMessages::AppendTo(std::list<std::string>& messages) const
{
    for (const CEntry& entry : m_entries)
        messages.push_back(entry.text);
}
