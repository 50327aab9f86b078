// What the file-reader fuzz targets share: a quiet host for the parser's
// messages and one input file per process, kept in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct Tcl_Interp;

namespace fuzzhost {

/// Creates the one interpreter of the process, initialises the host in it and
/// replaces AppMgr::Message by a procedure that drops the message, so the
/// readers' reports take the real path through the host without filling the
/// log. Also holds one start of the XML platform for the whole process and
/// makes the input file, in memory (memfd), and a scratch folder for what a
/// target writes. Aborts with a message
/// when any of it fails: a target without its host would fuzz nothing real.
void Start(const char* argv0);

/// A path named name in the process's scratch folder, for a file a target
/// writes (and removes: the folder goes at exit only if it is empty).
std::string ScratchPath(const std::string& name);

/// The interpreter made by Start.
Tcl_Interp* Interp();

/// Writes the bytes over the process's one input file and gives its path,
/// /proc/self/fd/N: the readers open and check it as any file by its name.
const std::string& WriteInput(const uint8_t* data, size_t size);

}  // namespace fuzzhost
