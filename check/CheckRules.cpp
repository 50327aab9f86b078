// The rule table of appmgr-check.
#include "check/CheckRules.h"

#include <cassert>
#include <cstring>

namespace {

// Keeps every rule in one constant table and answers lookups in it by id, by position and by
// count. FindCheckRule scans the table for an id; Named builds on it for the checkrule functions,
// which give the readers their rules by reference. Findings keep the address of an entry, and
// CheckRuleIndex turns such an address back into a position, so entries are handed out in place
// and never copied. A second, smaller table translates between file kinds and their names. Nothing
// here changes after start-up, so worker threads can read both tables without a lock.
const CheckRule kRules[] = {
    {"no-attributes", "NoAttributes", "parameters", true,
     "An element carries no attribute; nothing inside it is checked.",
     "The string declaration is malformed and has no attributes."},
    {"missing-attribute", "MissingAttribute", "parameters", true,
     "An element lacks an attribute its type requires.",
     "The integer element is missing a required attribute \"name\"."},
    {"key-without-dash", "KeyWithoutDash", "parameters", true,
     "A key does not contain \"-\".",
     "n is not a valid switch argument.  It is missing \"-\"."},
    {"key-not-lower-case", "KeyNotLowerCase", "parameters", true,
     "A key has an upper-case letter after its first character.",
     "-Count must be all lower case."},
    {"bad-range", "BadRange", "parameters", true,
     "An integer or double range does not parse.",
     "abc is an invalid range specification. Some examples of valid range specifications are: "
     "1:3:5, -238:58, or 1,3,5,6"},
    {"bad-bool-value", "BadBoolValue", "parameters", true,
     "A bool alternative's value is no truth value.",
     "A boolean type with a value of on must have one of the following values: \"yes\" or "
     "\"no\", \"true\" or \"false\", \"1\" or \"0\""},
    {"no-children", "NoChildren", "parameters", true,
     "A root or a choice has no element child.",
     "The choice was expecting to have children nodes and there were none.  There must be at "
     "least one child node."},
    {"alternative-key", "AlternativeKey", "parameters", true,
     "An alternative of a choice carries a key.",
     "A child of a choice node cannot have a \"key\" attribute."},
    {"alternative-name", "AlternativeName", "parameters", true,
     "An alternative of a choice carries a name.",
     "A child of a choice node cannot have a \"name\" attribute."},
    {"repeated-key", "RepeatedKey", "parameters", true,
     "A key was used before among the same element's children.",
     "The choice -n is not mutually exclusive.  Children of a choice node must have unique "
     "ranges/values."},
    {"overlapping-ranges", "OverlappingRanges", "parameters", true,
     "Two integer alternatives of a choice share a value.",
     "1:5 is not mutually exclusive from 5:9. Ranges must not overlap!"},
    {"repeated-bool", "RepeatedBool", "parameters", true,
     "Two bool alternatives of a choice stand for the same truth value.",
     "There can only be one type of boolean value.  The boolean value 1 is already used with "
     "another similar boolean value.  For example... yes and 1 at the same choice level is "
     "invalid."},
    {"repeated-string", "RepeatedString", "parameters", true,
     "Two string alternatives of a choice differ in letter case only.",
     "There can only be one string with the value of fast.  Currently there is another node "
     "that already used this value.  For example, \"my_string\" is equivalent to "
     "\"My_StRiNg\""},
    {"findings-left-out", "FindingsLeftOut", "parameters", true,
     "The file's findings passed the cap (10,000, or 4 MB of text): this last one counts the "
     "rest by kind.",
     "4488500 more findings are not listed: 4488500 overlapping ranges."},
    {"incomplete-function", "IncompleteFunction", "library", true,
     "An element carries some of prettyName, dll and xmlfile but not all: it registers "
     "nothing, nor does anything inside it.",
     "function \"Cordic\" lacks the attribute \"dll\": it is not registered, nor is anything "
     "inside it"},
    {"hidden-function", "HiddenFunction", "library", true,
     "A function element lies inside an element that is no function: it is never registered.",
     "function \"Cordic\" is not registered: it is inside \"group\", which is no function"},
    {"signature-problem", "SignatureProblem", "signature", true,
     "A signature file breaks a rule of its function, instances or arguments.",
     "There should be at least one function instance in the Map Function signature file."},
    {"parse-error", "ParseError", "any", true,
     "The XML parser refused the file, or it passed one of the reading limits.",
     "expected end of tag 'a'"},
    {"load-failed", "LoadFailed", "any", true,
     "The XML library failed while it read the file.",
     "Error initialising the XML parser for: 'params.xml'"},
    {"unreadable", "Unreadable", "any", true,
     "The file could not be read (exit status 2).",
     "unable to read file 'params.xml': Permission denied"},
    {"unknown-kind", "UnknownKind", "any", false,
     "The file is of no kind the checker knows; it is not checked.",
     "no known kind of file: the document element is <project>"},
};

// Turns an id written in the code into its entry. The id must be spelled exactly as in the table,
// because the result is dereferenced; in builds that keep assertions, a misspelled or removed id
// stops here.
const CheckRule& Named(const char* id)
{
    const CheckRule* rule = FindCheckRule(id);
    assert(rule != nullptr && "every rule the readers name is in the table");
    return *rule;
}

struct CKindName {
    TCheckFileKind kind;
    const char* name;
};
// Serves both directions of the translation, so a new kind needs one row here. The Unknown row
// exists for output only: CheckFileKindByName skips it.
const CKindName kKindNames[] = {
    {TCheckFileKind::Unknown, "unknown"},
    {TCheckFileKind::Parameters, "parameters"},
    {TCheckFileKind::Library, "library"},
    {TCheckFileKind::Signature, "signature"},
};

}  // namespace

const char* CheckFileKindName(TCheckFileKind kind)
{
    for (const CKindName& entry : kKindNames)
        if (entry.kind == kind)
            return entry.name;
    // Reached only by a value that has no row in the table, so callers get a printable name and
    // never null.
    return "unknown";
}

// Matches the whole name, case included: "library" gives Library, while "Library" gives false. On
// false, kind keeps the value it had.
bool CheckFileKindByName(std::string_view name, TCheckFileKind& kind)
{
    for (const CKindName& entry : kKindNames) {
        // Unknown means "tell the kind from the file" in CheckFile, so it is not a name to ask
        // for: "unknown" returns false, and ParseOptions reports a usage error.
        if (entry.kind != TCheckFileKind::Unknown && name == entry.name) {
            kind = entry.kind;
            return true;
        }
    }
    return false;
}

// The pointer carries no length, so a loop over the rules has to take its bound from
// CheckRuleCount.
const CheckRule* CheckRules()
{
    return kRules;
}

std::size_t CheckRuleCount()
{
    // Works because kRules is still an array here; on the pointer CheckRules returns, the same
    // division would not give the count.
    return sizeof kRules / sizeof kRules[0];
}

// Compares whole ids, case included, so "parse" does not find "parse-error". RuleOf in
// check/FileCheck.cpp dereferences the result directly, so the ids it lists must change together
// with the table.
const CheckRule* FindCheckRule(std::string_view id)
{
    for (const CheckRule& rule : kRules)
        if (id == rule.id)
            return &rule;
    return nullptr;
}

std::size_t CheckRuleIndex(const CheckRule& rule)
{
    // Pointer subtraction counts entries, not bytes: the entry for "missing-attribute", second in
    // the table, gives 1. The rule must be an element of kRules itself; the difference has no
    // meaning for a copy.
    return static_cast<std::size_t>(&rule - kRules);
}

namespace checkrule {
// Like its neighbours, returns the table's own entry, whose address stays valid for the whole run;
// CheckFinding stores that address.
const CheckRule& ParseError() { return Named("parse-error"); }
const CheckRule& LoadFailed() { return Named("load-failed"); }
const CheckRule& Unreadable() { return Named("unreadable"); }
// The one rule whose error flag is false: ErrorCount leaves it out, so a run that finds nothing
// else exits with 0.
const CheckRule& UnknownKind() { return Named("unknown-kind"); }
const CheckRule& IncompleteFunction() { return Named("incomplete-function"); }
const CheckRule& HiddenFunction() { return Named("hidden-function"); }
const CheckRule& SignatureProblem() { return Named("signature-problem"); }
// CheckParameters picks this for a finding that comes without a kind when the load itself did not
// fail.
const CheckRule& FindingsLeftOut() { return Named("findings-left-out"); }
}  // namespace checkrule
