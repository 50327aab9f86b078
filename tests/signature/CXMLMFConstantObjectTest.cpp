// Reading "constant" elements, describing them, and the constant test.
#include "signature/CXMLMFConstantObject.h"

#include "signature/CXMLMFCallConstant.h"
#include "tests/signature/SignatureTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using sigtest::Joined;

// Checks what becomes of a "constant" element: it is parsed from XML, asked whether it accepts the
// constant of a call, and put into words. Parse wraps the given attributes in an element, fills
// the object and gives its verdict twice, as a bool and as messages in a list. The other two tests
// build on that step and assert that it succeeded before they use the object.
class CXMLMFConstantObjectTest : public sigtest::CSignatureTest {
protected:
    bool Parse(CXMLMFConstantObject& object, const std::string& attributes,
               std::list<std::string>& messages)
    {
        return object.Parse(Root("<constant " + attributes + "/>"), messages);
    }
};

TEST_F(CXMLMFConstantObjectTest, ParseMessages)
{
    // constrained is false just for an exact is-any. A missing or unreadable flag leaves the
    // object with a false flag and still constrained, the same state that flag='no' gives. In the
    // last row parsing fails for want of values, but the flag was already taken and reads true.
    const struct {
        const char* attributes;
        const char* messages;
        bool flag, constrained;
    } cases[] = {
        {"flag='yes' values='is-less-than=256'", "", true, true},
        {"flag='TRUE' values='0:255'", "", true, true},
        {"flag='no'", "", false, true},  // values are only read for a true flag
        {"flag='is-any'", "", false, false},
        {"flag='is-any' values='junk'", "", false, false},
        {"flag='yes' values='3'", "", true, true},  // values are taken as written
        {"values='1:2'", "|Missing required attribute \"flag\" on \"constant\" element.", false, true},
        {"flag='IS-ANY'",  // "is-any" is exact; this is no boolean either
         "|The attribute \"flag\" on a constant element is an unsupported boolean type.  Valid "
         "types are yes/no, true/false, 1/0",
         false, true},
        {"flag='on'",
         "|The attribute \"flag\" on a constant element is an unsupported boolean type.  Valid "
         "types are yes/no, true/false, 1/0",
         false, true},
        {"flag='1'", "|Missing the required attribute \"values\" on a \"constant\" element.", true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        CXMLMFConstantObject object;
        std::list<std::string> messages;
        // Success and an empty message list have to go together, so the expected result is derived
        // from the message column: an empty text means true.
        EXPECT_EQ(*c.messages == '\0', Parse(object, c.attributes, messages));
        // Joined shows a message as a bar followed by its text, and an empty list as an empty
        // string.
        EXPECT_EQ(c.messages, Joined(messages));
        EXPECT_EQ(c.flag, object.GetFlag());
        EXPECT_EQ(c.constrained, object.IsConstrained());
    }
}

TEST_F(CXMLMFConstantObjectTest, Accepts)
{
    const CXMLMFCallConstant none;
    // small and large differ in one value. 3 and 200 are both below 256, while 300 is not, and
    // that one value is enough to refuse large.
    const CXMLMFCallConstant small(std::vector<double>{3, 200});
    const CXMLMFCallConstant large(std::vector<double>{3, 300});
    const CXMLMFCallConstant text("coefficients");
    const struct {
        const char* attributes;
        // A reference, so the rows share the four records above, which have to be declared before
        // the table.
        const CXMLMFCallConstant& constant;
        bool accepted;
    } cases[] = {
        {"flag='yes' values='is-less-than=256'", small, true},
        {"flag='yes' values='is-less-than=256'", large, false},
        {"flag='yes' values='is-less-than=256'", none, false},  // must be a constant
        {"flag='yes' values='is-less-than=256'", text, true},  // no values to test
        {"flag='no'", small, false},
        {"flag='no'", text, false},
        {"flag='no'", none, true},
        {"flag='is-any'", small, true},
        {"flag='is-any'", none, true},
        // a range never passes a real value, so only a text constant passes
        {"flag='yes' values='0:255'", small, false},
        {"flag='yes' values='0:255'", text, true},
        // no operator: every value fails
        {"flag='yes' values='3'", small, false},
        {"flag='yes' values='3'", text, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        CXMLMFConstantObject object;
        std::list<std::string> messages;
        // A failed parse ends the whole test, not just this row, since the answers of a
        // half-filled object would mean nothing.
        ASSERT_TRUE(Parse(object, c.attributes, messages));
        // A text constant has no numbers to compare, so it meets the demand for a constant and
        // nothing can fail it afterwards. flag='no' still refuses it, because it is a constant.
        EXPECT_EQ(c.accepted, object.Accepts(c.constant));
        // Rejects has to be the exact opposite of Accepts, with no third answer for a missing
        // constant.
        EXPECT_EQ(!c.accepted, object.Rejects(c.constant));
    }
}

TEST_F(CXMLMFConstantObjectTest, Describe)
{
    // Only a required constant leaves a word, with the blank after it as part of the text.
    // flag='no' and flag='is-any' both leave nothing, so the description does not tell them apart.
    const struct {
        const char* attributes;
        const char* text;
    } cases[] = {
        {"flag='yes' values='is-any'", "constant "},
        {"flag='no'", ""},
        {"flag='is-any'", ""},
    };
    for (const auto& c : cases) {
        CXMLMFConstantObject object;
        std::list<std::string> messages;
        ASSERT_TRUE(Parse(object, c.attributes, messages));
        std::ostringstream out;
        object.Describe(out);
        EXPECT_EQ(c.text, out.str());
    }
}

}  // namespace
