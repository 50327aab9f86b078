// Builds and evaluates Messaging::Message calls word by word.
#include "util/Messaging.h"

#include "host/TclDataObj.h"

#include <climits>
#include <stdexcept>

namespace {

const char kInfo[] = "info";
const char kWarning[] = "warning";
const char kDebug[] = "debug";
const char kError[] = "error";
const char kErrorAndContinue[] = "error_and_continue";

std::string WithText(const char* severity, const char* msgid, const char* fileName,
                     std::uint32_t line, const std::string& param, bool sendToStream)
{
    CTclDataObj params((std::string()));
    params.AppendText(param);
    return Messaging::Message(severity, msgid, fileName, line, &params, sendToStream);
}

std::string WithoutParam(const char* severity, const char* msgid, const char* fileName,
                         std::uint32_t line, bool sendToStream)
{
    const CTclDataObj params(0);
    return Messaging::Message(severity, msgid, fileName, line, &params, sendToStream);
}

std::string WithText(const char* severity, const char* msgid, const char* fileName,
                     std::uint32_t line, const char* param, bool sendToStream)
{
    if (param == nullptr)
        return WithoutParam(severity, msgid, fileName, line, sendToStream);
    return WithText(severity, msgid, fileName, line, std::string(param), sendToStream);
}

}  // namespace

namespace Messaging {

std::string Message(const char* severity, const char* msgid, const char* fileName,
                    std::uint32_t line, const CTclDataObj* params, bool sendToStream)
{
    if (msgid == nullptr || severity == nullptr)
        return std::string();

    CTclEvalObj command("Messaging::Message", nullptr);
    if (!sendToStream)
        command.AppendText("-dontsendtostream");
    command.AppendText("-severity");
    command.AppendText(severity);
    command.AppendText("-msgid");
    command.AppendText(msgid);

    if (fileName != nullptr) {
        CTclDataObj fileInfo;
        fileInfo.MakeList();
        fileInfo.AppendText(fileName);
        if (line != kNoLine) {
            // AppendInt takes a signed int; a line past its range is still
            // written as the number it is, not as a negative one.
            if (line <= static_cast<std::uint32_t>(INT_MAX))
                fileInfo.AppendInt(static_cast<int>(line));
            else
                fileInfo.AppendText(std::to_string(line));
        }
        command.AppendText("-fileinfo");
        command.AppendObject(fileInfo);
    }

    const int count = params != nullptr ? params->GetNumElements() : 0;
    if (count > 0) {
        // The catalogue numbers its parameters from 1: the empty first
        // element takes place 0.
        CTclDataObj values;
        values.AppendText(std::string());
        for (int i = 0; i < count; ++i)
            values.AppendText(params->GetElement(i).GetStringValue());
        command.AppendText("-params");
        command.AppendObject(values);
    }

    // The result text is the message, or whatever the host left there when
    // the command failed: the caller gets it either way.
    command.Evaluate(false);
    return command.GetResult().GetStringValue();
}

std::string Info(const char* msgid, const char* fileName, std::uint32_t line,
                 const CTclDataObj* params, bool sendToStream)
{
    return Message(kInfo, msgid, fileName, line, params, sendToStream);
}

std::string Info(const char* msgid, const char* fileName, std::uint32_t line,
                 const std::string& param, bool sendToStream)
{
    return WithText(kInfo, msgid, fileName, line, param, sendToStream);
}

std::string Info(const char* msgid, const char* fileName, std::uint32_t line,
                 const char* param, bool sendToStream)
{
    return WithText(kInfo, msgid, fileName, line, param, sendToStream);
}

std::string Info(const char* msgid, const char* fileName, std::uint32_t line, bool sendToStream)
{
    return WithoutParam(kInfo, msgid, fileName, line, sendToStream);
}

std::string Warning(const char* msgid, const char* fileName, std::uint32_t line,
                    const CTclDataObj* params, bool sendToStream)
{
    return Message(kWarning, msgid, fileName, line, params, sendToStream);
}

std::string Warning(const char* msgid, const char* fileName, std::uint32_t line,
                    const std::string& param, bool sendToStream)
{
    return WithText(kWarning, msgid, fileName, line, param, sendToStream);
}

std::string Warning(const char* msgid, const char* fileName, std::uint32_t line,
                    const char* param, bool sendToStream)
{
    return WithText(kWarning, msgid, fileName, line, param, sendToStream);
}

std::string Warning(const char* msgid, const char* fileName, std::uint32_t line,
                    bool sendToStream)
{
    return WithoutParam(kWarning, msgid, fileName, line, sendToStream);
}

std::string Debug(const char* msgid, const char* fileName, std::uint32_t line,
                  const CTclDataObj* params, bool sendToStream)
{
    return Message(kDebug, msgid, fileName, line, params, sendToStream);
}

std::string Debug(const char* msgid, const char* fileName, std::uint32_t line,
                  const std::string& param, bool sendToStream)
{
    return WithText(kDebug, msgid, fileName, line, param, sendToStream);
}

std::string Debug(const char* msgid, const char* fileName, std::uint32_t line,
                  const char* param, bool sendToStream)
{
    return WithText(kDebug, msgid, fileName, line, param, sendToStream);
}

std::string Debug(const char* msgid, const char* fileName, std::uint32_t line, bool sendToStream)
{
    return WithoutParam(kDebug, msgid, fileName, line, sendToStream);
}

void Error(const char* msgid, const char* fileName, std::uint32_t line,
           const CTclDataObj* params, bool sendToStream)
{
    throw std::runtime_error(Message(kError, msgid, fileName, line, params, sendToStream));
}

void Error(const char* msgid, const char* fileName, std::uint32_t line,
           const std::string& param, bool sendToStream)
{
    throw std::runtime_error(WithText(kError, msgid, fileName, line, param, sendToStream));
}

void Error(const char* msgid, const char* fileName, std::uint32_t line, const char* param,
           bool sendToStream)
{
    throw std::runtime_error(WithText(kError, msgid, fileName, line, param, sendToStream));
}

void Error(const char* msgid, const char* fileName, std::uint32_t line, bool sendToStream)
{
    throw std::runtime_error(WithoutParam(kError, msgid, fileName, line, sendToStream));
}

std::string ErrorAndContinue(const char* msgid, const char* fileName, std::uint32_t line,
                             const CTclDataObj* params, bool sendToStream)
{
    return Message(kErrorAndContinue, msgid, fileName, line, params, sendToStream);
}

std::string ErrorAndContinue(const char* msgid, const char* fileName, std::uint32_t line,
                             const std::string& param, bool sendToStream)
{
    return WithText(kErrorAndContinue, msgid, fileName, line, param, sendToStream);
}

std::string ErrorAndContinue(const char* msgid, const char* fileName, std::uint32_t line,
                             const char* param, bool sendToStream)
{
    return WithText(kErrorAndContinue, msgid, fileName, line, param, sendToStream);
}

std::string ErrorAndContinue(const char* msgid, const char* fileName, std::uint32_t line,
                             bool sendToStream)
{
    return WithoutParam(kErrorAndContinue, msgid, fileName, line, sendToStream);
}

}  // namespace Messaging
