// The output formats of appmgr-check: gcc lines, one JSON document, JUnit
// XML and SARIF 2.1.0. A writer is given the files in the order they are to
// appear, one at a time, and writes as soon as its format allows.
#pragma once

#include "check/CheckedFile.h"

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

enum class TCheckFormat { Gcc, Json, Junit, Sarif };

/// The format named name (gcc, json, junit, sarif); false for none.
bool CheckFormatByName(std::string_view name, TCheckFormat& format);

/// The tool as the formats name it.
struct CheckToolInfo {
    std::string name = "appmgr-check";
    std::string version;
};

class CCheckWriter {
public:
    virtual ~CCheckWriter() = default;
    /// Once, before the first file.
    virtual void Begin() {}
    /// Each file, in output order. Warnings are left out when warnings is
    /// false (--quiet).
    virtual void File(const CheckedFile& file) = 0;
    /// Once, after the last file.
    virtual void End() {}

    /// A writer of format onto out; out must outlive it.
    static std::unique_ptr<CCheckWriter> Make(TCheckFormat format, std::ostream& out,
                                              const CheckToolInfo& tool, bool warnings = true);
};

/// One finding as a gcc line, without the line feed:
/// "FILE:LINE:COLUMN: error: MESSAGE [RULE]". An unknown column, or line,
/// is left out with its colon; a null rule drops the bracket.
std::string GccLine(std::string_view file, std::uint64_t line, std::uint64_t column,
                    bool error, std::string_view message, const CheckRule* rule);
