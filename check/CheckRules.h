// The stable names of every kind of finding appmgr-check reports, with what
// each stands for: the rule identifiers of its gcc, JSON, JUnit and SARIF
// output. A name, once given, stays: CI configurations filter on them.
#pragma once

#include <cstddef>
#include <string_view>

/// The kinds of file the checker knows.
enum class TCheckFileKind { Unknown, Parameters, Library, Signature };

/// The name of a kind as --kind takes it and the JSON output gives it.
const char* CheckFileKindName(TCheckFileKind kind);
/// The kind named name; false for a name that is none.
bool CheckFileKindByName(std::string_view name, TCheckFileKind& kind);

/// One kind of finding.
struct CheckRule {
    const char* id;       ///< the stable name: "missing-attribute"
    const char* name;     ///< the same in the form SARIF's rule names take
    const char* files;    ///< the kind of file it is about, or "any"
    bool error;           ///< an error (exit status 1), or a warning
    const char* summary;  ///< what it finds, one sentence
    const char* message;  ///< the message it stands for, as an example
};

/// Every rule, in a fixed order (a rule's index in SARIF's rule list).
const CheckRule* CheckRules();
std::size_t CheckRuleCount();
/// The rule of that id, or null.
const CheckRule* FindCheckRule(std::string_view id);
/// The index of rule in CheckRules().
std::size_t CheckRuleIndex(const CheckRule& rule);

/// The rules every kind of file can break, by id, for the readers that make
/// their findings.
namespace checkrule {
const CheckRule& ParseError();
const CheckRule& LoadFailed();
const CheckRule& Unreadable();
const CheckRule& UnknownKind();
const CheckRule& IncompleteFunction();
const CheckRule& HiddenFunction();
const CheckRule& SignatureProblem();
const CheckRule& FindingsLeftOut();
}  // namespace checkrule
