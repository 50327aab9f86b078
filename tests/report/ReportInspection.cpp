// DOM inspection and file helpers of the report tests.
#include "tests/report/ReportInspection.h"

#include "util/Utf8.h"

#include <xercesc/dom/DOM.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace xercesc;
namespace fs = std::filesystem;

namespace reporttest {

std::string NameOf(const DOMNode* node) { return ToUtf8(node->getNodeName()); }
std::string TextOf(const DOMNode* node) { return ToUtf8(node->getTextContent()); }

std::vector<const DOMElement*> ChildElements(const DOMNode* parent)
{
    std::vector<const DOMElement*> children;
    for (const DOMNode* n = parent->getFirstChild(); n != nullptr; n = n->getNextSibling())
        if (n->getNodeType() == DOMNode::ELEMENT_NODE)
            children.push_back(static_cast<const DOMElement*>(n));
    return children;
}

std::vector<std::string> ChildNames(const DOMNode* parent)
{
    std::vector<std::string> names;
    for (const DOMElement* child : ChildElements(parent))
        names.push_back(NameOf(child));
    return names;
}

std::size_t CountNodes(const DOMNode* node)
{
    std::size_t count = 1;
    if (const DOMNamedNodeMap* attributes = node->getAttributes())
        count += attributes->getLength();
    for (const DOMNode* n = node->getFirstChild(); n != nullptr; n = n->getNextSibling())
        count += CountNodes(n);
    return count;
}

const DOMElement* FindPath(const DOMNode* parent, const std::vector<std::string>& names)
{
    const DOMNode* at = parent;
    for (const std::string& name : names) {
        const DOMElement* next = nullptr;
        for (const DOMElement* child : ChildElements(at)) {
            if (NameOf(child) == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        at = next;
    }
    return static_cast<const DOMElement*>(at);
}

std::ostream& operator<<(std::ostream& os, const Row& row)
{
    os << row.name << "{";
    for (const auto& [key, text] : row.items)
        os << " " << key << "=" << text;
    return os << " }";
}

std::vector<Row> RowsOf(const DOMNode* table)
{
    std::vector<Row> rows;
    if (table == nullptr)
        return rows;
    for (const DOMElement* row : ChildElements(table)) {
        Row r{NameOf(row), {}};
        for (const DOMElement* item : ChildElements(row))
            r.items.emplace_back(NameOf(item), TextOf(item));
        rows.push_back(r);
    }
    return rows;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::set<std::string> FolderEntries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

}  // namespace reporttest
