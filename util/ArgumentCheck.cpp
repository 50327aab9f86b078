// The argument checks of the command handlers.
#include "util/ArgumentCheck.h"

#include "host/AppMgr.h"
#include "util/FilePath.h"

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
    if (missing.empty())
        CAppMgr::SendError({"NOSWITCH"}, text);
    else
        CAppMgr::SendError({"NOSWITCH", missing}, text);
    return true;
}

namespace {

std::string Counted(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

bool KeysMatchValues(const CCmdArgument& keys, const CCmdArgument& values, const char* what)
{
    const int keyCount = keys.GetNumElements();
    const int valueCount = values.GetNumElements();
    if (keyCount == valueCount)
        return true;
    CAppMgr::SendError({"KEYCOUNT", std::to_string(keyCount), std::to_string(valueCount)},
                       std::string("Number of keys does not match number of values for ") + what
                           + "\n" + Counted(keyCount, "key", "keys") + ", "
                           + Counted(valueCount, "value", "values"));
    return false;
}

bool ResolveInputFile(const std::string& given, std::string& path, CTclResultObj* result)
{
    if (!IsUsablePath(given))
        return false;
    path = MakeFilePath(given.c_str(), nullptr);
    if (!FileExists(path)) {
        *result = "Path does not exist: " + path;
        CAppMgr::SetErrorReason({"NOFILE", path});
        return false;
    }
    return true;
}
