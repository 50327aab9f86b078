// The return option -findings.
#include "util/Findings.h"

#include <climits>
#include <cstdint>
#include <string>

CTclDataObj FindingNumber(std::uint64_t value)
{
    if (value == 0)
        return CTclDataObj();
    if (value <= static_cast<std::uint64_t>(INT_MAX))
        return CTclDataObj(static_cast<int>(value));
    return CTclDataObj(std::to_string(value));
}

CTclDataObj CFindingWords::Dict(const CTclDataObj& line, const CTclDataObj& column,
                                const CTclDataObj& element, const CTclDataObj& message) const
{
    CTclDataObj dict;
    dict.MakeList();
    dict.AppendObject(m_fileKey);
    dict.AppendObject(m_file);
    dict.AppendObject(m_lineKey);
    dict.AppendObject(line);
    dict.AppendObject(m_columnKey);
    dict.AppendObject(column);
    dict.AppendObject(m_elementKey);
    dict.AppendObject(element);
    dict.AppendObject(m_messageKey);
    dict.AppendObject(message);
    return dict;
}

CTclDataObj FindingsOption(const CTclDataObj& findings)
{
    CTclDataObj options;
    options.MakeList();
    options.AppendText("-findings");
    options.AppendObject(findings);
    return options;
}
