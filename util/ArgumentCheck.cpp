// IsInvalidPointer: the required-switch check of the command handlers.
#include "util/ArgumentCheck.h"

#include "host/AppMgr.h"

#include <string>

bool IsInvalidPointer(const CCmdArgument* argument, const char* where)
{
    if (argument != nullptr)
        return false;
    CAppMgr::SendMsg(MsgError, std::string("Invalid pointer in being referenced in ") + where
                                   + " function!");
    return true;
}
