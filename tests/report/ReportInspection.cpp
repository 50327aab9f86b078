// Tree and DOM inspection and file helpers of the report tests.
#include "tests/report/ReportInspection.h"

#include "util/Utf8.h"

#include <xercesc/dom/DOM.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace xercesc;
namespace fs = std::filesystem;

namespace reporttest {

namespace {

// The DOM's node types, as Describe prints them.
constexpr int kElementType = DOMNode::ELEMENT_NODE;
constexpr int kTextType = DOMNode::TEXT_NODE;

// Both Describe overloads print through here, so a tree and a DOM of the same structure give the
// same text. A null value prints nothing, while an empty one prints " []". The map sorts
// attributes by name, so their stored order does not show.
void DescribeLine(int depth, int type, const std::string& name, const std::string* value,
                  const std::map<std::string, std::string>& attributes, std::string& out)
{
    out.append(2 * depth, ' ');
    out += std::to_string(type) + " " + name;
    if (value != nullptr)
        out += " [" + *value + "]";
    for (const auto& [attribute, text] : attributes)
        out += " " + attribute + "=\"" + text + "\"";
    out += "\n";
}

/// The name and text of a row's item.
std::pair<CReportTree::NameId, std::string_view> ItemOf(TreeNode node)
{
    // Stays as it is, name id 0 and empty text, when the row has no item at that position. The
    // view outlives the walk, so it has to refer to text the tree keeps.
    std::pair<CReportTree::NameId, std::string_view> found{0, {}};
    std::size_t i = 0;
    node.tree->ForEachRowItem(node.id, [&](CReportTree::NameId key, std::string_view text) {
        if (i++ == node.item)
            found = {key, text};
    });
    return found;
}

// An item counts as holding text even when that text is empty, so it gets a "#text []" line under
// it.
bool HoldsText(TreeNode node) { return node.IsItem() || node.tree->HoldsText(node.id); }

std::string_view RawText(TreeNode node)
{
    return node.IsItem() ? ItemOf(node).second : node.tree->GetText(node.id);
}

// The tree keeps a text inside its node, where a DOM has a separate child. The text is therefore
// printed as a line of its own, one level deeper and ahead of the child elements.
void Describe(TreeNode node, int depth, std::string& out)
{
    std::map<std::string, std::string> attributes;
    if (node.id == CReportTree::kRoot && !node.IsItem())
        for (const CReportTree::Attribute& attribute : node.tree->GetRootAttributes())
            attributes[attribute.name] = ToUtf8(ToUtf16(attribute.value).c_str());
    DescribeLine(depth, kElementType, NameOf(node), nullptr, attributes, out);
    if (HoldsText(node)) {
        const std::string text = TextOf(node);
        DescribeLine(depth + 1, kTextType, "#text", &text, {}, out);
    }
    for (TreeNode child : ChildElements(node))
        Describe(child, depth + 1, out);
}

// Walks child nodes of every type, not just elements, so a stray comment or blank text in the DOM
// shows up as a difference.
void Describe(const DOMNode* node, int depth, std::string& out)
{
    std::map<std::string, std::string> attributes;
    if (const DOMNamedNodeMap* map = node->getAttributes())
        for (XMLSize_t i = 0; i < map->getLength(); ++i)
            attributes[NameOf(map->item(i))] = ToUtf8(map->item(i)->getNodeValue());
    // The DOM gives a null value for elements and an empty string for an empty text node; testing
    // the pointer again below keeps the two apart.
    std::string value;
    if (node->getNodeValue() != nullptr)
        value = ToUtf8(node->getNodeValue());
    DescribeLine(depth, node->getNodeType(), NameOf(node),
                 node->getNodeValue() != nullptr ? &value : nullptr, attributes, out);
    for (const DOMNode* n = node->getFirstChild(); n != nullptr; n = n->getNextSibling())
        Describe(n, depth + 1, out);
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const TreeNode& node)
{
    // Has to come first, since NameOf needs an existing node.
    if (node.IsNull())
        return os << "(none)";
    os << "node " << node.id;
    if (node.IsItem())
        os << " item " << node.item;
    return os << " <" << NameOf(node) << ">";
}

std::string NameOf(TreeNode node)
{
    if (node.IsItem())
        return std::string(node.tree->GetNameText(ItemOf(node).first));
    return std::string(node.tree->GetNameOf(node.id));
}
std::string NameOf(const DOMNode* node) { return ToUtf8(node->getNodeName()); }

// Passing c_str() drops the length, so the result ends at the first U+0000. A node without text of
// its own gives the texts below it joined in document order, as getTextContent does.
std::string TextOf(TreeNode node)
{
    // Read as the DOM held it: through its UTF-16 form.
    if (HoldsText(node))
        return ToUtf8(ToUtf16(RawText(node)).c_str());
    std::string text;
    for (TreeNode child : ChildElements(node))
        text += TextOf(child);
    return text;
}

std::string TextOf(const DOMNode* node) { return ToUtf8(node->getTextContent()); }

// A row's items are not nodes of their own. They are handed out as the row's id plus a position:
// row 7 with three keys gives (7, 0), (7, 1) and (7, 2). ItemOf later finds each by counting to
// that position.
std::vector<TreeNode> ChildElements(TreeNode parent)
{
    std::vector<TreeNode> children;
    // An item carries its row's id, so without this early return it would pass the IsRow test,
    // list the row's items as its children, and recursive callers would never end.
    if (parent.IsItem())
        return children;
    if (parent.tree->IsRow(parent.id)) {
        const std::size_t items = parent.tree->GetKeySetSize(parent.tree->GetRowKeys(parent.id));
        for (std::size_t i = 0; i < items; ++i)
            children.push_back({parent.tree, parent.id, i});
        return children;
    }
    for (CReportTree::NodeId id : parent.tree->GetChildren(parent.id))
        children.push_back({parent.tree, id});
    return children;
}

std::vector<const DOMElement*> ChildElements(const DOMNode* parent)
{
    std::vector<const DOMElement*> children;
    for (const DOMNode* n = parent->getFirstChild(); n != nullptr; n = n->getNextSibling())
        if (n->getNodeType() == DOMNode::ELEMENT_NODE)
            children.push_back(static_cast<const DOMElement*>(n));
    return children;
}

std::vector<std::string> ChildNames(TreeNode parent)
{
    std::vector<std::string> names;
    for (TreeNode child : ChildElements(parent))
        names.push_back(NameOf(child));
    return names;
}

std::vector<std::string> ChildNames(const DOMNode* parent)
{
    std::vector<std::string> names;
    for (const DOMElement* child : ChildElements(parent))
        names.push_back(NameOf(child));
    return names;
}

// Counts what a DOM would hold: the element, its text and, for the root, each attribute. A row
// with three items gives 1 + 3 * 2 = 7.
std::size_t CountNodes(TreeNode node)
{
    std::size_t count = 1;
    if (node.id == CReportTree::kRoot && !node.IsItem())
        count += node.tree->GetRootAttributes().size();
    if (HoldsText(node))
        ++count;
    for (TreeNode child : ChildElements(node))
        count += CountNodes(child);
    return count;
}

// Takes the first child of each name and never backtracks: if the first "A" lacks a "B", a second
// "A" that has one is not tried. No names gives parent itself.
TreeNode FindPath(TreeNode parent, const std::vector<std::string>& names)
{
    TreeNode at = parent;
    for (const std::string& name : names) {
        TreeNode next{parent.tree, CReportTree::kNoNode};
        for (TreeNode child : ChildElements(at)) {
            if (NameOf(child) == name) {
                next = child;
                break;
            }
        }
        if (next.IsNull())
            return next;
        at = next;
    }
    return at;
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
    // After at least one step this is an element found by ChildElements. With no names it is
    // parent itself, which must then be an element.
    return static_cast<const DOMElement*>(at);
}

std::ostream& operator<<(std::ostream& os, const Row& row)
{
    os << row.name << "{";
    for (const auto& [key, text] : row.items)
        os << " " << key << "=" << text;
    return os << " }";
}

// A null table gives no rows, so a FindPath result can be passed straight in; a missing table and
// an empty one look alike here.
std::vector<Row> RowsOf(TreeNode table)
{
    std::vector<Row> rows;
    if (table.IsNull())
        return rows;
    for (TreeNode row : ChildElements(table)) {
        Row r{NameOf(row), {}};
        for (TreeNode item : ChildElements(row))
            r.items.emplace_back(NameOf(item), TextOf(item));
        rows.push_back(r);
    }
    return rows;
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

std::string Describe(TreeNode node)
{
    std::string out;
    Describe(node, 0, out);
    return out;
}

std::string Describe(const DOMNode* node)
{
    std::string out;
    Describe(node, 0, out);
    return out;
}

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an empty
// string, so check for existence first where that matters.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces any earlier content. The stream closes on return, so the text can be read back right
// after; the folder must already exist.
void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Lists files and subfolders by bare name, without descending. The set gives a fixed order, which
// directory_iterator does not promise; a folder that cannot be opened throws.
std::set<std::string> FolderEntries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

}  // namespace reporttest
