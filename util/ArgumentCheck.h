// The check every command handler makes of its required switches, one
// definition for all plug-ins.
#pragma once

class CCmdArgument;

/// For a missing argument, sends "Invalid pointer in being referenced in
/// <where> function!" to the host as an error and gives true; the handler
/// then answers AppStatusBadArgument. During a command call the message
/// has a second line naming the switch, "switch -report is required": the
/// next lookup of the call that found nothing (CAppMgr::NextMissingSwitch),
/// so a handler looks up its switches first and checks them in that order.
bool IsInvalidPointer(const CCmdArgument* argument, const char* where);
