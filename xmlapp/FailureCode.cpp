/*
 * Copies the reason's words into a vector for the host.
 */
#include "xmlapp/FailureCode.h"

#include "host/AppMgr.h"
#include "host/TclDataObj.h"

void SetFailureCode(const char*, std::initializer_list<std::string> words)
{
    CAppMgr::SetErrorReason(std::vector<std::string>(words));
}
