// Builds and evaluates Messaging::Message calls word by word.
#include "util/Messaging.h"

#include "host/TclDataObj.h"

#include <climits>
#include <stdexcept>

namespace {

// The severity words go out unchanged after -severity, so altering one alters the command the host
// receives.
const char kInfo[] = "info";
const char kWarning[] = "warning";
const char kDebug[] = "debug";
const char kError[] = "error";
const char kErrorAndContinue[] = "error_and_continue";

/// The call's result as the Tcl value it is; Message gives its text.
CTclDataObj Evaluated(const char* severity, const char* msgid, const char* fileName,
                      std::uint32_t line, const CTclDataObj* params, bool sendToStream);

/// A one-element parameter list holding text.
CTclDataObj OneParam(const CTclDataObj& text)
{
    // The list wrapper keeps a text with blanks in one piece: "a b" becomes a list of one element,
    // where the bare text read as a list would count as two parameters.
    CTclDataObj params;
    params.MakeList();
    params.AppendObject(text);
    return params;
}

// The integer 0 read as a list has one element, so a message without parameter still goes out with
// -params {{} 0}. A null or empty list, by contrast, leaves -params away altogether.
CTclDataObj WithoutParamList()
{
    return CTclDataObj(0);
}

std::string WithText(const char* severity, const char* msgid, const char* fileName,
                     std::uint32_t line, const std::string& param, bool sendToStream)
{
    const CTclDataObj params = OneParam(CTclDataObj(param));
    return Messaging::Message(severity, msgid, fileName, line, &params, sendToStream);
}

std::string WithoutParam(const char* severity, const char* msgid, const char* fileName,
                         std::uint32_t line, bool sendToStream)
{
    const CTclDataObj params = WithoutParamList();
    return Messaging::Message(severity, msgid, fileName, line, &params, sendToStream);
}

// An empty text is still a parameter and gives -params {{} {}}; only a null pointer counts as no
// parameter.
std::string WithText(const char* severity, const char* msgid, const char* fileName,
                     std::uint32_t line, const char* param, bool sendToStream)
{
    // The test has to come before the text is wrapped, since a null pointer has no characters to
    // build a value from.
    if (param == nullptr)
        return WithoutParam(severity, msgid, fileName, line, sendToStream);
    const CTclDataObj params = OneParam(CTclDataObj(param));
    return Messaging::Message(severity, msgid, fileName, line, &params, sendToStream);
}

/// Error's end: the message travels on as the Tcl value it is, uncopied.
[[noreturn]] void Throw(const CTclDataObj& message)
{
    throw CTclMessageError(message);
}

CTclDataObj Evaluated(const char* severity, const char* msgid, const char* fileName,
                      std::uint32_t line, const CTclDataObj* params, bool sendToStream)
{
    // Nothing is evaluated here and the value is empty. Error still throws in this case, with an
    // empty text.
    if (msgid == nullptr || severity == nullptr)
        return CTclDataObj();

    CTclEvalObj command("Messaging::Message", nullptr);
    if (!sendToStream)
        command.AppendText("-dontsendtostream");
    command.AppendText("-severity");
    command.AppendText(severity);
    command.AppendText("-msgid");
    command.AppendText(msgid);

    // Without a file name the line number is dropped too, as it travels only inside -fileinfo.
    if (fileName != nullptr) {
        // A list of the name and, when known, the line; a file name with blanks stays its first
        // element.
        CTclDataObj fileInfo;
        fileInfo.MakeList();
        fileInfo.AppendText(fileName);
        if (line != Messaging::kNoLine) {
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

    // Callers pass their parameters without the placeholder for place 0; it is put in front below,
    // so a list {a b} goes out as {{} a b}.
    const int count = params != nullptr ? params->GetNumElements() : 0;
    if (count > 0) {
        // The catalogue numbers its parameters from 1: the empty first
        // element takes place 0. The elements are shared, not copied: one
        // may be a verification's whole list of findings.
        CTclDataObj values;
        values.AppendText(std::string());
        for (int i = 0; i < count; ++i)
            values.AppendObject(params->GetElement(i));
        command.AppendText("-params");
        command.AppendObject(values);
    }

    // The result text is the message, or whatever the host left there when
    // the command failed: the caller gets it either way.
    command.Evaluate(false);
    return command.GetResult();
}

}  // namespace

namespace Messaging {

// The severity functions that return a text all end here, directly or through WithText and
// WithoutParam. The returned text alone does not tell a formatted message from what a failed
// command left behind.
std::string Message(const char* severity, const char* msgid, const char* fileName,
                    std::uint32_t line, const CTclDataObj* params, bool sendToStream)
{
    return Evaluated(severity, msgid, fileName, line, params, sendToStream).GetStringValue();
}

// params is only read and stays the caller's. A bare nullptr in its place does not compile,
// because it fits the const char* form equally well; a typed null pointer is needed.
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

// The text forms need sendToStream spelled out: with four arguments, a string literal in the last
// place converts to bool and selects this form, and the text is lost. The same holds for the other
// severities.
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

// The other three forms of Error end here. The command has been evaluated by the time the
// exception leaves, so the host has had the message before a handler sees it.
void Error(const char* msgid, const char* fileName, std::uint32_t line,
           const CTclDataObj* params, bool sendToStream)
{
    Throw(Evaluated(kError, msgid, fileName, line, params, sendToStream));
}

// Wraps the text itself instead of using WithText, which returns a std::string, while the
// exception carries the Tcl value.
void Error(const char* msgid, const char* fileName, std::uint32_t line,
           const std::string& param, bool sendToStream)
{
    const CTclDataObj params = OneParam(CTclDataObj(param));
    Error(msgid, fileName, line, &params, sendToStream);
}

void Error(const char* msgid, const char* fileName, std::uint32_t line, const char* param,
           bool sendToStream)
{
    // No else is needed: the form called here never returns, so a null param does not reach the
    // wrapping below.
    if (param == nullptr)
        Error(msgid, fileName, line, sendToStream);
    const CTclDataObj params = OneParam(CTclDataObj(param));
    Error(msgid, fileName, line, &params, sendToStream);
}

void Error(const char* msgid, const char* fileName, std::uint32_t line, bool sendToStream)
{
    const CTclDataObj params = WithoutParamList();
    Error(msgid, fileName, line, &params, sendToStream);
}

// Unlike Error, this hands the text back and throws nothing, so the caller carries on after the
// message.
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
