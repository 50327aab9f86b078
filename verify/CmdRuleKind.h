// The kinds of finding of the parameter-file rules, one per form of message,
// so that a finding can be named by what it is and not only by its text.
#pragma once

enum class TCmdRule : unsigned char {
    NoAttributes,       ///< an element without attributes
    MissingAttribute,   ///< a required attribute is not there
    KeyWithoutDash,     ///< a key that holds no "-"
    KeyNotLowerCase,    ///< a key with an upper-case letter after its first character
    BadIntegerRange,    ///< an integer range that does not parse
    BadDoubleRange,     ///< a double range that does not parse
    BadBoolValue,       ///< a bool alternative's value is no truth value
    NoChildren,         ///< a root or a choice without an element child
    AlternativeKey,     ///< an alternative carries a key
    AlternativeName,    ///< an alternative carries a name
    RepeatedKey,        ///< a key met before among the same element's children
    OverlappingRanges,  ///< two integer alternatives share a value
    RepeatedBool,       ///< two bool alternatives stand for the same truth value
    RepeatedString,     ///< two string alternatives differ in letter case only
};

/// How many kinds there are.
constexpr int kCmdRuleCount = static_cast<int>(TCmdRule::RepeatedString) + 1;
