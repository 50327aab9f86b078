// The check every command handler makes of its required switches, one
// definition for all plug-ins.
#pragma once

class CCmdArgument;

/// For a missing argument, sends "Invalid pointer in being referenced in
/// <where> function!" to the host as an error and gives true; the handler
/// then answers AppStatusBadArgument.
bool IsInvalidPointer(const CCmdArgument* argument, const char* where);
