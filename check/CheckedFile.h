// What checking one file gave: its findings with their places and rules.
#pragma once

#include "check/CheckRules.h"

#include <cstdint>
#include <string>
#include <vector>

/// One finding. A line or column of 0 is unknown; columns count characters.
struct CheckFinding {
    std::uint64_t line = 0;
    std::uint64_t column = 0;
    std::string element;  ///< the tag it is about; empty for a parser report
    std::string message;  ///< exactly as verify_xml (or the reader) words it
    const CheckRule* rule = nullptr;  ///< never null once made
};

struct CheckedFile {
    std::string path;  ///< as given, or as found below a folder given
    TCheckFileKind kind = TCheckFileKind::Unknown;
    /// The file could not be read at all: the one finding says why.
    bool unreadable = false;
    std::vector<CheckFinding> findings;

    /// Findings that are errors (not warnings).
    std::size_t ErrorCount() const;
};
