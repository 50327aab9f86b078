// IsInvalidPointer: the required-switch check of the command handlers.
#include "util/ArgumentCheck.h"

#include "host/AppMgr.h"

#include <string>

bool IsInvalidPointer(const CCmdArgument* argument, const char* where)
{
    if (argument != nullptr)
        return false;
    std::string text = std::string("Invalid pointer in being referenced in ") + where
                       + " function!";
    // The host knows which lookups of the call found nothing; the handler
    // checks its switches in the order it looked them up.
    const std::string missing = CAppMgr::NextMissingSwitch();
    if (!missing.empty())
        text += "\nswitch " + missing + " is required";
    CAppMgr::SendMsg(MsgError, text);
    return true;
}
