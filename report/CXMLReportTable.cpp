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

    // The row is built apart and attached whole: a refused key leaves the
    // table as it was, and each append below walks no ancestors.
    DOMDocument* document = m_element->getOwnerDocument();
    CUtf16Buffer& text = ReportTextBuffer();
    DOMElement* row = CreateNamedElement(document, rowName, text);
    if (row == nullptr)
        return AppStatusFailed;
    const std::size_t pairs = keys.size() < values.size() ? keys.size() : values.size();
    for (std::size_t i = 0; i < pairs; ++i) {
        DOMElement* item = CreateNamedElement(document, keys[i], text);
        if (item == nullptr) {
            row->release();
            return AppStatusFailed;
        }
        item->appendChild(document->createTextNode(text.From(values[i])));
        row->appendChild(item);
    }
    m_element->appendChild(row);
    if (!m_columnsFixed) {
        m_columnCount = valueCount;
        m_columnsFixed = true;
    }
    if (added != nullptr)
        *added = row;
    return AppStatusOk;
}
