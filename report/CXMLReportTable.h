// One table of a report: its element and the column count its first row fixed.
#pragma once

#include "host/AppStatus.h"
#include "report/ReportTree.h"

#include <string>
#include <string_view>
#include <vector>

class CXMLReportTable {
public:
    /// The table at element of tree, which outlives it.
    CXMLReportTable(CReportTree& tree, CReportTree::NodeId element)
        : m_tree(tree), m_element(element)
    {
    }
    CXMLReportTable(const CXMLReportTable&) = delete;
    CXMLReportTable& operator=(const CXMLReportTable&) = delete;

    /// Appends a row element named rowName with one element per key holding
    /// the value at the same position. The first row fixes the number of
    /// values; a row with another number adds nothing and gives 2. A name the
    /// XML name rule refuses, or a value holding U+0000, gives 2 and one
    /// message saying so; nothing is added. With refusal not null, the
    /// message is put there instead of being sent, for a caller that has
    /// more to do before it may run the message script.
    /// The texts are only read during the call.
    TAppStatus AddRow(std::string_view rowName, const std::vector<std::string_view>& keys,
                      const std::vector<std::string_view>& values, std::string* refusal = nullptr);

    CReportTree::NodeId GetElement() const { return m_element; }
    bool IsColumnsFixed() const { return m_columnsFixed; }
    int GetColumnCount() const { return m_columnCount; }

    /// What a row fixes, so that a row taken back can be forgotten too.
    struct State {
        bool columnsFixed;
        int columnCount;
    };
    State GetState() const { return {m_columnsFixed, m_columnCount}; }
    void RestoreState(const State& state)
    {
        m_columnsFixed = state.columnsFixed;
        m_columnCount = state.columnCount;
    }

private:
    /// The key list of keys' first count texts, or kRefusedName with the
    /// refused key's position in refused.
    CReportTree::KeySetId KeysOf(const std::vector<std::string_view>& keys, std::size_t count,
                                 std::size_t& refused);

    CReportTree& m_tree;
    CReportTree::NodeId m_element;
    bool m_columnsFixed = false;
    int m_columnCount = 0;
    // The keys of the last row and their list: rows mostly repeat them,
    // and then their names are neither looked up nor checked again.
    std::vector<std::string> m_lastKeys;
    CReportTree::KeySetId m_lastKeySet = 0;
    bool m_hasLastKeys = false;
    std::vector<CReportTree::NameId> m_scratchNames;
    // Likewise the last row's name.
    std::string m_lastRowName;
    CReportTree::NameId m_lastRowId = CReportTree::kRefusedName;
};
