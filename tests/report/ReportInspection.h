// What the report tests read back: names, texts, children and rows of a
// report's tree and of a written file parsed into a DOM, and the files and
// folders a write leaves.
#pragma once

#include "report/ReportTree.h"

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
class DOMNode;
XERCES_CPP_NAMESPACE_END

namespace reporttest {

/// An element of a report's tree; id kNoNode for none. An item of a row,
/// which the row holds in its record and not as a node, is the row's id
/// and the item's position.
struct TreeNode {
    static constexpr std::size_t kNoItem = static_cast<std::size_t>(-1);
    const CReportTree* tree;
    CReportTree::NodeId id;
    std::size_t item = kNoItem;
    bool IsNull() const { return id == CReportTree::kNoNode; }
    bool IsItem() const { return item != kNoItem; }
    bool operator==(const TreeNode& other) const
    {
        return tree == other.tree && id == other.id && item == other.item;
    }
    bool operator!=(const TreeNode& other) const { return !(*this == other); }
};
std::ostream& operator<<(std::ostream& os, const TreeNode& node);

inline TreeNode RootOf(const CReportTree& tree) { return {&tree, CReportTree::kRoot}; }

// The same reading, of a report's tree and of a parsed file.
std::string NameOf(TreeNode node);
std::string NameOf(const xercesc::DOMNode* node);
/// The text content of node and everything below it, as UTF-8.
std::string TextOf(TreeNode node);
std::string TextOf(const xercesc::DOMNode* node);

std::vector<TreeNode> ChildElements(TreeNode parent);
std::vector<const xercesc::DOMElement*> ChildElements(const xercesc::DOMNode* parent);
std::vector<std::string> ChildNames(TreeNode parent);
std::vector<std::string> ChildNames(const xercesc::DOMNode* parent);

/// Every node below and including node, text nodes and attributes counted
/// as the DOM counts them: a failed call must leave this number as it was.
std::size_t CountNodes(TreeNode node);

/// The first element reached by following names down from parent, or none.
TreeNode FindPath(TreeNode parent, const std::vector<std::string>& names);
const xercesc::DOMElement* FindPath(const xercesc::DOMNode* parent,
                                    const std::vector<std::string>& names);

/// A row as it reads in the file: its name and its (key, text) items.
struct Row {
    std::string name;
    std::vector<std::pair<std::string, std::string>> items;
    bool operator==(const Row& other) const { return name == other.name && items == other.items; }
};

std::ostream& operator<<(std::ostream& os, const Row& row);

/// The rows of a table in document order; none for a missing table.
std::vector<Row> RowsOf(TreeNode table);
std::vector<Row> RowsOf(const xercesc::DOMNode* table);

/// The tree below node as indented lines of node type, name, text and
/// attributes (by name), so a report and the file it was written to compare
/// as text and a difference shows where.
std::string Describe(TreeNode node);
std::string Describe(const xercesc::DOMNode* node);

/// The bytes of the file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
/// Replaces the file's content by text.
void WriteFile(const std::string& path, const std::string& text);
/// The names in folder, without the folders below it.
std::set<std::string> FolderEntries(const std::string& folder);

}  // namespace reporttest
