/*
 * Builds a report as a tree in memory and puts it into a file on request. CDomReport finds
 * sections and tables by name through maps that point into the tree, while CDomReportTable adds
 * rows below one table element and holds them to one width. A section must exist before its
 * tables, and a table before its rows. Counts gather in the ledger and become rows only while
 * Write runs. An operation that fails partway takes its nodes out of the tree again, and Write
 * does so with the rows it added.
 */
#include "tests/support/reference/DomReference.h"

#include "host/AppMgr.h"
#include "report/CXMLFileTarget.h"
#include "report/ReportNodes.h"
#include "util/Utf8.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/XMLFormatter.hpp>
#include <xercesc/util/XMLUni.hpp>

using namespace xercesc;

namespace domreference {

namespace {

const char kGeneralInfo[] = "GeneralInfo";
const XMLCh kCore[] = {u'C', u'o', u'r', u'e', 0};

// One buffer serves the conversions in this file, so count on a result of From only until the next
// call. Code that needs two converted strings at once must hold one of them elsewhere, as
// AddRootAttribute does.
CUtf16Buffer& TextBuffer()
{
    static CUtf16Buffer buffer;
    return buffer;
}

/// The element named name (UTF-8), or null for a name the DOM refuses.
DOMElement* NewNamedElement(DOMDocument* document, const std::string& name)
{
    // The DOM would see only the text before U+0000; a colon the DOM takes
    // below the document element, but a report refuses it in any name.
    if (HoldsNul(name) || name.find(':') != std::string::npos)
        return nullptr;
    try {
        // createElement throws for a name that breaks the XML rules, such as an empty one or "1a";
        // the caller gets null instead and decides on the message.
        return document->createElement(TextBuffer().From(name));
    } catch (const DOMException&) {
        return nullptr;
    }
}

// For callers with nothing to undo: the message goes out at once. AddDataItems and the table's
// AddRow call NewNamedElement directly, because they must first take back what they have added.
DOMElement* CreateNamedElement(DOMDocument* document, const std::string& name)
{
    DOMElement* element = NewNamedElement(document, name);
    if (element == nullptr)
        SendRefusedName(name);
    return element;
}

// With a refusal string the text goes to the caller and no message is sent; without one it is sent
// here. The failed status is returned in both cases, so a caller can return the result directly.
TAppStatus Refuse(const std::string& text, std::string* refusal)
{
    if (refusal != nullptr)
        *refusal = text;
    else
        CAppMgr::SendMsg(MsgError, text);
    return AppStatusFailed;
}

/// Collects what the serializer reports, so a refused document is no success.
class CWriteErrors : public DOMErrorHandler {
public:
    bool handleError(const DOMError& error) override
    {
        // The first error is kept and later ones are dropped, since they may only follow from it.
        // Warnings do not make the write fail.
        if (error.getSeverity() != DOMError::DOM_SEVERITY_WARNING && m_message.empty())
            m_message = ToUtf8(error.getMessage());
        // False asks the serializer to stop.
        return false;
    }
    const std::string& GetMessage() const { return m_message; }

private:
    std::string m_message;
};

/// The serializer's output into the checked file.
class CFileFormatTarget : public XMLFormatTarget {
public:
    explicit CFileFormatTarget(CXMLFileTarget& target) : m_target(target) {}
    void writeChars(const XMLByte* const toWrite, const XMLSize_t count,
                    XMLFormatter* const) override
    {
        // The interface returns nothing, so a problem with the file cannot be reported from here;
        // Write learns of it from Commit.
        m_target.Write(reinterpret_cast<const char*>(toWrite), count);
    }
    void flush() override { m_target.Flush(); }

private:
    CXMLFileTarget& m_target;
};

// Gives a DOM object back through release(), as Xerces requires in place of delete, on every way
// out of the scope. The object must not be null. Copying is off because two holders would release
// the same object twice.
template <class T> struct CReleased {
    explicit CReleased(T* object) : object(object) {}
    ~CReleased() { object->release(); }
    CReleased(const CReleased&) = delete;
    CReleased& operator=(const CReleased&) = delete;
    T* object;
};

}  // namespace

bool DomAcceptsElementName(const std::u16string& name)
{
    DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(kCore);
    // A throwaway document with the root "r" is needed because only a document can create
    // elements. The name is passed as a C string, so anything after a U+0000 is not judged.
    CReleased<DOMDocument> document(implementation->createDocument(nullptr, u"r", nullptr));
    try {
        document.object->createElement(name.c_str())->release();
        return true;
    } catch (const DOMException&) {
        return false;
    }
}

bool DomAcceptsDocumentName(const std::u16string& name)
{
    // createDocument takes a qualified name, and none has a namespace here. A name such as "a:b"
    // is therefore refused, although createElement would take it.
    DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(kCore);
    try {
        implementation->createDocument(nullptr, name.c_str(), nullptr)->release();
        return true;
    } catch (const DOMException&) {
        return false;
    }
}

// Checks the width, then the values, then the names, and leaves the tree and the column count as
// they were on failure. A wrong width is the one failure that leaves refusal unset and sends
// nothing; CDomReport::AddRow relies on that to tell it apart.
TAppStatus CDomReportTable::AddRow(const std::string& rowName,
                                   const std::vector<std::string>& keys,
                                   const std::vector<std::string>& values, DOMElement** added,
                                   std::string* refusal)
{
    const int valueCount = static_cast<int>(values.size());
    // The number of values counts, not the number of keys. After a first row with 3 values, a row
    // with 2 fails here.
    if (m_columnsFixed && valueCount != m_columnCount)
        return AppStatusFailed;
    for (const std::string& value : values)
        if (HoldsNul(value))
            return Refuse(RefusedValueText(value), refusal);

    DOMDocument* document = m_element->getOwnerDocument();
    DOMElement* row = NewNamedElement(document, rowName);
    if (row == nullptr)
        return Refuse(RefusedNameText(rowName), refusal);
    m_element->appendChild(row);
    // Surplus keys or values are left out: 3 keys with 2 values give two items, and the width is
    // then 2.
    const std::size_t pairs = keys.size() < values.size() ? keys.size() : values.size();
    for (std::size_t i = 0; i < pairs; ++i) {
        DOMElement* item = NewNamedElement(document, keys[i]);
        if (item == nullptr) {
            // Xerces refuses to release a node that still has a parent, so the row is detached
            // first. Its release also frees the items already placed in it.
            m_element->removeChild(row);
            row->release();
            return Refuse(RefusedNameText(keys[i]), refusal);
        }
        row->appendChild(item);
        item->appendChild(document->createTextNode(TextBuffer().From(values[i])));
    }
    // Reached only by a row that went in, so a refused first row does not fix the width.
    if (!m_columnsFixed) {
        m_columnCount = valueCount;
        m_columnsFixed = true;
    }
    if (added != nullptr)
        *added = row;
    return AppStatusOk;
}

std::unique_ptr<CDomReport> CDomReport::Create(const std::string& name)
{
    // Checked before the conversion, because the DOM would stop reading at the U+0000 and accept
    // the shortened name. A colon needs no check of its own here, as createDocument refuses it
    // without a namespace.
    if (HoldsNul(name)) {
        SendRefusedName(name);
        return nullptr;
    }
    DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(kCore);
    DOMDocument* document = nullptr;
    try {
        document = implementation->createDocument(nullptr, TextBuffer().From(name), nullptr);
    } catch (const DOMException&) {
        SendRefusedName(name);
        return nullptr;
    }
    return std::unique_ptr<CDomReport>(new CDomReport(name, document));
}

CDomReport::CDomReport(std::string name, DOMDocument* document)
    : m_ledger(name), m_document(document), m_rootElement(document->getDocumentElement())
{
}

// Frees the whole tree. Element pointers taken from the report, and the document from GetDocument,
// must not be used after this.
CDomReport::~CDomReport() { m_document->release(); }

CDomReportTable* CDomReport::FindTable(const std::string& table) const
{
    auto found = m_tables.find(table);
    return found == m_tables.end() ? nullptr : found->second;
}

DOMElement* CDomReport::FindSection(const std::string& section) const
{
    auto found = m_sections.find(section);
    return found == m_sections.end() ? nullptr : found->second;
}

TAppStatus CDomReport::AddSection(const std::string& section)
{
    DOMElement* element = CreateNamedElement(m_document, section);
    if (element == nullptr)
        return AppStatusFailed;
    m_rootElement->appendChild(element);
    // A repeated name adds a second element and points the map at it; the earlier one stays in the
    // document but can no longer be found by name.
    m_sections[section] = element;
    return AppStatusOk;
}

TAppStatus CDomReport::AddTable(const std::string& section, const std::string& table)
{
    DOMElement* parent = FindSection(section);
    if (parent == nullptr) {
        m_ledger.SendMissing("section", section);
        return AppStatusFailed;
    }
    DOMElement* element = CreateNamedElement(m_document, table);
    if (element == nullptr)
        return AppStatusFailed;
    parent->appendChild(element);
    m_ownedTables.push_back(std::make_unique<CDomReportTable>(element));
    // Tables are looked up by name alone, across all sections, and the latest of that name wins.
    // An earlier one stays alive in m_ownedTables, so m_tallyTable may still point to it.
    m_tables[table] = m_ownedTables.back().get();
    return AppStatusOk;
}

TAppStatus CDomReport::AddDataItems(const std::string& section,
                                    const std::vector<std::string>& keys,
                                    const std::vector<std::string>& values)
{
    DOMElement* parent = FindSection(section);
    if (parent == nullptr) {
        m_ledger.SendMissing("section", section);
        return AppStatusFailed;
    }
    for (const std::string& value : values)
        if (!IsStorableValue(value))
            return AppStatusFailed;
    // Marks where this call's items begin. It is null for an empty section, and the loop below
    // then removes children until none is left. If the third key is refused, the two items before
    // it go and older content stays.
    DOMNode* before = parent->getLastChild();
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        DOMElement* item = NewNamedElement(m_document, keys[i]);
        if (item == nullptr) {
            while (parent->getLastChild() != before)
                parent->removeChild(parent->getLastChild())->release();
            SendRefusedName(keys[i]);
            return AppStatusFailed;
        }
        parent->appendChild(item);
        item->appendChild(m_document->createTextNode(TextBuffer().From(values[i])));
    }
    return AppStatusOk;
}

TAppStatus CDomReport::AddRow(const std::string& table, const std::string& rowName,
                              const std::vector<std::string>& keys,
                              const std::vector<std::string>& values)
{
    CDomReportTable* target = FindTable(table);
    if (target == nullptr) {
        m_ledger.SendMissing("table", table);
        return AppStatusFailed;
    }
    // Passing a string keeps the table from sending the message itself, so one message goes out
    // below for either kind of failure.
    std::string refusal;
    if (target->AddRow(rowName, keys, values, nullptr, &refusal) == AppStatusOk)
        return AppStatusOk;
    if (refusal.empty())
        refusal = m_ledger.RowWidthText(rowName, values.size(), table, target->GetColumnCount());
    CAppMgr::SendMsg(MsgError, refusal);
    return AppStatusFailed;
}

TAppStatus CDomReport::AddRootAttribute(const std::string& name, const std::string& value)
{
    if (HoldsNul(name) || name.find(':') != std::string::npos) {
        SendRefusedName(name);
        return AppStatusFailed;
    }
    if (!IsStorableValue(value))
        return AppStatusFailed;
    // The name gets a string of its own because the value takes the shared buffer in the same
    // call.
    const std::u16string attributeName = ToUtf16(name);
    try {
        m_rootElement->setAttribute(attributeName.c_str(), TextBuffer().From(value));
    } catch (const DOMException&) {
        SendRefusedName(name);
        return AppStatusFailed;
    }
    return AppStatusOk;
}

void CDomReport::SetTallyTable(const std::string& table)
{
    // The first table found stays the tally table, and later calls with other names do not change
    // it. If the name is unknown, the ledger is told, and a later call can still set the table.
    if (m_tallyTable == nullptr)
        m_tallyTable = FindTable(table);
    if (m_tallyTable == nullptr)
        m_ledger.AskedForTallyTable(table);
}

TAppStatus CDomReport::Increment(const std::string& entity, const std::string& resource,
                                 int count)
{
    return m_ledger.Increment(entity, resource, count);
}

void CDomReport::AppendRow(CDomReportTable* table, const std::string& rowName,
                           const std::vector<std::string>& keys,
                           const std::vector<std::string>& values, std::vector<AddedRow>& added,
                           std::vector<std::string>& refusals)
{
    // The state must be read before AddRow, which may fix the column count; TakeBack needs the
    // earlier one. A row of the wrong width leaves refusal empty and adds neither an entry nor a
    // text.
    AddedRow entry{table, table->GetState(), nullptr};
    std::string refusal;
    if (table->AddRow(rowName, keys, values, &entry.row, &refusal) == AppStatusOk)
        added.push_back(entry);
    else if (!refusal.empty())
        refusals.push_back(refusal);
}

void CDomReport::AppendResourceRows(std::vector<AddedRow>& added,
                                    std::vector<std::string>& refusals)
{
    for (const ReportLedger::TallyRow& row : m_ledger.TallyRows())
        AppendRow(m_tallyTable, row.name, ReportLedger::TallyKeys(), row.values, added, refusals);
}

void CDomReport::TakeBack(std::vector<AddedRow>& added)
{
    // Goes backwards so that each table ends in its oldest state. Two rows in a new table saved
    // "not fixed, 0" and then "fixed, 2"; undone in reverse, the table is open to any width again.
    for (auto entry = added.rbegin(); entry != added.rend(); ++entry) {
        entry->table->GetElement()->removeChild(entry->row);
        entry->row->release();
        entry->table->RestoreState(entry->before);
    }
    added.clear();
}

// Opens the file first, so a path that cannot be opened leaves the report untouched. The closing
// rows are then added, the tree is serialized, and the file is committed or abandoned. After
// success the added rows stay in the document.
TAppStatus CDomReport::Write(const std::string& path)
{
    CXMLFileTarget target(path);
    if (!target.Open()) {
        CAppMgr::SendMsg(MsgError, target.GetError());
        return AppStatusFailed;
    }
    const bool stamped = FindTable(kGeneralInfo) != nullptr;
    std::string timeStamp;
    if (stamped) {
        CTclEvalObj command("XMLApp::GetCurrentTimeStamp", nullptr);
        command.Evaluate(false);
        timeStamp = command.GetResult().GetStringValue();
    }
    std::vector<AddedRow> added;
    std::vector<std::string> refusals;
    if (m_ledger.IsTallied() && m_tallyTable != nullptr)
        AppendResourceRows(added, refusals);
    if (stamped)
        AppendRow(FindTable(kGeneralInfo), "ElapsedTime", {"TIME"}, {timeStamp}, added, refusals);

    std::string failure;
    auto fail = [&path, &failure](const std::string& reason) {
        // An empty reason leaves out the colon, so the text ends after the quoted path.
        failure = "unable to write report \"" + path + "\"" + (reason.empty() ? "" : ": " + reason);
    };
    try {
        DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(kCore);
        CReleased<DOMLSSerializer> serializer(implementation->createLSSerializer());
        CReleased<DOMLSOutput> output(implementation->createLSOutput());
        CWriteErrors errors;
        CFileFormatTarget formatTarget(target);
        DOMConfiguration* config = serializer.object->getDomConfig();
        config->setParameter(XMLUni::fgDOMErrorHandler, &errors);
        // Asked first because setParameter throws for a setting the serializer does not support.
        if (config->canSetParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true))
            config->setParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true);
        output.object->setByteStream(&formatTarget);
        const bool written = serializer.object->write(m_document, output.object);
        // Either sign is enough: the serializer may report an error, or just return false and
        // leave the reason empty.
        if (!errors.GetMessage().empty() || !written)
            fail(errors.GetMessage());
    } catch (const XMLException& e) {
        fail(ToUtf8(e.getMessage()));
    } catch (const DOMException& e) {
        fail(ToUtf8(e.getMessage()));
    }
    // A file is committed only after a clean serialization; a failed commit then takes the same
    // way back as a failed write.
    if (failure.empty() && !target.Commit())
        failure = target.GetError();
    if (!failure.empty()) {
        target.Abandon();
        // The rows leave the tree again, so another Write does not find them there twice.
        TakeBack(added);
    }
    // A refused closing row is reported but does not fail the write. These messages come before
    // that of a failed write.
    for (const std::string& refusal : refusals)
        CAppMgr::SendMsg(MsgError, refusal);
    if (!failure.empty()) {
        CAppMgr::SendMsg(MsgError, failure);
        return AppStatusFailed;
    }
    if (m_ledger.IsTallied() && m_tallyTable == nullptr)
        m_ledger.SendUnwrittenTallies();
    return AppStatusOk;
}

}  // namespace domreference
