// The rules of command-parameter files, once, for every walk that applies
// them: the DOM walk of CXMLCmdSyntaxAnalyzer and the streaming checker of
// verify_xml. A rule reads an element only through its facts, the record of
// what the rules look at, built from a DOM element or from a start tag's
// attributes; its findings go to the walk's sink.
#pragma once

#include "verify/CXMLSeenTexts.h"
#include "verify/CXMLElementType.h"
#include "verify/FindingCap.h"
#include "values/CXMLIntegerType.h"
#include "xml/CXMLSourceText.h"

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class DOMNode;
XERCES_CPP_NAMESPACE_END

/// The element a finding is about, as the walk that met it knows it.
struct CXMLCmdSubject {
    const xercesc::DOMNode* node = nullptr;  ///< the DOM walk's element
    /// The streaming walk's: where the parser stood just past the start
    /// tag (or past the reference the element came from).
    CXMLSourceText::CMarkEnd place;
    const XMLCh* tag = nullptr;  ///< as written; lives as long as the facts
};

/// An element's type and the attributes the rules read. Texts are the
/// walk's own (the DOM's, or the parser's for one start tag): the facts
/// live no longer than them, and a rule that needs a text later copies it.
struct CXMLCmdFacts {
    static constexpr std::size_t kNoSubject = static_cast<std::size_t>(-1);

    /// An element with this tag and, so far, no attributes.
    explicit CXMLCmdFacts(const XMLCh* tag);

    /// Notes one attribute, in any order; those no rule reads are passed over.
    void Note(const XMLCh* attributeName, const XMLCh* value);

    // The children the choice and key rules pick, as their node filters do.
    bool HasKey() const { return key != nullptr; }
    bool IsIntegerWithRangeAndNoKey() const
    {
        return type == CXMLElementType::Integer && range != nullptr && key == nullptr;
    }
    bool IsBoolWithValue() const { return type == CXMLElementType::Bool && value != nullptr; }
    bool IsStringWithValue() const { return type == CXMLElementType::String && value != nullptr; }

    int type;
    bool hasAttributes = false;
    /// Null when absent; an empty value is present.
    const XMLCh* name = nullptr;
    const XMLCh* key = nullptr;
    const XMLCh* description = nullptr;
    const XMLCh* value = nullptr;
    const XMLCh* range = nullptr;
    CXMLCmdSubject subject;
    /// Whether the range parsed, once the choice above has parsed it; -1 before.
    int rangeParsed = -1;
    /// The sink's name for the subject, once a finding was about it.
    std::size_t findingSubject = kNoSubject;
};

/// Where the rules' findings go, in the order the walk is to report them.
class CXMLCmdFindingSink {
public:
    /// A name for the subject, under which its findings are reported; asked
    /// once per element that has findings.
    virtual std::size_t SubjectOf(const CXMLCmdSubject& subject) = 0;
    /// One finding of kind about subject, made of the texts in order.
    virtual void Report(std::size_t subject, TFindingKind kind,
                        std::initializer_list<std::string_view> texts) = 0;

protected:
    ~CXMLCmdFindingSink() = default;
};

class CXMLCmdRootRules;
class CXMLCmdChoiceRules;

/// The rules of one element, and what the rules on a root's or a choice's
/// children share.
class CXMLCmdRules {
public:
    explicit CXMLCmdRules(CXMLCmdFindingSink& sink) : m_sink(sink) {}
    CXMLCmdRules(const CXMLCmdRules&) = delete;
    CXMLCmdRules& operator=(const CXMLCmdRules&) = delete;

    /// The element's own rules, as far as they need nothing of its
    /// children: all of them, but for a root or a choice those that look at
    /// its children (CXMLCmdRootRules, CXMLCmdChoiceRules). False for an
    /// element without attributes: nothing inside it is checked.
    bool CheckElement(CXMLCmdFacts& element, bool childOfChoice);

    /// Reports one finding about element.
    void Report(CXMLCmdFacts& element, TFindingKind kind,
                std::initializer_list<std::string_view> texts);
    /// The sink's name for the element, asked for once.
    std::size_t SubjectOf(CXMLCmdFacts& element);
    CXMLCmdFindingSink& Sink() { return m_sink; }

    /// Parses a range of an integer alternative for the overlap rule:
    /// status kParseOk, and text holds the UTF-8 form.
    static int ParseIntegerRange(const XMLCh* range, std::string& text, CXMLIntegerType& values);

private:
    void CheckName(CXMLCmdFacts& element);
    void CheckKey(CXMLCmdFacts& element, bool childOfChoice);
    void CheckDescription(CXMLCmdFacts& element);
    void CheckValue(CXMLCmdFacts& element);
    void CheckIntegerRange(CXMLCmdFacts& element);
    void CheckDoubleRange(CXMLCmdFacts& element);
    void MissingAttribute(CXMLCmdFacts& element, const char* name);

    CXMLCmdFindingSink& m_sink;
    // Reused from range to range, so that parsing allocates nothing.
    std::string m_rangeText;
    CXMLIntegerType m_range;
};

/// An open element whose findings come when it closes: its subject, kept
/// past its facts. Only a root and a choice are kept; their tags are their
/// type names.
struct CXMLCmdKeptElement {
    void Keep(const CXMLCmdFacts& element);
    /// The element's facts as far as they were kept: no attributes.
    CXMLCmdFacts Facts() const;

    int type = CXMLElementType::None;
    CXMLCmdSubject subject;
    std::size_t findingSubject = CXMLCmdFacts::kNoSubject;
};

/// The rules on a root's children: it has one, and their keys are unique.
/// Open, then Child for each element child in document order, then Close.
class CXMLCmdRootRules {
public:
    void Open(const CXMLCmdFacts& root);
    void Child(CXMLCmdFacts& child, CXMLCmdRules& rules);
    void Close(CXMLCmdRules& rules);

private:
    CXMLCmdKeptElement m_root;
    bool m_hasChild = false;
    CXMLSeenTexts<CXMLExactTexts> m_keys;
};

/// The rules on a choice's children: it has one; they carry no key and no
/// name; integer ranges do not overlap; one bool per truth value; string
/// values differ ignoring letter case; the keys inside each are unique.
/// Open, then Alternative for each element child in document order and,
/// after each, AlternativeChild for each of its element children, then
/// Close. Each rule's findings come in its turn: the key and name findings
/// of the children as they come, the rest at Close.
class CXMLCmdChoiceRules {
public:
    void Open(const CXMLCmdFacts& choice);
    void Alternative(CXMLCmdFacts& child, CXMLCmdRules& rules);
    void AlternativeChild(CXMLCmdFacts& grandchild, CXMLCmdRules& rules);
    void Close(CXMLCmdRules& rules);

private:
    /// An integer alternative's range, for the overlap rule.
    struct CRange {
        std::string text;
        CXMLIntegerType values;
        bool parsed = false;
        CXMLCmdKeptElement element;
    };
    /// A finding kept for Close: its subject and text.
    using CDeferred = std::pair<std::size_t, std::string>;

    void CheckRangeOverlap(CXMLCmdRules& rules);
    static void ReportDeferred(std::vector<CDeferred>& findings, TFindingKind kind,
                               CXMLCmdRules& rules);

    CXMLCmdKeptElement m_choice;
    bool m_hasChild = false;
    // The storage of ranges is reused from choice to choice.
    std::vector<CRange> m_ranges;
    std::size_t m_rangeCount = 0;
    bool m_seenTrue = false;
    bool m_seenFalse = false;
    CXMLSeenTexts<CXMLLoweredTexts> m_strings;
    CXMLSeenTexts<CXMLExactTexts> m_keys;  // of the alternative last begun
    std::vector<CDeferred> m_bools;
    std::vector<CDeferred> m_stringValues;
    std::vector<CDeferred> m_alternativeKeys;
};
