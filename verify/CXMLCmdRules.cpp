// The rules of command-parameter files.
//
// Tags, attribute names and values are compared in their UTF-16 forms, as
// the walks hand them over, by the UTF-16 forms of the element types, the
// boolean words, and the string functions; a text is converted to UTF-8 only
// when a finding quotes it.
#include "verify/CXMLCmdRules.h"

#include "util/StringUtils.h"
#include "util/Utf8.h"
#include "verify/CmdAttributeNames.h"
#include "values/CXMLBoolType.h"
#include "values/CXMLFloatType.h"

#include <cassert>

namespace {

const char kBoolValues[] =
    "must have one of the following values: \"yes\" or \"no\", \"true\" or \"false\", "
    "\"1\" or \"0\"";

// The tags of the typed elements, which are their type names: what a kept
// element's subject names once its own tag is gone. Indexed by type number.
const char16_t* const kTypeTags[] = {u"root",   u"choice", u"bool",      u"integer",
                                     u"double", u"string", u"quantizer", u"array"};

std::u16string_view View(const XMLCh* text)
{
    return text != nullptr ? std::u16string_view(text) : std::u16string_view();
}

bool IsNamed(const XMLCh* attributeName, const XMLCh* name)
{
    return CompareStrings(attributeName, name) == 0;
}

std::string LoweredUtf8(const XMLCh* text)
{
    return ToLowerCopy(ToUtf8(text));
}

}  // namespace

CXMLCmdFacts::CXMLCmdFacts(const XMLCh* tag) : type(CXMLElementType::FromTag(tag).GetType())
{
    subject.tag = tag;
}

void CXMLCmdFacts::Note(const XMLCh* attributeName, const XMLCh* attributeValue)
{
    hasAttributes = true;
    // Each name the rules read has its own first letter.
    switch (attributeName[0]) {
    case u'n':
        if (IsNamed(attributeName, kNameAttribute))
            name = attributeValue;
        break;
    case u'k':
        if (IsNamed(attributeName, kKeyAttribute))
            key = attributeValue;
        break;
    case u'd':
        if (IsNamed(attributeName, kDescriptionAttribute))
            description = attributeValue;
        break;
    case u'v':
        if (IsNamed(attributeName, kValueAttribute))
            value = attributeValue;
        break;
    case u'r':
        if (IsNamed(attributeName, kRangeAttribute))
            range = attributeValue;
        break;
    default:
        break;
    }
}

void CXMLCmdKeptElement::Keep(const CXMLCmdFacts& element)
{
    assert(element.type >= CXMLElementType::Root && element.type <= CXMLElementType::Array
           && "only typed elements are kept: their tag is their type's name");
    type = element.type;
    subject = element.subject;
    subject.tag = kTypeTags[element.type];
    findingSubject = element.findingSubject;
}

CXMLCmdFacts CXMLCmdKeptElement::Facts() const
{
    CXMLCmdFacts facts(subject.tag);
    facts.subject = subject;
    facts.findingSubject = findingSubject;
    return facts;
}

// ------------------------------------------------------------------ one element

std::size_t CXMLCmdRules::SubjectOf(CXMLCmdFacts& element)
{
    if (element.findingSubject == CXMLCmdFacts::kNoSubject)
        element.findingSubject = m_sink.SubjectOf(element.subject);
    return element.findingSubject;
}

void CXMLCmdRules::Report(CXMLCmdFacts& element, TFindingKind kind,
                          std::initializer_list<std::string_view> texts)
{
    m_sink.Report(SubjectOf(element), kind, texts);
}

bool CXMLCmdRules::CheckElement(CXMLCmdFacts& element, bool childOfChoice)
{
    if (!element.hasAttributes) {
        Report(element, TFindingKind::NoAttributes, {"The ", CXMLElementType(element.type).GetName(),
                         " declaration is malformed and has no attributes."});
        return false;
    }
    switch (element.type) {
    case CXMLElementType::Root:
        CheckName(element);
        CheckDescription(element);
        break;
    case CXMLElementType::Choice:
        CheckName(element);
        CheckKey(element, childOfChoice);
        CheckDescription(element);
        break;
    case CXMLElementType::Integer:
        if (!childOfChoice) {
            CheckName(element);
            CheckKey(element, childOfChoice);
        }
        CheckIntegerRange(element);
        if (!childOfChoice)
            CheckDescription(element);
        break;
    case CXMLElementType::Double:
        if (!childOfChoice) {
            CheckName(element);
            CheckKey(element, childOfChoice);
        }
        CheckDoubleRange(element);
        if (!childOfChoice)
            CheckDescription(element);
        break;
    case CXMLElementType::String:
    case CXMLElementType::Bool:
        // The same shape: an alternative is told apart by its value, a
        // parameter elsewhere needs no value, and one it carries is not read.
        if (childOfChoice) {
            CheckValue(element);
        } else {
            CheckName(element);
            CheckKey(element, childOfChoice);
            CheckDescription(element);
        }
        break;
    default:
        // Quantizers, arrays and unknown tags: only the attribute rule, but
        // the elements inside them are checked like any others.
        break;
    }
    return true;
}

void CXMLCmdRules::MissingAttribute(CXMLCmdFacts& element, const char* name)
{
    const std::string tag = ToUtf8(element.subject.tag);
    Report(element, TFindingKind::MissingAttribute, {"The ", tag, " element is missing a required attribute \"", name, "\"."});
}

void CXMLCmdRules::CheckName(CXMLCmdFacts& element)
{
    if (element.name == nullptr)
        MissingAttribute(element, "name");
}

void CXMLCmdRules::CheckDescription(CXMLCmdFacts& element)
{
    if (element.description == nullptr)
        MissingAttribute(element, "description");
}

void CXMLCmdRules::CheckKey(CXMLCmdFacts& element, bool childOfChoice)
{
    if (element.key == nullptr) {
        // A choice directly inside a choice is an alternative: it has no switch.
        if (!childOfChoice)
            MissingAttribute(element, "key");
        return;
    }
    const std::u16string_view text = View(element.key);
    if (text.find(u'-') == std::u16string_view::npos)
        Report(element, TFindingKind::KeyWithoutDash, {ToUtf8(element.key), " is not a valid switch argument.  It is missing \"-\"."});
    // The first character is passed over whatever it is, "-" or not.
    if (!text.empty() && !HasNoUpperCase(text.substr(1)))
        Report(element, TFindingKind::KeyNotLowerCase, {ToUtf8(element.key), " must be all lower case."});
}

void CXMLCmdRules::CheckValue(CXMLCmdFacts& element)
{
    if (element.value == nullptr) {
        MissingAttribute(element, "value");
        return;
    }
    if (element.type != CXMLElementType::Bool)
        return;  // a string alternative may have any value
    if (CXMLBoolType(View(element.value)).HasCode(CXMLBoolType::kCodeNone))
        Report(element, TFindingKind::BadBoolValue, {"A boolean type with a value of ", LoweredUtf8(element.value), " ",
                         kBoolValues});
}

int CXMLCmdRules::ParseIntegerRange(const XMLCh* range, std::string& text, CXMLIntegerType& values)
{
    text.clear();
    AppendUtf8(range, View(range).size(), text);
    // A cleared range parses as a fresh one: Parse sets the kind of an
    // integer range whatever the text.
    values.Clear();
    return values.Parse(text);
}

void CXMLCmdRules::CheckIntegerRange(CXMLCmdFacts& element)
{
    if (element.range == nullptr) {
        Report(element, TFindingKind::MissingAttribute, {"The integer element is missing a required attribute \"range\"."});
        return;
    }
    bool parsed = element.rangeParsed > 0;
    if (element.rangeParsed < 0) {
        ParseIntegerRange(element.range, m_rangeText, m_range);
        parsed = m_range.GetKind() != CXMLRealType::kKindNone;
    }
    if (!parsed)
        Report(element, TFindingKind::BadRange, {ToUtf8(element.range),
                         " is an invalid range specification. Some examples of valid range "
                         "specifications are: 1:3:5, -238:58, or 1,3,5,6"});
}

void CXMLCmdRules::CheckDoubleRange(CXMLCmdFacts& element)
{
    if (element.range == nullptr) {
        Report(element, TFindingKind::MissingAttribute, {"The double element is missing a required attribute \"range\"."});
        return;
    }
    // A single double leaves the kind at none: it is no range for a double.
    // So the object is a fresh one each time.
    const std::string range = ToUtf8(element.range);
    CXMLFloatType parsed;
    parsed.Parse(range);
    if (parsed.GetKind() == CXMLRealType::kKindNone)
        Report(element, TFindingKind::BadRange, {range,
                         " is an invalid range specification. Some examples of valid range "
                         "specifications are: 1.6:3.3:5.6, -238.0:58.9, or 1.0,3.0,5.456,6.36"});
}

namespace {

/// The finding of a root or a choice without an element child.
void ReportNoChildren(CXMLCmdKeptElement& kept, CXMLCmdRules& rules)
{
    CXMLCmdFacts element = kept.Facts();
    rules.Report(element, TFindingKind::NoChildren, {"The ", CXMLElementType(kept.type).GetName(),
                           " was expecting to have children nodes and there were none.  "
                           "There must be at least one child node."});
    kept.findingSubject = element.findingSubject;
}

/// The finding of a key met before among the same element's children.
std::string RepeatedKey(const XMLCh* key)
{
    return "The choice " + ToUtf8(key)
           + " is not mutually exclusive.  Children of a choice node must have unique "
             "ranges/values.";
}

}  // namespace

// ------------------------------------------------------------------ a root's children

void CXMLCmdRootRules::Open(const CXMLCmdFacts& root)
{
    m_root.Keep(root);
    m_hasChild = false;
    m_keys.Clear();
}

void CXMLCmdRootRules::Child(CXMLCmdFacts& child, CXMLCmdRules& rules)
{
    m_hasChild = true;
    // Keys are compared exactly.
    if (child.HasKey() && m_keys.Add(View(child.key)))
        rules.Report(child, TFindingKind::RepeatedKey, {RepeatedKey(child.key)});
}

void CXMLCmdRootRules::Close(CXMLCmdRules& rules)
{
    // Without children there are no keys: this comes first as it should.
    if (!m_hasChild)
        ReportNoChildren(m_root, rules);
    m_keys.Clear();
}

// ------------------------------------------------------------------ a choice's children

void CXMLCmdChoiceRules::Open(const CXMLCmdFacts& choice)
{
    m_choice.Keep(choice);
    m_hasChild = false;
    m_rangeCount = 0;
    m_seenTrue = false;
    m_seenFalse = false;
    m_strings.Clear();
    m_keys.Clear();
    m_bools.clear();
    m_stringValues.clear();
    m_alternativeKeys.clear();
}

void CXMLCmdChoiceRules::Alternative(CXMLCmdFacts& child, CXMLCmdRules& rules)
{
    m_hasChild = true;
    // The messages do not name the child: the alternatives carry no name.
    if (child.key != nullptr)
        rules.Report(child, TFindingKind::KeyInChoice,
                     {"A child of a choice node cannot have a \"key\" attribute."});
    if (child.name != nullptr)
        rules.Report(child, TFindingKind::NameInChoice,
                     {"A child of a choice node cannot have a \"name\" attribute."});

    // Each range is parsed once: a pair is compared for every two of them,
    // and the alternative's own range check takes the outcome from here.
    if (child.IsIntegerWithRangeAndNoKey()) {
        if (m_ranges.size() <= m_rangeCount)
            m_ranges.resize(m_rangeCount + 1);
        CRange& range = m_ranges[m_rangeCount++];
        range.parsed = CXMLCmdRules::ParseIntegerRange(child.range, range.text, range.values)
                       == CXMLRealType::kParseOk;
        range.element.Keep(child);
        child.rangeParsed = range.parsed ? 1 : 0;
    }

    if (child.IsBoolWithValue()) {
        const CXMLBoolType truth(View(child.value));
        // An unknown word is reported by the child's own value check.
        if (!truth.HasCode(CXMLBoolType::kCodeNone)) {
            bool& seen = truth.GetValue() ? m_seenTrue : m_seenFalse;
            if (seen)
                m_bools.emplace_back(
                    rules.SubjectOf(child),
                    "There can only be one type of boolean value.  The boolean value "
                        + LoweredUtf8(child.value)
                        + " is already used with another similar boolean value.  For example... "
                          "yes and 1 at the same choice level is invalid.");
            seen = true;
        }
    }

    if (child.IsStringWithValue() && m_strings.Add(View(child.value)))
        m_stringValues.emplace_back(
            rules.SubjectOf(child),
            "There can only be one string with the value of " + LoweredUtf8(child.value)
                + ".  Currently there is another node that already used this value.  For "
                  "example, \"my_string\" is equivalent to \"My_StRiNg\"");

    // Each alternative holds the parameters it selects: their keys must differ.
    m_keys.Clear();
}

void CXMLCmdChoiceRules::AlternativeChild(CXMLCmdFacts& grandchild, CXMLCmdRules& rules)
{
    if (grandchild.HasKey() && m_keys.Add(View(grandchild.key)))
        m_alternativeKeys.emplace_back(rules.SubjectOf(grandchild), RepeatedKey(grandchild.key));
}

void CXMLCmdChoiceRules::Close(CXMLCmdRules& rules)
{
    // Without children there are no other findings: this comes first.
    if (!m_hasChild)
        ReportNoChildren(m_choice, rules);
    CheckRangeOverlap(rules);
    ReportDeferred(m_bools, TFindingKind::RepeatedBool, rules);
    ReportDeferred(m_stringValues, TFindingKind::RepeatedString, rules);
    ReportDeferred(m_alternativeKeys, TFindingKind::RepeatedKey, rules);
    m_strings.Clear();
    m_keys.Clear();
}

void CXMLCmdChoiceRules::ReportDeferred(std::vector<CDeferred>& findings, TFindingKind kind,
                                        CXMLCmdRules& rules)
{
    for (const CDeferred& finding : findings)
        rules.Sink().Report(finding.first, kind, {finding.second});
    findings.clear();
}

void CXMLCmdChoiceRules::CheckRangeOverlap(CXMLCmdRules& rules)
{
    for (std::size_t i = 0; i < m_rangeCount; ++i) {
        CRange& first = m_ranges[i];
        // A range that does not parse is reported by its own element and
        // compared with nothing: an invalid range would overlap everything.
        if (!first.parsed)
            continue;
        for (std::size_t j = i + 1; j < m_rangeCount; ++j) {
            const CRange& second = m_ranges[j];
            if (!second.parsed || !first.values.Overlaps(second.values))
                continue;
            if (first.element.findingSubject == CXMLCmdFacts::kNoSubject)
                first.element.findingSubject = rules.Sink().SubjectOf(first.element.subject);
            rules.Sink().Report(first.element.findingSubject, TFindingKind::Overlap,
                                {first.text, " is not mutually exclusive from ", second.text,
                                 ". Ranges must not overlap!"});
        }
    }
    m_rangeCount = 0;
}
