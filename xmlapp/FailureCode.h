// The reason a failing command appends to its error code, after
// {APPMGR FAILED 2 COMMAND}, so that a script can trap one reason.
#pragma once

#include <initializer_list>
#include <string>

/// Sets the error code of the running command's failure to
/// APPMGR FAILED 2 command, then the words: a reason and its details.
void SetFailureCode(const char* command, std::initializer_list<std::string> words);
