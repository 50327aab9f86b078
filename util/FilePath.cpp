// "file native", "file exists" and "file root" evaluated in the host's
// interpreter, and the system's name of a file as Tcl's file commands give it.
#include "util/FilePath.h"

#include "host/AppMgr.h"
#include "host/TclDataObj.h"
#include "util/Utf8.h"

#include <string_view>

namespace {

const char kNulMessage[] = "holds the character U+0000, which no file name can hold";

// What Tcl_FSGetNativePath gives: the translated path ("file nativename",
// which expands a leading ~) in the system encoding. Qualified, so a
// script's own procedure of the same name is not the one that runs.
const char kSystemPathScript[] =
    "::apply {{path} {::encoding convertto [::encoding system] [::file nativename $path]}}";

bool IsPlainAscii(const std::string& path)
{
    for (const char c : path) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// The bytes of a byte array from its text, which holds each byte as the
// character of the same value, in Tcl's UTF-8: one byte below 0x80, two
// from C0 80 (the byte 0) to C3 BF. False for any other text.
bool BytesFromByteArrayText(std::string_view text, std::string& bytes)
{
    bytes.clear();
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            bytes += static_cast<char>(lead);
            continue;
        }
        if ((lead & 0xFC) != 0xC0 || i + 1 == text.size())
            return false;
        const auto trail = static_cast<unsigned char>(text[++i]);
        if ((trail & 0xC0) != 0x80)
            return false;
        bytes += static_cast<char>(((lead & 0x03) << 6) | (trail & 0x3F));
    }
    return true;
}

}  // namespace

std::string NativePath(std::string& path)
{
    if (path.empty())
        return path;

    CTclEvalObj command("file native", nullptr);
    command.AppendText(path);
    if (!command.Evaluate(true)) {
        CAppMgr::SendError({"BADPATH", path}, command.GetResult().GetResultMessage());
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
        CAppMgr::SendError({"BADPATH", path}, command.GetResult().GetResultMessage());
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
    CAppMgr::SendError({"BADPATH", path}, "path \"" + shown + "\" " + kNulMessage);
    return false;
}

bool SystemPath(const std::string& path, std::string& native, std::string& error)
{
    native.clear();
    if (HoldsNul(path)) {
        error = std::string("the name ") + kNulMessage;
        return false;
    }
    // Every system encoding Tcl uses here keeps ASCII as it is; only a
    // leading ~ changes such a name.
    if (IsPlainAscii(path) && (path.empty() || path[0] != '~')) {
        native = path;
        return true;
    }
    CTclEvalObj command(kSystemPathScript, nullptr);
    command.AppendText(path);
    if (!command.Evaluate(true)) {
        error = command.GetResult().GetResultMessage();
        return false;
    }
    if (!BytesFromByteArrayText(command.GetResult().GetStringView(), native)) {
        native.clear();
        error = "the system encoding gave no name for \"" + path + "\"";
        return false;
    }
    // An encoding that wrote a character as the byte 0 would cut the name there.
    if (native.find('\0') != std::string::npos) {
        native.clear();
        error = std::string("the system's name of the file ") + kNulMessage;
        return false;
    }
    return true;
}

std::string SystemPath(const std::string& path)
{
    std::string native;
    std::string error;
    if (!SystemPath(path, native, error))
        CAppMgr::SendError({"BADPATH", path}, error);
    return native;
}
