/*
 * Turns raw text and numbers into the escaped or shortened strings that the views write, each
 * function building a new string and sharing no state.
 */
#include "runview/Text.h"

#include "util/JsonText.h"

#include <cmath>
#include <cstdio>

namespace runview {

std::string JsonString(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    AppendJsonString(out, text);
    return out;
}

std::string HtmlText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        // The text a"b comes out as "a""b", outer quotes included.
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string MarkdownCell(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // A tag or an entity reference would be rendered, a bracket a link.
        if (std::string_view("|\\*_`<>&[]~").find(c) != std::string_view::npos)
            out += '\\';
        // A line break would end the table row, so it becomes a space; a CR LF pair gives two.
        out += c == '\n' || c == '\r' ? ' ' : c;
    }
    return out;
}

std::string PercentText(double percent)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", std::round(percent * 100.0) / 100.0);
    std::string out = text;
    // 4.1666 prints as "4.17" and 5 as "5.00", cut to "5". Zeros go only after a point, so
    // "100.00" stops at "100"; an infinity has no point and stays whole.
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0')
            out.pop_back();
        if (out.back() == '.')
            out.pop_back();
    }
    // A small negative such as -0.001 rounds to "-0.00", which the trimming leaves as "-0".
    if (out == "-0")
        out = "0";
    return out;
}

std::string SignedText(std::int64_t change)
{
    return change > 0 ? "+" + std::to_string(change) : std::to_string(change);
}

}  // namespace runview
