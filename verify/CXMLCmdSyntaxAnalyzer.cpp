// The rules of command-parameter files, element by element in document order.
//
// The walk reads the DOM's UTF-16 texts where they are: tags, attribute names
// and values are compared as they stand, by the UTF-16 forms of the element
// types, the boolean words, the choice filters and the string functions, and
// a text is converted to UTF-8 only when a finding quotes it.
#include "verify/CXMLCmdSyntaxAnalyzer.h"

#include "util/StringUtils.h"
#include "util/Utf8.h"
#include "verify/CChoiceNodeFilters.h"
#include "verify/CmdAttributeNames.h"
#include "xml/CXMLBoolType.h"
#include "xml/CXMLElementType.h"
#include "xml/CXMLFloatType.h"

#include <xercesc/dom/DOM.hpp>

#include <array>
#include <cassert>
#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_set>

using namespace xercesc;

namespace {

const char kBoolValues[] =
    "must have one of the following values: \"yes\" or \"no\", \"true\" or \"false\", "
    "\"1\" or \"0\"";

std::u16string_view View(const XMLCh* text)
{
    return text != nullptr ? std::u16string_view(text) : std::u16string_view();
}

bool IsNamed(const XMLCh* attributeName, const XMLCh* name)
{
    return CompareStrings(attributeName, name) == 0;
}

/// The attribute's value. An attribute holds one text node, whose value is
/// read directly; any other shape is left to the DOM to join.
const XMLCh* ValueOf(const DOMNode* attribute)
{
    const DOMNode* first = attribute->getFirstChild();
    if (first != nullptr && first->getNextSibling() == nullptr
        && first->getNodeType() == DOMNode::TEXT_NODE)
        return first->getNodeValue();
    return attribute->getNodeValue();
}

std::string Utf8Of(const XMLCh* text)
{
    return ToUtf8(text);
}

std::string TagOf(const DOMNode* element)
{
    return ToUtf8(element->getNodeName());
}

std::string LoweredUtf8(const XMLCh* text)
{
    return ToLowerCopy(ToUtf8(text));
}

// String values are told apart ignoring ASCII letter case, as their lowered
// UTF-8 forms were.
struct LoweredHash {
    std::size_t operator()(std::u16string_view text) const { return HashIgnoringCase(text); }
};

struct LoweredEqual {
    bool operator()(std::u16string_view a, std::u16string_view b) const
    {
        return CompareStrings(a, b, true) == 0;
    }
};

/// The texts seen so far in one comparison. Most sets are tiny (the
/// children of one alternative), and those stay in a small array; a root's
/// children fill a hash set.
template <class Hash, class Equal>
class CSeenTexts {
public:
    /// Texts held in the array before the hash set takes over; the set
    /// starts with room for kGrowth times as many.
    static constexpr std::size_t kSmallCapacity = 16;
    static constexpr std::size_t kGrowth = 4;

    /// True when an equal text was added before; the text is added otherwise.
    bool Add(std::u16string_view text)
    {
        if (!m_large) {
            for (std::size_t i = 0; i < m_count; ++i)
                if (Equal()(m_small[i], text))
                    return true;
            if (m_count < m_small.size()) {
                m_small[m_count++] = text;
                return false;
            }
            m_large = true;
            m_set.reserve(kGrowth * m_small.size());
            m_set.insert(m_small.begin(), m_small.end());
        }
        return !m_set.insert(text).second;
    }

private:
    std::array<std::u16string_view, kSmallCapacity> m_small;
    std::size_t m_count = 0;
    bool m_large = false;
    std::unordered_set<std::u16string_view, Hash, Equal> m_set;
};

}  // namespace

struct CXMLCmdSyntaxAnalyzer::Facts {
    DOMNode* node = nullptr;
    int type = CXMLElementType::None;
    bool hasAttributes = false;
    const DOMNode* name = nullptr;
    const DOMNode* key = nullptr;
    const DOMNode* description = nullptr;
    const DOMNode* value = nullptr;
    const DOMNode* range = nullptr;
    /// Whether the range parsed, once the choice above has parsed it; -1
    /// before.
    int rangeParsed = -1;

    explicit Facts(DOMNode* element)
        : node(element), type(CXMLElementType::FromTag(element->getNodeName()).GetType())
    {
        hasAttributes = element->hasAttributes();
        if (!hasAttributes)
            return;
        DOMNamedNodeMap* attributes = element->getAttributes();
        const XMLSize_t count = attributes->getLength();
        for (XMLSize_t i = 0; i < count; ++i) {
            const DOMNode* attribute = attributes->item(i);
            const XMLCh* attributeName = attribute->getNodeName();
            // Each name the rules read has its own first letter.
            switch (attributeName[0]) {
            case u'n':
                if (IsNamed(attributeName, kNameAttribute))
                    name = attribute;
                break;
            case u'k':
                if (IsNamed(attributeName, kKeyAttribute))
                    key = attribute;
                break;
            case u'd':
                if (IsNamed(attributeName, kDescriptionAttribute))
                    description = attribute;
                break;
            case u'v':
                if (IsNamed(attributeName, kValueAttribute))
                    value = attribute;
                break;
            case u'r':
                if (IsNamed(attributeName, kRangeAttribute))
                    range = attribute;
                break;
            default:
                break;
            }
        }
    }
};

// Walks the loaded tree recursively and collects each broken rule as a message, along with the
// element it concerns. ProcessDocument starts Visit at the document element; Visit calls Apply,
// which runs the element's own rules and then those on its children, and only afterwards descends.
// The rules report through CSink, which fills m_messages and m_subjects side by side. ProcessNode
// applies the same rules to a single node without descending.
CXMLCmdSyntaxAnalyzer::CXMLCmdSyntaxAnalyzer(const char* fileName) : CXMLCmdBase(fileName) {}

template <class... Texts>
void CXMLCmdSyntaxAnalyzer::Report(const DOMNode* subject, const Texts&... texts)
{
    const std::size_t next = m_messages.size();
    // Runs past the end are left from findings someone cleared.
    while (!m_subjects.empty() && m_subjects.back().first >= next)
        m_subjects.pop_back();
    if (m_subjects.empty() || m_subjects.back().element != subject)
        m_subjects.push_back({next, subject});
    m_messages.Add(texts...);
}

CXMLCmdSyntaxAnalyzer::~CXMLCmdSyntaxAnalyzer() = default;

void CXMLCmdSyntaxAnalyzer::ProcessDocument()
{
    if (SawParseErrors() || GetDocument() == nullptr)
        return;
    DOMElement* root = GetDocument()->getDocumentElement();
    if (root == nullptr)
        return;
    Facts facts(root);
    // The document element's parent is the document: never a choice.
    Visit(facts, false);
}

void CXMLCmdSyntaxAnalyzer::Visit(Facts& element, bool childOfChoice)
{
    // The element children in document order, as the base walk's element
    // filter gives them: the tree holds no entity references (CXMLBase turns
    // them off), so no element hides below a node of another kind.
    std::vector<Facts> alternatives;
    if (!Apply(element, childOfChoice, alternatives))
        return;
    if (element.type == CXMLElementType::Choice) {
        // The choice gathered its children already.
        for (Facts& alternative : alternatives)
            Visit(alternative, true);
        return;
    }
    for (DOMNode* child = element.node->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
        if (child->getNodeType() != DOMNode::ELEMENT_NODE)
            continue;
        Facts facts(child);
        Visit(facts, false);
    }
}

int CXMLCmdSyntaxAnalyzer::ProcessNode(DOMNode* node)
{
    Facts facts(node);
    std::vector<Facts> alternatives;
    const bool childOfChoice = IsParentOfType(node, CXMLElementType(CXMLElementType::Choice));
    return Apply(facts, childOfChoice, alternatives) ? 1 : kSkipNode;
}

bool CXMLCmdSyntaxAnalyzer::Apply(Facts& element, bool childOfChoice,
                                  std::vector<Facts>& alternatives)
{
    if (!element.hasAttributes) {
        Report(element.node, "The ", CXMLElementType(element.type).GetName(),
               " declaration is malformed and has no attributes.");
        return false;
    }
    switch (element.type) {
    case CXMLElementType::Root:
        CheckRoot(element);
        break;
    case CXMLElementType::Choice:
        CheckChoice(element, childOfChoice, alternatives);
        break;
    case CXMLElementType::Integer:
        CheckInteger(element, childOfChoice);
        break;
    case CXMLElementType::Double:
        CheckDouble(element, childOfChoice);
        break;
    case CXMLElementType::String:
    case CXMLElementType::Bool:
        // The same shape as a string: an alternative is told apart by its
        // value, a parameter elsewhere needs no value, and one it carries is
        // not read.
        CheckString(element, childOfChoice);
        break;
    default:
        // Quantizers, arrays and unknown tags: only the attribute rule, but
        // the elements inside them are checked like any others.
        break;
    }
    return true;
}

void CXMLCmdSyntaxAnalyzer::CheckRoot(const Facts& element)
{
    CheckName(element);
    CheckDescription(element);
    bool hasElementChild = false;
    for (DOMNode* child = element.node->getFirstChild(); child != nullptr && !hasElementChild;
         child = child->getNextSibling())
        hasElementChild = child->getNodeType() == DOMNode::ELEMENT_NODE;
    CheckChildren(element, hasElementChild);
    CheckUniqueKeys(element.node);
}

void CXMLCmdSyntaxAnalyzer::CheckChoice(const Facts& element, bool childOfChoice,
                                        std::vector<Facts>& alternatives)
{
    CheckName(element);
    CheckKey(element, childOfChoice);
    CheckDescription(element);

    for (DOMNode* child = element.node->getFirstChild(); child != nullptr;
         child = child->getNextSibling())
        if (child->getNodeType() == DOMNode::ELEMENT_NODE)
            alternatives.emplace_back(child);
    CheckChildren(element, !alternatives.empty());

    // The messages do not name the child: the alternatives carry no name.
    for (const Facts& child : alternatives) {
        if (child.key != nullptr)
            Report(child.node, "A child of a choice node cannot have a \"key\" attribute.");
        if (child.name != nullptr)
            Report(child.node, "A child of a choice node cannot have a \"name\" attribute.");
    }
    CheckRangeOverlap(alternatives);
    CheckUniqueBools(alternatives);
    CheckUniqueStrings(alternatives);
    // Each alternative holds the parameters it selects: their keys must differ.
    for (const Facts& child : alternatives)
        CheckUniqueKeys(child.node);
}

void CXMLCmdSyntaxAnalyzer::CheckInteger(const Facts& element, bool childOfChoice)
{
    if (childOfChoice) {
        CheckIntegerRange(element);
        return;
    }
    CheckName(element);
    CheckKey(element, childOfChoice);
    CheckIntegerRange(element);
    CheckDescription(element);
}

void CXMLCmdSyntaxAnalyzer::CheckDouble(const Facts& element, bool childOfChoice)
{
    if (childOfChoice) {
        CheckDoubleRange(element);
        return;
    }
    CheckName(element);
    CheckKey(element, childOfChoice);
    CheckDoubleRange(element);
    CheckDescription(element);
}

void CXMLCmdSyntaxAnalyzer::CheckString(const Facts& element, bool childOfChoice)
{
    if (childOfChoice) {
        CheckValue(element);
        return;
    }
    CheckName(element);
    CheckKey(element, childOfChoice);
    CheckDescription(element);
}

void CXMLCmdSyntaxAnalyzer::MissingAttribute(const Facts& element, const char* name)
{
    Report(element.node, "The ", TagOf(element.node), " element is missing a required attribute \"",
           name, "\".");
}

void CXMLCmdSyntaxAnalyzer::CheckName(const Facts& element)
{
    if (element.name == nullptr)
        MissingAttribute(element, "name");
}

void CXMLCmdSyntaxAnalyzer::CheckDescription(const Facts& element)
{
    if (element.description == nullptr)
        MissingAttribute(element, "description");
}

void CXMLCmdSyntaxAnalyzer::CheckKey(const Facts& element, bool childOfChoice)
{
    if (element.key == nullptr) {
        // A choice directly inside a choice is an alternative: it has no switch.
        if (!childOfChoice)
            MissingAttribute(element, "key");
        return;
    }
    const XMLCh* key = ValueOf(element.key);
    const std::u16string_view text = View(key);
    if (text.find(u'-') == std::u16string_view::npos)
        Report(element.node, Utf8Of(key), " is not a valid switch argument.  It is missing \"-\".");
    // The first character is passed over whatever it is, "-" or not.
    if (!text.empty() && !HasNoUpperCase(text.substr(1)))
        Report(element.node, Utf8Of(key), " must be all lower case.");
}

void CXMLCmdSyntaxAnalyzer::CheckValue(const Facts& element)
{
    if (element.value == nullptr) {
        MissingAttribute(element, "value");
        return;
    }
    if (element.type != CXMLElementType::Bool)
        return;  // a string alternative may have any value
    const XMLCh* value = ValueOf(element.value);
    if (CXMLBoolType(View(value)).HasCode(CXMLBoolType::kCodeNone))
        Report(element.node, "A boolean type with a value of ", LoweredUtf8(value), " ",
               kBoolValues);
}

void CXMLCmdSyntaxAnalyzer::CheckIntegerRange(const Facts& element)
{
    if (element.range == nullptr) {
        Report(element.node, "The integer element is missing a required attribute \"range\".");
        return;
    }
    const XMLCh* range = ValueOf(element.range);
    bool parsed = element.rangeParsed > 0;
    if (element.rangeParsed < 0) {
        // A cleared range parses as a fresh one: Parse sets the kind of an
        // integer range whatever the text.
        m_rangeText.clear();
        AppendUtf8(range, View(range).size(), m_rangeText);
        m_range.Clear();
        m_range.Parse(m_rangeText);
        parsed = m_range.GetKind() != CXMLRealType::kKindNone;
    }
    if (!parsed)
        Report(element.node, Utf8Of(range),
               " is an invalid range specification. Some examples of valid range "
               "specifications are: 1:3:5, -238:58, or 1,3,5,6");
}

void CXMLCmdSyntaxAnalyzer::CheckDoubleRange(const Facts& element)
{
    if (element.range == nullptr) {
        Report(element.node, "The double element is missing a required attribute \"range\".");
        return;
    }
    // A single double leaves the kind at none: it is no range for a double.
    // So the object is a fresh one each time.
    const std::string range = Utf8Of(ValueOf(element.range));
    CXMLFloatType parsed;
    parsed.Parse(range);
    if (parsed.GetKind() == CXMLRealType::kKindNone)
        Report(element.node, range,
               " is an invalid range specification. Some examples of valid range "
               "specifications are: 1.6:3.3:5.6, -238.0:58.9, or 1.0,3.0,5.456,6.36");
}

void CXMLCmdSyntaxAnalyzer::CheckChildren(const Facts& element, bool hasElementChild)
{
    if (!hasElementChild)
        Report(element.node, "The ", TagOf(element.node),
               " was expecting to have children nodes and there were none.  "
               "There must be at least one child node.");
}

void CXMLCmdSyntaxAnalyzer::CheckUniqueKeys(DOMNode* element)
{
    // Keys are compared exactly, as their UTF-8 forms were.
    CSeenTexts<std::hash<std::u16string_view>, std::equal_to<std::u16string_view>> seen;
    for (DOMNode* child = element->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
        const DOMNode* keyAttribute = CKeyAttributeFilter::KeyOf(child);
        if (keyAttribute == nullptr)
            continue;
        const XMLCh* key = ValueOf(keyAttribute);
        if (seen.Add(View(key)))
            Report(child, "The choice ", Utf8Of(key),
                   " is not mutually exclusive.  Children of a choice node "
                   "must have unique ranges/values.");
    }
}

void CXMLCmdSyntaxAnalyzer::CheckRangeOverlap(std::vector<Facts>& alternatives)
{
    // Integer alternatives with a range and no key. Each range is parsed
    // once: a pair is compared for every two of them, and the alternative's
    // own range check takes the outcome from here.
    std::size_t count = 0;
    std::vector<bool> parsed;
    for (Facts& child : alternatives) {
        if (!CRangeNoKeyAttributeFilter::Accepts(child.node))
            continue;
        assert(child.range != nullptr && "the filter passes only integers with a range");
        if (m_overlapTexts.size() <= count) {
            m_overlapTexts.resize(count + 1);
            m_overlapRanges.resize(count + 1);
            m_overlapElements.resize(count + 1);
        }
        m_overlapElements[count] = child.node;
        const XMLCh* range = ValueOf(child.range);
        std::string& text = m_overlapTexts[count];
        text.clear();
        AppendUtf8(range, View(range).size(), text);
        CXMLIntegerType& values = m_overlapRanges[count];
        values.Clear();
        const bool ok = values.Parse(text) == CXMLRealType::kParseOk;
        parsed.push_back(ok);
        child.rangeParsed = ok ? 1 : 0;
        ++count;
    }

    for (std::size_t i = 0; i < count; ++i) {
        // A range that does not parse is reported by its own element and
        // compared with nothing: an invalid range would overlap everything.
        if (!parsed[i])
            continue;
        for (std::size_t j = i + 1; j < count; ++j) {
            if (parsed[j] && m_overlapRanges[i].Overlaps(m_overlapRanges[j]))
                Report(m_overlapElements[i], m_overlapTexts[i], " is not mutually exclusive from ",
                       m_overlapTexts[j], ". Ranges must not overlap!");
        }
    }
}

void CXMLCmdSyntaxAnalyzer::CheckUniqueBools(const std::vector<Facts>& alternatives)
{
    bool seenYes = false;
    bool seenNo = false;
    for (const Facts& child : alternatives) {
        if (!CBoolValueFilter::Accepts(child.node))
            continue;
        assert(child.value != nullptr && "the filter passes only bools with a value");
        const XMLCh* value = ValueOf(child.value);
        const CXMLBoolType truth(View(value));
        if (truth.HasCode(CXMLBoolType::kCodeNone))
            continue;  // CheckValue of the child reports it
        bool& seen = truth.GetValue() ? seenYes : seenNo;
        if (seen)
            Report(child.node,
                   "There can only be one type of boolean value.  The boolean value ",
                   LoweredUtf8(value),
                   " is already used with another similar boolean value.  "
                   "For example... yes and 1 at the same choice level is invalid.");
        seen = true;
    }
}

void CXMLCmdSyntaxAnalyzer::CheckUniqueStrings(const std::vector<Facts>& alternatives)
{
    CSeenTexts<LoweredHash, LoweredEqual> seen;
    for (const Facts& child : alternatives) {
        if (!CStringValueFilter::Accepts(child.node))
            continue;
        assert(child.value != nullptr && "the filter passes only strings with a value");
        const XMLCh* value = ValueOf(child.value);
        if (seen.Add(View(value)))
            Report(child.node, "There can only be one string with the value of ",
                   LoweredUtf8(value),
                   ".  Currently there is another node that already used this "
                   "value.  For example, \"my_string\" is equivalent to \"My_StRiNg\"");
    }
}
