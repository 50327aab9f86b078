// The reason a failing command appends to its error code, after
// {APPMGR FAILED 2 COMMAND}, so that a script can trap one reason: the
// host's CAppMgr::SetErrorReason, under the name the XML library's
// handlers use.
#pragma once

#include <initializer_list>
#include <string>

/// The reason and its details for the running command's failure
/// (CAppMgr::SetErrorReason); command is the command's name, which the host
/// puts in the code itself.
void SetFailureCode(const char* command, std::initializer_list<std::string> words);
