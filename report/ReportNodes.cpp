/*
 * Words the refusals of names and values and sends them to the host as errors, each with a code
 * and the refused text.
 */
#include "report/ReportNodes.h"

#include "host/AppMgr.h"
#include "util/Utf8.h"

std::string RefusedNameText(std::string_view name)
{
    return "\"" + std::string(name) + "\" is not a valid XML name";
}

std::string RefusedValueText(std::string_view value)
{
    return "value \"" + std::string(value) + "\" holds the character U+0000, which XML cannot hold";
}

bool IsStorableValue(std::string_view value)
{
    if (!HoldsNul(value))
        return true;
    CAppMgr::SendError({"NULVALUE", std::string(value)}, RefusedValueText(value));
    return false;
}

void SendRefusedName(std::string_view name)
{
    CAppMgr::SendError({"BADNAME", std::string(name)}, RefusedNameText(name));
}

std::vector<std::string_view> TextViews(const std::vector<std::string>& texts)
{
    // The views point into the strings of texts, which must outlive them and stay unchanged.
    return std::vector<std::string_view>(texts.begin(), texts.end());
}
