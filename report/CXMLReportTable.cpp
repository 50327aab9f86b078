#include "report/CXMLReportTable.h"

#include "report/XMLNames.h"
#include "util/Utf8.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMText.hpp>

using namespace xercesc;

TAppStatus CXMLReportTable::AddRow(const std::string& rowName,
                                   const std::vector<std::string>& keys,
                                   const std::vector<std::string>& values, DOMElement** added)
{
    const int valueCount = static_cast<int>(values.size());
    if (m_columnsFixed && valueCount != m_columnCount)
        return AppStatusFailed;

    for (const std::string& value : values)
        if (!IsStorableValue(value))
            return AppStatusFailed;

    // The row joins the table through the DOM's checked path while it has no
    // children (the DOM then walks no ancestors); its keys and texts are new
    // nodes appended the fast way. A refused key takes the row out again, so
    // the table ends as it was.
    DOMDocument* document = m_element->getOwnerDocument();
    CUtf16Buffer& text = ReportTextBuffer();
    DOMElement* row = CreateNamedElement(document, rowName, text);
    if (row == nullptr)
        return AppStatusFailed;
    m_element->appendChild(row);
    const std::size_t pairs = keys.size() < values.size() ? keys.size() : values.size();
    for (std::size_t i = 0; i < pairs; ++i) {
        DOMElement* item = CreateNamedElement(document, keys[i], text);
        if (item == nullptr) {
            m_element->removeChild(row);
            row->release();
            return AppStatusFailed;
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
