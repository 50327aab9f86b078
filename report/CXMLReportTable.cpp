#include "report/CXMLReportTable.h"

#include "host/AppMgr.h"
#include "report/ReportNodes.h"
#include "util/Utf8.h"

#include <algorithm>

namespace {

/// Sends text, or leaves it in refusal for the caller to send; 2 either
/// way. The reason is the running command's at once (the last one set
/// counts, so a later failure of the same call still names its own).
TAppStatus Refuse(const std::string& text, std::vector<std::string> reason,
                  std::string* refusal)
{
    CAppMgr::SetErrorReason(reason);
    if (refusal != nullptr)
        *refusal = text;
    else
        CAppMgr::SendMsg(MsgError, text);
    return AppStatusFailed;
}

}  // namespace

CReportTree::KeySetId CXMLReportTable::KeysOf(const std::vector<std::string_view>& keys,
                                              std::size_t count, std::size_t& refused)
{
    // Comparing the texts costs less than looking each name up again.
    if (m_hasLastKeys && count == m_lastKeys.size()
        && std::equal(m_lastKeys.begin(), m_lastKeys.end(), keys.begin()))
        return m_lastKeySet;
    m_scratchNames.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const CReportTree::NameId key = m_tree.Intern(keys[i]);
        if (key == CReportTree::kRefusedName) {
            refused = i;
            return CReportTree::kRefusedName;
        }
        m_scratchNames.push_back(key);
    }
    m_lastKeySet = m_tree.KeySet(m_scratchNames);
    m_lastKeys.assign(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(count));
    m_hasLastKeys = true;
    return m_lastKeySet;
}

TAppStatus CXMLReportTable::AddRow(std::string_view rowName,
                                   const std::vector<std::string_view>& keys,
                                   const std::vector<std::string_view>& values,
                                   std::string* refusal)
{
    const int valueCount = static_cast<int>(values.size());
    if (m_columnsFixed && valueCount != m_columnCount)
        return AppStatusFailed;

    for (std::string_view value : values)
        if (HoldsNul(value))
            return Refuse(RefusedValueText(value), {"NULVALUE", std::string(value)}, refusal);

    // Every name is checked before the row is added, so a refused one adds
    // nothing; only then is the refusal said: the message procedure is a
    // script that may change this very table.
    if (m_lastRowId == CReportTree::kRefusedName || rowName != m_lastRowName) {
        const CReportTree::NameId rowId = m_tree.Intern(rowName);
        if (rowId == CReportTree::kRefusedName)
            return Refuse(RefusedNameText(rowName), {"BADNAME", std::string(rowName)}, refusal);
        m_lastRowName.assign(rowName);
        m_lastRowId = rowId;
    }
    const CReportTree::NameId rowId = m_lastRowId;
    const std::size_t pairs = keys.size() < values.size() ? keys.size() : values.size();
    std::size_t refused = 0;
    const CReportTree::KeySetId keySet = KeysOf(keys, pairs, refused);
    if (keySet == CReportTree::kRefusedName)
        return Refuse(RefusedNameText(keys[refused]), {"BADNAME", std::string(keys[refused])},
                      refusal);
    m_tree.AppendRow(m_element, rowId, keySet, values.data());
    if (!m_columnsFixed) {
        m_columnCount = valueCount;
        m_columnsFixed = true;
    }
    return AppStatusOk;
}
