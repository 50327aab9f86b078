#include "report/CXMLReportTable.h"

#include "host/AppMgr.h"
#include "report/ReportNodes.h"
#include "util/Utf8.h"

namespace {

/// Sends text, or leaves it in refusal for the caller to send; 2 either way.
TAppStatus Refuse(const std::string& text, std::string* refusal)
{
    if (refusal != nullptr)
        *refusal = text;
    else
        CAppMgr::SendMsg(MsgError, text);
    return AppStatusFailed;
}

}  // namespace

TAppStatus CXMLReportTable::AddRow(const std::string& rowName,
                                   const std::vector<std::string>& keys,
                                   const std::vector<std::string>& values, std::string* refusal)
{
    const int valueCount = static_cast<int>(values.size());
    if (m_columnsFixed && valueCount != m_columnCount)
        return AppStatusFailed;

    for (const std::string& value : values)
        if (HoldsNul(value))
            return Refuse(RefusedValueText(value), refusal);

    // A refused key takes the row out again, so the table ends as it was,
    // and only then is the refusal said: the message procedure is a script
    // that may change this very table.
    const CReportTree::NameId rowId = m_tree.Intern(rowName);
    if (rowId == CReportTree::kRefusedName)
        return Refuse(RefusedNameText(rowName), refusal);
    const CReportTree::Mark before = m_tree.MarkAt(m_element);
    const CReportTree::NodeId row = m_tree.AppendElement(m_element, rowId);
    const std::size_t pairs = keys.size() < values.size() ? keys.size() : values.size();
    for (std::size_t i = 0; i < pairs; ++i) {
        const CReportTree::NameId key = m_tree.Intern(keys[i]);
        if (key == CReportTree::kRefusedName) {
            m_tree.TakeBack(before);
            return Refuse(RefusedNameText(keys[i]), refusal);
        }
        m_tree.AppendTextElement(row, key, values[i]);
    }
    if (!m_columnsFixed) {
        m_columnCount = valueCount;
        m_columnsFixed = true;
    }
    return AppStatusOk;
}
