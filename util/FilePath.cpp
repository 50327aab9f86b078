// "file native", "file exists" and "file root" evaluated in the host's interpreter.
#include "util/FilePath.h"

#include "host/AppMgr.h"
#include "host/TclDataObj.h"
#include "util/Utf8.h"

std::string NativePath(std::string& path)
{
    if (path.empty())
        return path;

    CTclEvalObj command("file native", nullptr);
    command.AppendText(path);
    if (!command.Evaluate(true)) {
        CAppMgr::SendMsg(MsgError, command.GetResult().GetResultMessage());
        return std::string();
    }
    path = command.GetResult().GetStringValue();
    return path;
}

void ToNative(std::string& path)
{
    path = NativePath(path);
}

bool FileExists(const std::string& path)
{
    CTclEvalObj command("file exists", nullptr);
    command.AppendText(path);
    // After a failure the result holds an error message, not a boolean.
    if (!command.Evaluate(true))
        return false;
    return command.GetResult().GetBoolValue();
}

void ReplaceExtension(std::string& path, const std::string& extension)
{
    CTclEvalObj command("file root", nullptr);
    command.AppendText(path);
    if (!command.Evaluate(true)) {
        CAppMgr::SendMsg(MsgError, command.GetResult().GetResultMessage());
        return;
    }
    std::string replaced = command.GetResult().GetStringValue();
    if (!extension.empty() && extension[0] != '.')
        replaced += '.';
    replaced += extension;
    path = replaced;
    ToNative(path);
}

std::string MakeFilePath(const char* path, const char* extension)
{
    if (path == nullptr)
        return std::string();
    std::string result(path);
    ToNative(result);
    // A failed conversion has been reported; an extension on the empty path
    // would turn the failure into a plausible relative name.
    if (result.empty())
        return result;
    if (extension != nullptr)
        ReplaceExtension(result, extension);
    return result;
}

bool IsUsablePath(const std::string& path)
{
    if (!HoldsNul(path))
        return true;
    std::string shown;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '\0') {
            shown += "\\0";
        } else if (path.compare(i, 2, "\xC0\x80") == 0) {
            shown += "\\0";
            ++i;
        } else {
            shown += path[i];
        }
    }
    CAppMgr::SendMsg(MsgError, "path \"" + shown
                                   + "\" holds the character U+0000, which no file name can hold");
    return false;
}
