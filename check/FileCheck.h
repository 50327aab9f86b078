// Checks one file as the module's commands would read it, and says what it
// found with places and rule names: a parameter file as verify_xml checks
// it, an application library as RegisterOnDemandApp reads it (registering
// nothing), a signature file as CheckSignature checks it.
#pragma once

#include "check/CheckedFile.h"

#include <string>

class CXMLStreamParser;

/// Checks the file at path, of kind (Unknown: told from the file). Safe to
/// call from several threads at once, each with its own file. The XML
/// platform is held by the caller for speed; the readers hold it as well.
/// Parser reports are kept with the findings, never sent to a host. A
/// parameter file is parsed with parser when one is given (a thread's kept
/// parser: see CXMLStreamParser).
CheckedFile CheckFile(const std::string& path, TCheckFileKind kind,
                      CXMLStreamParser* parser = nullptr);
