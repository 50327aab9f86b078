// The XML name rule of reports, against the DOM whose rule it carries:
// every character of the Basic Multilingual Plane at the start of a name and
// after it, surrogate halves, and the colon rules of a document element.
#include "report/XMLNameRule.h"

#include "tests/support/reference/DomReference.h"

#include <gtest/gtest.h>

#include <string>

using domreference::DomAcceptsDocumentName;
using domreference::DomAcceptsElementName;

TEST(XMLNameRuleTest, Cases)
{
    const struct {
        std::u16string name;
        bool element;  // an element's name
        bool root;     // a document element's name
    } cases[] = {
        {u"a", true, true},
        {u"Report_1.2-b", true, true},
        {u"", false, false},
        {u"1st", false, false},       // a digit starts no name
        {u"-a", false, false},
        {u".a", false, false},
        {u"_", true, true},
        {u":", true, false},          // a colon may start an element's name
        {u"a:b", true, false},        // a prefix needs a namespace
        {u"a:b:c", true, false},
        {u"a b", false, false},
        {u"a\u00B7b", true, true},    // MIDDLE DOT may follow
        {u"\u00B7a", false, false},   // but not start
        {u"\u00B5s", false, false},   // MICRO SIGN is no name character at all
        {u"\u00C0", true, true},
        {u"a\u0300", true, true},     // combining marks may follow
        {u"\u0300", false, false},
        {u"\u037E", false, false},    // GREEK QUESTION MARK
        {u"\u2070", true, true},
        {u"\u3000", false, false},    // IDEOGRAPHIC SPACE
        {u"\uFDD0", false, false},    // a noncharacter
        {u"\uFFFD", true, true},
        {u"\uFFFE", false, false},
        {u"a\U00010000", false, false},  // nothing beyond the plane, paired or not
        {u"\U00010000", false, false},
        {std::u16string{u'a', char16_t(0xD800)}, false, false},
        {std::u16string{u'a', char16_t(0xDC00)}, false, false},
        {std::u16string{u'a', u'\0', u'b'}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::u16string_view(c.name)));
        EXPECT_EQ(c.element, IsXMLName(c.name));
        EXPECT_EQ(c.root, IsUnprefixedXMLName(c.name));
    }
}

TEST(XMLNameRuleTest, EveryUnitAsTheDomJudgesIt)
{
    // The DOM takes a zero-terminated name, so U+0000 is left out; a name
    // holding it is refused before the DOM sees it.
    int differences = 0;
    for (char32_t unit = 1; unit <= 0xFFFF && differences < 10; ++unit) {
        const char16_t u = static_cast<char16_t>(unit);
        const std::u16string names[] = {{u}, {u'a', u}, {u'a', u'b', u}, {u'a', u, u'b'}};
        for (const std::u16string& name : names) {
            if (IsXMLName(name) != DomAcceptsElementName(name)) {
                ADD_FAILURE() << "U+" << std::hex << unit << " in name of length " << name.size()
                              << ": ours " << IsXMLName(name);
                ++differences;
            }
        }
    }
}

TEST(XMLNameRuleTest, SurrogatesAsTheDomJudgesThem)
{
    const char16_t highs[] = {0xD800, 0xD83D, 0xDB7F, 0xDBFF};
    const char16_t lows[] = {0xDC00, 0xDE00, 0xDFFF};
    for (char16_t high : highs) {
        for (char16_t low : lows) {
            const std::u16string names[] = {
                {high, low}, {u'a', high, low}, {u'a', high, low, u'b'}, {u'a', low, high},
                {u'a', high}, {u'a', low}, {high}, {low},
            };
            for (const std::u16string& name : names) {
                SCOPED_TRACE(testing::Message() << std::hex << int(high) << " " << int(low));
                EXPECT_EQ(DomAcceptsElementName(name), IsXMLName(name));
            }
        }
    }
}

TEST(XMLNameRuleTest, DocumentElementAsTheDomJudgesIt)
{
    const std::u16string names[] = {
        u"r", u"a:b", u":a", u"a:", u"a::b", u"a:b:c", u"xml:lang", u"xmlns:p", u"xmlns",
        u"xml", u"XML:a", u":", u"1:a", u"a1", u"\u00E9", u"\u00B5", u"a\u00B7",
    };
    for (const std::u16string& name : names) {
        SCOPED_TRACE(testing::PrintToString(std::u16string_view(name)));
        EXPECT_EQ(DomAcceptsDocumentName(name), IsUnprefixedXMLName(name));
        EXPECT_EQ(DomAcceptsElementName(name), IsXMLName(name));
    }
}
