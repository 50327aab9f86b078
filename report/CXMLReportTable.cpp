#include "report/CXMLReportTable.h"

#include "host/AppMgr.h"
#include "report/ReportNodes.h"
#include "util/Utf8.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMText.hpp>

using namespace xercesc;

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
                                   const std::vector<std::string>& values, DOMElement** added,
                                   std::string* refusal)
{
    const int valueCount = static_cast<int>(values.size());
    if (m_columnsFixed && valueCount != m_columnCount)
        return AppStatusFailed;

    for (const std::string& value : values)
        if (HoldsNul(value))
            return Refuse(RefusedValueText(value), refusal);

    // The row joins the table through the DOM's checked path while it has no
    // children (the DOM then walks no ancestors); its keys and texts are new
    // nodes appended the fast way. A refused key takes the row out again, so
    // the table ends as it was, and only then is the refusal said: the
    // message procedure is a script that may change this very table.
    DOMDocument* document = m_element->getOwnerDocument();
    CUtf16Buffer& text = ReportTextBuffer();
    DOMElement* row = NewNamedElement(document, rowName, text);
    if (row == nullptr)
        return Refuse(RefusedNameText(rowName), refusal);
    m_element->appendChild(row);
    const std::size_t pairs = keys.size() < values.size() ? keys.size() : values.size();
    for (std::size_t i = 0; i < pairs; ++i) {
        DOMElement* item = NewNamedElement(document, keys[i], text);
        if (item == nullptr) {
            m_element->removeChild(row);
            row->release();
            return Refuse(RefusedNameText(keys[i]), refusal);
        }
        AppendNewChild(row, item);
        AppendNewChild(item, document->createTextNode(text.From(values[i])));
    }
    if (!m_columnsFixed) {
        m_columnCount = valueCount;
        m_columnsFixed = true;
    }
    if (added != nullptr)
        *added = row;
    return AppStatusOk;
}
