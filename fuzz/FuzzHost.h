// What the file-reader fuzz targets share: a quiet host for the parser's
// messages and one input file per process, kept in memory.
#pragma once

#include <string>

namespace fuzzhost {

/// Defined by each target: checks the one input, written to the file at path,
/// with the host's interpreter current. FuzzHost.cpp holds libFuzzer's entry
/// points: at start-up they create the one interpreter of the process,
/// initialises the host in it and replaces AppMgr::Message by a procedure
/// that drops the message, so the readers' reports take the real path
/// through the host without filling the log. They also hold one start of the
/// XML platform for the whole process and makes the input file, in memory
/// (memfd), and a scratch folder for what a target writes, and abort with a
/// message when any of it fails: a target without its host would fuzz
/// nothing real. Each input is written over that one file, whose path is
/// /proc/self/fd/N: the readers open and check it as any file by its name.
int TestFile(const std::string& path);

/// A path named name in the process's scratch folder, for a file a target
/// writes (and removes: the folder goes at exit only if it is empty).
std::string ScratchPath(const std::string& name);

}  // namespace fuzzhost
