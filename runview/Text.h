// Small text helpers of the views: escapes for JSON, HTML and CSV, numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace runview {

/// text as a JSON string, quotes included.
std::string JsonString(std::string_view text);
/// text with &, <, >, " escaped for HTML text and attribute values.
std::string HtmlText(std::string_view text);
/// A CSV field: quoted, and its quotes doubled, when it holds a comma, a
/// quote or a line break (RFC 4180).
std::string CsvField(std::string_view text);
/// text for a Markdown table cell, one line: the characters a renderer
/// would read as a column, emphasis, code, a link or HTML escaped.
std::string MarkdownCell(std::string_view text);
/// A percentage with at most two decimals and no trailing zeros ("5", "4.17").
std::string PercentText(double percent);
/// A change with its sign ("+2", "-3", "0").
std::string SignedText(std::int64_t change);

}  // namespace runview
