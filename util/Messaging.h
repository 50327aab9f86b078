// Catalogued messages through the host's "Messaging::Message" command: the
// module supplies severity, identifier, file position and parameters, the
// host formats the text.
#pragma once

#include <cstdint>
#include <string>

class CTclDataObj;

namespace Messaging {

/// The line argument for a message about no particular line.
constexpr std::uint32_t kNoLine = 0xFFFFFFFFu;

/// Evaluates Messaging::Message with the given words and returns its result
/// text, whatever the evaluation reported. A null msgid (or severity) sends
/// nothing and gives "". fileName null means no -fileinfo; params null or
/// empty means no -params.
std::string Message(const char* severity, const char* msgid, const char* fileName,
                    std::uint32_t line, const CTclDataObj* params, bool sendToStream);

// One function per severity, each in four forms: a parameter list; one text
// parameter, as std::string or zero-terminated (a null text is taken as the
// form without parameter); or no parameter, which passes the integer 0 as
// the list, as the host's callers always have.
std::string Info(const char* msgid, const char* fileName, std::uint32_t line,
                 const CTclDataObj* params, bool sendToStream);
std::string Info(const char* msgid, const char* fileName, std::uint32_t line,
                 const std::string& param, bool sendToStream);
std::string Info(const char* msgid, const char* fileName, std::uint32_t line,
                 const char* param, bool sendToStream);
std::string Info(const char* msgid, const char* fileName, std::uint32_t line, bool sendToStream);

std::string Warning(const char* msgid, const char* fileName, std::uint32_t line,
                    const CTclDataObj* params, bool sendToStream);
std::string Warning(const char* msgid, const char* fileName, std::uint32_t line,
                    const std::string& param, bool sendToStream);
std::string Warning(const char* msgid, const char* fileName, std::uint32_t line,
                    const char* param, bool sendToStream);
std::string Warning(const char* msgid, const char* fileName, std::uint32_t line,
                    bool sendToStream);

std::string Debug(const char* msgid, const char* fileName, std::uint32_t line,
                  const CTclDataObj* params, bool sendToStream);
std::string Debug(const char* msgid, const char* fileName, std::uint32_t line,
                  const std::string& param, bool sendToStream);
std::string Debug(const char* msgid, const char* fileName, std::uint32_t line,
                  const char* param, bool sendToStream);
std::string Debug(const char* msgid, const char* fileName, std::uint32_t line, bool sendToStream);

/// Sends the message, then throws std::runtime_error carrying its text
/// (possibly empty): a CTclMessageError, which holds the text as the Tcl
/// value the host returned, uncopied. Never returns.
[[noreturn]] void Error(const char* msgid, const char* fileName, std::uint32_t line,
                        const CTclDataObj* params, bool sendToStream);
[[noreturn]] void Error(const char* msgid, const char* fileName, std::uint32_t line,
                        const std::string& param, bool sendToStream);
[[noreturn]] void Error(const char* msgid, const char* fileName, std::uint32_t line,
                        const char* param, bool sendToStream);
[[noreturn]] void Error(const char* msgid, const char* fileName, std::uint32_t line,
                        bool sendToStream);

std::string ErrorAndContinue(const char* msgid, const char* fileName, std::uint32_t line,
                             const CTclDataObj* params, bool sendToStream);
std::string ErrorAndContinue(const char* msgid, const char* fileName, std::uint32_t line,
                             const std::string& param, bool sendToStream);
std::string ErrorAndContinue(const char* msgid, const char* fileName, std::uint32_t line,
                             const char* param, bool sendToStream);
std::string ErrorAndContinue(const char* msgid, const char* fileName, std::uint32_t line,
                             bool sendToStream);

}  // namespace Messaging
