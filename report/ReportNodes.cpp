/*
 * Builds and sends the refusal messages; the texts can be had without sending, so that
 * CXMLReportTable::AddRow can hand one to a caller that must delay it.
 */
#include "report/ReportNodes.h"

#include "host/AppMgr.h"
#include "util/Utf8.h"

std::string RefusedNameText(const std::string& name)
{
    return "\"" + name + "\" is not a valid XML name";
}

std::string RefusedValueText(const std::string& value)
{
    return "value \"" + value + "\" holds the character U+0000, which XML cannot hold";
}

bool IsStorableValue(const std::string& value)
{
    if (!HoldsNul(value))
        return true;
    CAppMgr::SendMsg(MsgError, RefusedValueText(value));
    return false;
}

void SendRefusedName(const std::string& name)
{
    CAppMgr::SendMsg(MsgError, RefusedNameText(name));
}
