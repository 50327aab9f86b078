// The DOM reading of a signature file, copied into elements.
#include "tests/support/reference/SignatureDomReference.h"

#include "signature/CXMLMFFunctionObject.h"
#include "signature/CXMLMFMessages.h"
#include "signature/CXMLMFSignatureReader.h"
#include "util/Utf8.h"

#include <algorithm>

#include <xercesc/dom/DOM.hpp>

namespace sigref {

namespace {

using namespace xercesc;

// Pre-order, without recursion: the next element after node below root.
const DOMNode* NextElement(const DOMNode* node, const DOMNode* root)
{
    // Children come before siblings: for a root with b and d, where b holds c, the order is b, c,
    // d. Text and comments between elements are passed over.
    for (const DOMNode* child = node->getFirstChild(); child != nullptr;
         child = child->getNextSibling())
        if (child->getNodeType() == DOMNode::ELEMENT_NODE)
            return child;
    // With no element inside, climbs until a later sibling element turns up. The climb ends at
    // root before its siblings are looked at, so the walk stays inside root's tree and finally
    // gives null.
    for (; node != nullptr && node != root; node = node->getParentNode())
        for (const DOMNode* next = node->getNextSibling(); next != nullptr;
             next = next->getNextSibling())
            if (next->getNodeType() == DOMNode::ELEMENT_NODE)
                return next;
    return nullptr;
}

// The depth of node below root.
std::size_t DepthOf(const DOMNode* node, const DOMNode* root)
{
    // Root itself has depth 0 and its children 1. The node must be root or lie below it, or the
    // climb would run past the top of the tree.
    std::size_t depth = 0;
    for (; node != root; node = node->getParentNode())
        ++depth;
    return depth;
}

}  // namespace

CDomSignatureReader::CDomSignatureReader(const char* fileName)
    : m_base(std::make_unique<CXMLBase>(fileName))
{
    // After a failed load the document and the positions stay empty; GetBase still tells the
    // outcome and the reports.
    if (m_base->GetLoadOutcome() != CXMLBase::TLoadOutcome::Loaded)
        return;
    const DOMElement* root = m_base->GetDocument()->getDocumentElement();
    std::vector<const DOMNode*> elements;
    std::size_t open = 0;  // elements open in m_document
    for (const DOMNode* node = root; node != nullptr; node = NextElement(node, root)) {
        // Close what the node is not inside of.
        const std::size_t depth = node == root ? 0 : DepthOf(node, root);
        // An element at depth n has n ancestors, so exactly n elements may be open before it. With
        // root, b and c open and a next element at depth 1, two are closed and it lands below
        // root.
        for (; open > depth; --open)
            m_document.Close();
        CXMLMFElement::Attributes attributes;
        const DOMNamedNodeMap* map = node->getAttributes();
        // A DOM attribute map promises no particular order, so the order here may differ from the
        // file's; FirstDifference sorts before it compares.
        for (XMLSize_t i = 0; map != nullptr && i < map->getLength(); ++i)
            attributes.emplace_back(ToUtf8(map->item(i)->getNodeName()),
                                    ToUtf8(map->item(i)->getNodeValue()));
        CXMLMFDocument::TextPairs pairs;
        for (const auto& attribute : attributes)
            pairs.emplace_back(attribute.first, attribute.second);
        // The mark is an empty one, since the places come from LocateElements after the loop.
        m_document.Open(ToUtf8(node->getNodeName()), pairs, CXMLSourceText::CMarkEnd());
        ++open;
        elements.push_back(node);
    }
    // The nodes were listed in the order they were opened, so position i belongs to element i of
    // m_document.
    m_positions = m_base->LocateElements(elements);
}

namespace {

std::string Place(const CXMLTextPosition& place)
{
    return std::to_string(place.line) + ":" + std::to_string(place.column);
}

// Recognizes the refusal by its wording, so a change to that message must be made here too.
bool RefusedForMemory(const std::vector<CXMLErrorHandler::CReport>& reports)
{
    for (const CXMLErrorHandler::CReport& report : reports)
        if (report.message.find("in memory, the limit for a file") != std::string::npos)
            return true;
    return false;
}

}  // namespace

// Each check builds on those before it: sizes are compared before entries are indexed, and
// elements only after both loads succeeded. In a returned text with two sides, the DOM's stands
// before the slash and the stream's after it.
std::string FirstDifference(const std::string& path)
{
    CXMLMFSignatureReader stream(path.c_str());
    stream.Read();
    const CDomSignatureReader dom(path.c_str());
    const CXMLBase& base = dom.GetBase();
    // One reader hitting the limit is enough to end the comparison, and the result is the same
    // empty string as for agreement.
    if (RefusedForMemory(base.GetParserReports()) || RefusedForMemory(stream.GetParserReports()))
        return std::string();

    // The outcomes are two separate enum types compared by number, so their values must keep the
    // same order in both classes.
    if (static_cast<int>(base.GetLoadOutcome()) != static_cast<int>(stream.GetLoadOutcome()))
        return "outcome " + std::to_string(static_cast<int>(base.GetLoadOutcome())) + " / "
               + std::to_string(static_cast<int>(stream.GetLoadOutcome()));
    const auto& domReports = base.GetParserReports();
    const auto& streamReports = stream.GetParserReports();
    if (domReports.size() != streamReports.size())
        return "parser reports " + std::to_string(domReports.size()) + " / "
               + std::to_string(streamReports.size());
    for (std::size_t i = 0; i < domReports.size(); ++i)
        if (domReports[i].message != streamReports[i].message
            || domReports[i].position != streamReports[i].position)
            return "parser report " + std::to_string(i) + ": " + Place(domReports[i].position) + " "
                   + domReports[i].message + " / " + Place(streamReports[i].position) + " "
                   + streamReports[i].message;
    if (base.GetErrorText() != stream.GetLoadMessages().Joined())
        return "failure " + base.GetErrorText() + " / " + stream.GetLoadMessages().Joined();
    // Both failed alike, with the same reports and texts, so there are no elements left to
    // compare.
    if (stream.GetLoadOutcome() != CXMLStreamReader::TLoadOutcome::Loaded)
        return std::string();

    const CXMLMFDocument& a = dom.GetDocument();
    const CXMLMFDocument& b = stream.GetDocument();
    // Equal counts let one index serve both documents in the loop below.
    if (a.GetCount() != b.GetCount())
        return "elements " + std::to_string(a.GetCount()) + " / " + std::to_string(b.GetCount());
    std::vector<const CXMLMFElement*> elements;
    for (std::size_t i = 0; i < b.GetCount(); ++i)
        elements.push_back(&b.GetElement(i));
    const std::vector<CXMLTextPosition> places = stream.LocateElements(elements);
    // The two documents hold separate elements, so parents are compared by index and not by
    // address; -1 stands for no parent.
    const auto parentOf = [](const CXMLMFElement& element) {
        return element.GetParent() != nullptr ? static_cast<long>(element.GetParent()->GetIndex())
                                               : -1L;
    };
    for (std::size_t i = 0; i < a.GetCount(); ++i) {
        const CXMLMFElement& x = a.GetElement(i);
        const CXMLMFElement& y = b.GetElement(i);
        // Sorted copies make the order of attributes irrelevant, while a differing name or value
        // still shows.
        CXMLMFElement::Attributes xa = x.GetAttributes(), ya = y.GetAttributes();
        std::sort(xa.begin(), xa.end());
        std::sort(ya.begin(), ya.end());
        const std::string at = "element " + std::to_string(i) + ": ";
        if (x.GetTag() != y.GetTag())
            return at + "tag " + std::string(x.GetTag()) + " / " + std::string(y.GetTag());
        if (xa != ya)
            return at + "attributes";
        if (parentOf(x) != parentOf(y))
            return at + "parent";
        if (dom.GetPositions()[i] != places[i])
            return at + "place " + Place(dom.GetPositions()[i]) + " / " + Place(places[i]);
    }

    // The same elements give the same function and messages, either way.
    for (const CXMLMFMessages::TMode mode :
         {CXMLMFMessages::TMode::FirstProblem, CXMLMFMessages::TMode::WholeFile}) {
        // New objects for each mode, so nothing read or reported in the first pass carries over
        // into the second.
        CXMLMFFunctionObject fromDom, fromStream;
        CXMLMFMessages domMessages(mode), streamMessages(mode);
        const bool domRead = fromDom.Parse(a.GetRoot(), domMessages);
        const bool streamRead = fromStream.Parse(b.GetRoot(), streamMessages);
        const std::string in = mode == CXMLMFMessages::TMode::WholeFile ? "whole: " : "first: ";
        if (domRead != streamRead)
            return in + "read";
        if (domMessages.size() != streamMessages.size())
            return in + "messages " + std::to_string(domMessages.size()) + " / "
                   + std::to_string(streamMessages.size());
        for (std::size_t i = 0; i < domMessages.size(); ++i) {
            const CXMLMFMessages::CEntry& x = domMessages.GetEntries()[i];
            const CXMLMFMessages::CEntry& y = streamMessages.GetEntries()[i];
            // As with parents, the subject is compared by its index, and a message about no
            // element gives -1. Equal texts about different elements therefore still count as a
            // difference.
            const long xs = x.subject != nullptr ? static_cast<long>(x.subject->GetIndex()) : -1L;
            const long ys = y.subject != nullptr ? static_cast<long>(y.subject->GetIndex()) : -1L;
            if (x.text != y.text || xs != ys)
                return in + "message " + std::to_string(i) + ": " + x.text + " / " + y.text;
        }
        // Only the number of instances is compared, not their content.
        if (fromDom.GetInstances().size() != fromStream.GetInstances().size())
            return in + "instances";
    }
    return std::string();
}

}  // namespace sigref
