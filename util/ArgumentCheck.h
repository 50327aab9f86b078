// The checks command handlers make of their arguments, one definition for
// all plug-ins: a required switch, lists that must pair up, a file to read.
#pragma once

#include <string>

class CCmdArgument;
class CTclResultObj;

/// For a missing argument, sends "Invalid pointer in being referenced in
/// <where> function!" to the host as an error and gives true; the handler
/// then answers AppStatusBadArgument. During a command call the message
/// has a second line naming the switch, "switch -report is required": the
/// next lookup of the call that found nothing (CAppMgr::NextMissingSwitch),
/// so a handler looks up its switches first and checks them in that order.
bool IsInvalidPointer(const CCmdArgument* argument, const char* where);

/// True when the lists -key and -value have as many elements. Otherwise
/// sends "Number of keys does not match number of values for <what>" with a
/// second line giving the counts ("2 keys, 1 value") and gives false; the
/// handler then answers AppStatusBadArgument.
bool KeysMatchValues(const CCmdArgument& keys, const CCmdArgument& values, const char* what);

/// The native path of the file a command reads, in path, from the text the
/// script gave. False for a path no file can have (the host has been told)
/// and for a file that is not there ("Path does not exist: PATH" in the
/// result): the command then fails.
bool ResolveInputFile(const std::string& given, std::string& path, CTclResultObj* result);
