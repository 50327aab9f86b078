// What the report tests read back: names, texts, children and rows of DOM
// nodes, and the files and folders a write leaves.
#pragma once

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

std::string NameOf(const xercesc::DOMNode* node);
/// The text content of node and everything below it, as UTF-8.
std::string TextOf(const xercesc::DOMNode* node);

std::vector<const xercesc::DOMElement*> ChildElements(const xercesc::DOMNode* parent);
std::vector<std::string> ChildNames(const xercesc::DOMNode* parent);

/// Every node below and including node, attributes counted too: a failed
/// call must leave this number as it was.
std::size_t CountNodes(const xercesc::DOMNode* node);

/// The first element reached by following names down from parent, or null.
const xercesc::DOMElement* FindPath(const xercesc::DOMNode* parent,
                                    const std::vector<std::string>& names);

/// A row as it reads in the file: its name and its (key, text) items.
struct Row {
    std::string name;
    std::vector<std::pair<std::string, std::string>> items;
    bool operator==(const Row& other) const { return name == other.name && items == other.items; }
};

std::ostream& operator<<(std::ostream& os, const Row& row);

/// The rows of a table element in document order; none for a null table.
std::vector<Row> RowsOf(const xercesc::DOMNode* table);

/// The bytes of the file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
/// Replaces the file's content by text.
void WriteFile(const std::string& path, const std::string& text);
/// The names in folder, without the folders below it.
std::set<std::string> FolderEntries(const std::string& folder);

}  // namespace reporttest
