// The rules of command-parameter files, element by element in document order.
#include "verify/CXMLCmdSyntaxAnalyzer.h"

#include "util/StringUtils.h"
#include "verify/CChoiceNodeFilters.h"
#include "xml/CElementNodeFilter.h"
#include "xml/CXMLElementType.h"
#include "xml/CXMLFloatType.h"
#include "xml/CXMLIntegerType.h"
#include "xml/XMLOwner.h"

#include <xercesc/dom/DOM.hpp>

#include <set>

using namespace xercesc;

namespace {

const char kBoolValues[] =
    "must have one of the following values: \"yes\" or \"no\", \"true\" or \"false\", "
    "\"1\" or \"0\"";

std::string TagOf(const DOMNode* element)
{
    return CXMLBase::Transcode(element->getNodeName());
}

/// The attribute's text in text; false when the element has no such attribute.
bool ReadAttribute(DOMNode* element, const char* name, std::string& text)
{
    DOMNode* attribute = CXMLBase::FindAttribute(element->getAttributes(), name);
    if (attribute == nullptr)
        return false;
    text = CXMLBase::Transcode(attribute->getNodeValue());
    return true;
}

bool HasAttribute(DOMNode* element, const char* name)
{
    return CXMLBase::FindAttribute(element->getAttributes(), name) != nullptr;
}

/// "yes" or "no" for a lower-cased written boolean, null for any other text.
const char* TruthOf(const std::string& lowered)
{
    static const struct {
        const char* written;
        const char* truth;
    } kForms[] = {
        {"yes", "yes"}, {"true", "yes"}, {"1", "yes"},
        {"no", "no"},   {"false", "no"}, {"0", "no"},
    };
    for (const auto& form : kForms)
        if (lowered == form.written)
            return form.truth;
    return nullptr;
}

}  // namespace

CXMLCmdSyntaxAnalyzer::CXMLCmdSyntaxAnalyzer(const char* fileName) : CXMLCmdBase(fileName) {}

CXMLCmdSyntaxAnalyzer::~CXMLCmdSyntaxAnalyzer() = default;

int CXMLCmdSyntaxAnalyzer::ProcessNode(DOMNode* node)
{
    if (!CheckDeclaration(node))
        return kSkipNode;
    switch (CXMLElementType(TagOf(node)).GetType()) {
    case CXMLElementType::Root:
        CheckRoot(node);
        break;
    case CXMLElementType::Choice:
        CheckChoice(node);
        break;
    case CXMLElementType::Integer:
        CheckInteger(node);
        break;
    case CXMLElementType::Double:
        CheckDouble(node);
        break;
    case CXMLElementType::String:
        CheckString(node);
        break;
    case CXMLElementType::Bool:
        CheckBool(node);
        break;
    default:
        // Quantizers, arrays and unknown tags: only the attribute rule, but
        // the elements inside them are checked like any others.
        break;
    }
    return 1;
}

bool CXMLCmdSyntaxAnalyzer::CheckDeclaration(DOMNode* element)
{
    if (element->hasAttributes())
        return true;
    m_messages.push_back(std::string("The ") + CXMLElementType(TagOf(element)).GetName()
                         + " declaration is malformed and has no attributes.");
    return false;
}

void CXMLCmdSyntaxAnalyzer::CheckRoot(DOMNode* element)
{
    CheckName(element);
    CheckDescription(element);
    CheckChildren(element);
    CheckUniqueKeys(element);
}

void CXMLCmdSyntaxAnalyzer::CheckChoice(DOMNode* element)
{
    CheckName(element);
    CheckKey(element);
    CheckDescription(element);
    CheckChildren(element);

    CElementNodeFilter elements;
    const std::vector<DOMNode*> children = Children(element, elements);
    // The messages do not name the child: the alternatives carry no name.
    for (DOMNode* child : children) {
        if (HasAttribute(child, "key"))
            m_messages.push_back("A child of a choice node cannot have a \"key\" attribute.");
        if (HasAttribute(child, "name"))
            m_messages.push_back("A child of a choice node cannot have a \"name\" attribute.");
    }
    CheckRangeOverlap(element);
    CheckUniqueBools(element);
    CheckUniqueStrings(element);
    // Each alternative holds the parameters it selects: their keys must differ.
    for (DOMNode* child : children)
        CheckUniqueKeys(child);
}

void CXMLCmdSyntaxAnalyzer::CheckInteger(DOMNode* element)
{
    if (IsChildOfChoice(element)) {
        CheckIntegerRange(element);
        return;
    }
    CheckName(element);
    CheckKey(element);
    CheckIntegerRange(element);
    CheckDescription(element);
}

void CXMLCmdSyntaxAnalyzer::CheckDouble(DOMNode* element)
{
    if (IsChildOfChoice(element)) {
        CheckDoubleRange(element);
        return;
    }
    CheckName(element);
    CheckKey(element);
    CheckDoubleRange(element);
    CheckDescription(element);
}

void CXMLCmdSyntaxAnalyzer::CheckString(DOMNode* element)
{
    if (IsChildOfChoice(element)) {
        CheckValue(element);
        return;
    }
    CheckName(element);
    CheckKey(element);
    CheckDescription(element);
}

void CXMLCmdSyntaxAnalyzer::CheckBool(DOMNode* element)
{
    // The same shape as a string: an alternative is told apart by its value,
    // a parameter elsewhere needs no value, and one it carries is not read.
    CheckString(element);
}

void CXMLCmdSyntaxAnalyzer::CheckName(DOMNode* element)
{
    if (!HasAttribute(element, "name"))
        m_messages.push_back("The " + TagOf(element)
                             + " element is missing a required attribute \"name\".");
}

void CXMLCmdSyntaxAnalyzer::CheckDescription(DOMNode* element)
{
    if (!HasAttribute(element, "description"))
        m_messages.push_back("The " + TagOf(element)
                             + " element is missing a required attribute \"description\".");
}

void CXMLCmdSyntaxAnalyzer::CheckKey(DOMNode* element)
{
    std::string key;
    if (!ReadAttribute(element, "key", key)) {
        // A choice directly inside a choice is an alternative: it has no switch.
        if (!IsChildOfChoice(element))
            m_messages.push_back("The " + TagOf(element)
                                 + " element is missing a required attribute \"key\".");
        return;
    }
    if (key.find('-') == std::string::npos)
        m_messages.push_back(key + " is not a valid switch argument.  It is missing \"-\".");
    // The first character is passed over whatever it is, "-" or not.
    const std::string rest = key.empty() ? std::string() : key.substr(1);
    if (!HasNoUpperCase(rest))
        m_messages.push_back(key + " must be all lower case.");
}

void CXMLCmdSyntaxAnalyzer::CheckValue(DOMNode* element)
{
    std::string value;
    if (!ReadAttribute(element, "value", value)) {
        m_messages.push_back("The " + TagOf(element)
                             + " element is missing a required attribute \"value\".");
        return;
    }
    if (!IsElementOfType(element, CXMLElementType(CXMLElementType::Bool)))
        return;  // a string alternative may have any value
    const std::string lowered = ToLowerCopy(value);
    if (TruthOf(lowered) == nullptr)
        m_messages.push_back("A boolean type with a value of " + lowered + " " + kBoolValues);
}

void CXMLCmdSyntaxAnalyzer::CheckIntegerRange(DOMNode* element)
{
    std::string range;
    if (!ReadAttribute(element, "range", range)) {
        m_messages.push_back("The integer element is missing a required attribute \"range\".");
        return;
    }
    CXMLIntegerType parsed;
    parsed.Parse(range);
    if (parsed.GetKind() == CXMLRealType::kKindNone)
        m_messages.push_back(range
                             + " is an invalid range specification. Some examples of valid range "
                               "specifications are: 1:3:5, -238:58, or 1,3,5,6");
}

void CXMLCmdSyntaxAnalyzer::CheckDoubleRange(DOMNode* element)
{
    std::string range;
    if (!ReadAttribute(element, "range", range)) {
        m_messages.push_back("The double element is missing a required attribute \"range\".");
        return;
    }
    // A single double leaves the kind at none: it is no range for a double.
    CXMLFloatType parsed;
    parsed.Parse(range);
    if (parsed.GetKind() == CXMLRealType::kKindNone)
        m_messages.push_back(range
                             + " is an invalid range specification. Some examples of valid range "
                               "specifications are: 1.6:3.3:5.6, -238.0:58.9, or "
                               "1.0,3.0,5.456,6.36");
}

void CXMLCmdSyntaxAnalyzer::CheckChildren(DOMNode* element)
{
    CElementNodeFilter elements;
    CXMLOwner<DOMTreeWalker> walker(
        GetDocument()->createTreeWalker(element, DOMNodeFilter::SHOW_ELEMENT, &elements, true));
    if (walker->firstChild() == nullptr)
        m_messages.push_back("The " + TagOf(element)
                             + " was expecting to have children nodes and there were none.  "
                               "There must be at least one child node.");
}

void CXMLCmdSyntaxAnalyzer::CheckUniqueKeys(DOMNode* element)
{
    CKeyAttributeFilter withKey;
    std::set<std::string> seen;
    for (DOMNode* child : Children(element, withKey)) {
        std::string key;
        ReadAttribute(child, "key", key);
        if (!seen.insert(key).second)
            m_messages.push_back("The choice " + key
                                 + " is not mutually exclusive.  Children of a choice node "
                                   "must have unique ranges/values.");
    }
}

void CXMLCmdSyntaxAnalyzer::CheckRangeOverlap(DOMNode* choice)
{
    CRangeNoKeyAttributeFilter ranged;
    const std::vector<DOMNode*> children = Children(choice, ranged);
    // Each text is read once: a pair is compared for every two children, and
    // reading a range gives the same values every time.
    std::vector<std::string> texts(children.size());
    std::vector<CXMLIntegerType> ranges(children.size());
    std::vector<bool> parsed(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        ReadAttribute(children[i], "range", texts[i]);
        parsed[i] = ranges[i].Parse(texts[i]) == CXMLRealType::kParseOk;
    }

    for (std::size_t i = 0; i < ranges.size(); ++i) {
        // A range that does not parse is reported by its own element and
        // compared with nothing: an invalid range would overlap everything.
        if (!parsed[i])
            continue;
        for (std::size_t j = i + 1; j < ranges.size(); ++j) {
            if (parsed[j] && ranges[i].Overlaps(ranges[j]))
                m_messages.push_back(texts[i] + " is not mutually exclusive from " + texts[j]
                                     + ". Ranges must not overlap!");
        }
    }
}

void CXMLCmdSyntaxAnalyzer::CheckUniqueBools(DOMNode* choice)
{
    CBoolValueFilter bools;
    std::set<std::string> truths;
    for (DOMNode* child : Children(choice, bools)) {
        std::string value;
        ReadAttribute(child, "value", value);
        const std::string lowered = ToLowerCopy(value);
        const char* truth = TruthOf(lowered);
        if (truth == nullptr)
            continue;  // CheckValue of the child reports it
        if (!truths.insert(truth).second)
            m_messages.push_back("There can only be one type of boolean value.  The boolean value "
                                 + lowered
                                 + " is already used with another similar boolean value.  "
                                   "For example... yes and 1 at the same choice level is invalid.");
    }
}

void CXMLCmdSyntaxAnalyzer::CheckUniqueStrings(DOMNode* choice)
{
    CStringValueFilter strings;
    std::set<std::string> seen;
    for (DOMNode* child : Children(choice, strings)) {
        std::string value;
        ReadAttribute(child, "value", value);
        const std::string lowered = ToLowerCopy(value);
        if (!seen.insert(lowered).second)
            m_messages.push_back("There can only be one string with the value of " + lowered
                                 + ".  Currently there is another node that already used this "
                                   "value.  For example, \"my_string\" is equivalent to "
                                   "\"My_StRiNg\"");
    }
}

bool CXMLCmdSyntaxAnalyzer::IsChildOfChoice(DOMNode* element) const
{
    return IsParentOfType(element, CXMLElementType(CXMLElementType::Choice));
}

std::vector<DOMNode*> CXMLCmdSyntaxAnalyzer::Children(DOMNode* element,
                                                      DOMNodeFilter& filter) const
{
    // A rejected node is passed over with its subtree, so the walk stays on
    // the element's own children.
    std::vector<DOMNode*> children;
    CXMLOwner<DOMTreeWalker> walker(
        GetDocument()->createTreeWalker(element, DOMNodeFilter::SHOW_ELEMENT, &filter, true));
    for (DOMNode* child = walker->firstChild(); child != nullptr; child = walker->nextSibling())
        children.push_back(child);
    return children;
}
