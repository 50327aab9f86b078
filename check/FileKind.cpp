// Telling the kind of a file from its start.
#include "check/FileKind.h"

#include "ondemand/CXMLTSLReader.h"

namespace {

bool IsNameChar(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return !(c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/' || c == '='
             || c == '"' || c == '\'' || c == '<' || u == 0);
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix)
{
    return text.substr(at, prefix.size()) == prefix;
}

/// Past the end of what begins at "<" in text[at], a tag excepted: comments,
/// processing instructions, CDATA, DOCTYPE (with an internal subset). npos
/// when it does not end in text.
std::size_t SkipMarkup(std::string_view text, std::size_t at)
{
    const auto past = [&](std::string_view end) {
        const std::size_t found = text.find(end, at);
        return found == std::string_view::npos ? found : found + end.size();
    };
    if (StartsWith(text, at, "<?"))
        return past("?>");
    if (StartsWith(text, at, "<!--"))
        return past("-->");
    if (StartsWith(text, at, "<![CDATA["))
        return past("]]>");
    // A DOCTYPE: up to the ">" outside quotes and outside its subset.
    bool subset = false;
    char quote = 0;
    for (std::size_t i = at + 2; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            subset = true;
        } else if (c == ']') {
            subset = false;
        } else if (c == '>' && !subset) {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

/// Reads the start tag at text[at] ("<" then a name). Returns the position
/// past it, npos when it does not end in text; empty says whether it is
/// self-closing.
std::size_t ReadTag(std::string_view text, std::size_t at, SniffedTag& tag, bool& empty)
{
    std::size_t i = at + 1;
    while (i < text.size() && IsNameChar(text[i]))
        ++i;
    tag.name.assign(text.substr(at + 1, i - at - 1));
    tag.attributes.clear();
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        if (i >= text.size())
            break;
        if (text[i] == '>') {
            empty = false;
            return i + 1;
        }
        if (text[i] == '/') {
            empty = true;
            return StartsWith(text, i, "/>") ? i + 2 : std::string_view::npos;
        }
        const std::size_t name = i;
        while (i < text.size() && IsNameChar(text[i]))
            ++i;
        if (i == name)
            return std::string_view::npos;
        tag.attributes.emplace_back(text.substr(name, i - name));
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        if (i >= text.size() || text[i] != '=')
            return std::string_view::npos;
        ++i;
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\''))
            return std::string_view::npos;
        const std::size_t end = text.find(text[i], i + 1);
        if (end == std::string_view::npos)
            return end;
        i = end + 1;
    }
    return std::string_view::npos;
}

/// The next start tag from at on, markup and text passed over; npos past
/// the text or at an end tag.
std::size_t NextStartTag(std::string_view text, std::size_t at)
{
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos || open + 1 >= text.size())
            return std::string_view::npos;
        const char next = text[open + 1];
        if (next == '?' || next == '!') {
            at = SkipMarkup(text, open);
            continue;
        }
        if (next == '/')
            return std::string_view::npos;
        return open;
    }
    return std::string_view::npos;
}

bool IsParameterTag(std::string_view tag)
{
    static const char* const kTags[] = {"root", "choice", "integer", "double",
                                        "string", "bool", "quantizer", "array"};
    for (const char* known : kTags)
        if (tag == known)
            return true;
    return false;
}

bool HasFunctionAttribute(const SniffedTag& tag)
{
    for (const char* attribute : CXMLTSLReader::kFunctionAttributes)
        if (tag.Has(attribute))
            return true;
    return false;
}

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

bool SniffedTag::Has(std::string_view attribute) const
{
    for (const std::string& name : attributes)
        if (name == attribute)
            return true;
    return false;
}

SniffedDocument SniffDocument(std::string_view head)
{
    SniffedDocument document;
    if (StartsWith(head, 0, "\xEF\xBB\xBF"))
        head.remove_prefix(3);
    const std::size_t root = NextStartTag(head, 0);
    if (root == std::string_view::npos)
        return document;
    bool empty = false;
    const std::size_t past = ReadTag(head, root, document.root, empty);
    if (past == std::string_view::npos || document.root.name.empty())
        return SniffedDocument();
    document.found = true;
    if (empty)
        return document;
    const std::size_t child = NextStartTag(head, past);
    if (child != std::string_view::npos && ReadTag(head, child, document.child, empty)
                                               != std::string_view::npos
        && !document.child.name.empty())
        document.hasChild = true;
    return document;
}

TCheckFileKind KindOfFile(std::string_view path, const SniffedDocument& document)
{
    if (EndsWith(path, ".tsl"))
        return TCheckFileKind::Library;
    if (!document.found)
        return EndsWith(path, ".xml") ? TCheckFileKind::Parameters : TCheckFileKind::Unknown;
    const SniffedTag& root = document.root;
    const SniffedTag* child = document.hasChild ? &document.child : nullptr;
    if (root.name == "function")
        return TCheckFileKind::Signature;
    // The document element of both a parameter file and a library may be
    // "root": a command carries a name and a description, a library's
    // children are functions.
    if (root.name == "root") {
        if (!root.Has("name") && !root.Has("description") && child != nullptr
            && HasFunctionAttribute(*child))
            return TCheckFileKind::Library;
        return TCheckFileKind::Parameters;
    }
    if (IsParameterTag(root.name) || (child != nullptr && IsParameterTag(child->name)))
        return TCheckFileKind::Parameters;
    if (HasFunctionAttribute(root) || (child != nullptr && HasFunctionAttribute(*child)))
        return TCheckFileKind::Library;
    return TCheckFileKind::Unknown;
}
