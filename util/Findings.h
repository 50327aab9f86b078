// The return option -findings of the commands that check a file: one dict
// per finding, keys file, line, column, element and message, one definition
// for all plug-ins.
#pragma once

#include "host/TclDataObj.h"

#include <cstdint>
#include <string>

/// A line or column as a Tcl value; the empty text for an unknown one (0).
CTclDataObj FindingNumber(std::uint64_t value);

/// The words of the -findings dicts. Every finding shares one value per key
/// and one for the file; a caller that hands the same line, column or
/// element to many findings shares those too: millions of findings cost a
/// list each, not ten values.
class CFindingWords {
public:
    explicit CFindingWords(const std::string& fileName) : m_file(fileName) {}

    /// The finding as a dict: file, line, column, element, message, in
    /// that order, a flat list of ten.
    CTclDataObj Dict(const CTclDataObj& line, const CTclDataObj& column,
                     const CTclDataObj& element, const CTclDataObj& message) const;

    /// The empty text, for a finding without a place or an element.
    const CTclDataObj& None() const { return m_none; }

private:
    const CTclDataObj m_fileKey{"file"};
    const CTclDataObj m_lineKey{"line"};
    const CTclDataObj m_columnKey{"column"};
    const CTclDataObj m_elementKey{"element"};
    const CTclDataObj m_messageKey{"message"};
    const CTclDataObj m_none;
    const CTclDataObj m_file;
};

/// "-findings LIST" as return options.
CTclDataObj FindingsOption(const CTclDataObj& findings);
