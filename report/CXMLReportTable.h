// One table of a report: its element and the column count its first row fixed.
#pragma once

#include "host/AppStatus.h"

#include <string>
#include <vector>
#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

class CUtf16Buffer;

class CXMLReportTable {
public:
    explicit CXMLReportTable(xercesc::DOMElement* element) : m_element(element) {}
    CXMLReportTable(const CXMLReportTable&) = delete;
    CXMLReportTable& operator=(const CXMLReportTable&) = delete;

    /// Appends a row element named rowName with one element per key holding
    /// the value at the same position. The first row fixes the number of
    /// values; a row with another number adds nothing and gives 2. A name the
    /// DOM refuses gives 2 and one message naming it; nothing is added. The
    /// new row is handed back through added when it is not null. With
    /// refusal not null, the message is put there instead of being sent, for
    /// a caller that has more to do before it may run the message script.
    TAppStatus AddRow(const std::string& rowName, const std::vector<std::string>& keys,
                      const std::vector<std::string>& values,
                      xercesc::DOMElement** added = nullptr, std::string* refusal = nullptr);

    xercesc::DOMElement* GetElement() const { return m_element; }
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
    xercesc::DOMElement* m_element;  // belongs to the document
    bool m_columnsFixed = false;
    int m_columnCount = 0;
};
