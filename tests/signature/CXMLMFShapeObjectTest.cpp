// Reading "shape" elements, describing them, and the shape test.
#include "signature/CXMLMFShapeObject.h"

#include "signature/CXMLMFCallShape.h"
#include "signature/CXMLOperator.h"
#include "tests/signature/SignatureTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace {

using sigtest::Joined;

// The base class keeps the XML reader alive until TearDown, so the element handed to Parse stays
// valid while the test runs.
class CXMLMFShapeObjectTest : public sigtest::CSignatureTest {
protected:
    bool Parse(CXMLMFShapeObject& object, const std::string& attributes,
               std::list<std::string>& messages)
    {
        // The attributes are pasted in as written, so they must bring their own quotes and form
        // well-formed XML.
        return object.Parse(Root("<shape " + attributes + "/>"), messages);
    }
};

// The attribute name is case-sensitive, so "Type" counts as missing, while an odd value of "type"
// passes. A size must be an operator: a plain "4" is refused, "is-power-of=2" is not.
TEST_F(CXMLMFShapeObjectTest, ParseMessages)
{
    // Taken from CXMLOperator so that the expected messages follow its wording.
    const std::string help = CXMLOperator::HelpText();
    const struct {
        const char* attributes;
        std::string messages;
    } cases[] = {
        {"type='vector'", ""},
        {"type='Vector'", ""},  // not recognised, and not reported
        {"type='matrix' rowsize='is-power-of=2' colsize='1:2:9'", ""},
        {"Type='vector'", "|Missing required attribute \"type\" on \"shape\" element."},
        {"type='vector' rowsize='4'",
         "|Invalid operator \"4\" on \"shape\" element attribute \"rowsize\". Valid operator types are "
             + help},
        {"type='vector' colsize='is-nothing'",
         "|Invalid operator \"is-nothing\" on \"shape\" element attribute \"colsize\". Valid "
         "operator types are "
             + help},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        CXMLMFShapeObject object;
        std::list<std::string> messages;
        // An empty expected text doubles as the expected result: Parse returns true exactly when
        // the row has no message.
        EXPECT_EQ(c.messages.empty(), Parse(object, c.attributes, messages));
        EXPECT_EQ(c.messages, Joined(messages));
    }
}

// Both the type and the size operators must agree. A 5 x 1 shape is a vector but fails rowsize
// "is-equal-to=1"; 2 x 4 is a matrix but fails "is-less-than=4", as 4 is not below 4. The range
// 1:2:9 allows 1, 3, 5, 7 and 9, so 4 rows fail. A 1 x 1 shape is a scalar and no vector.
TEST_F(CXMLMFShapeObjectTest, Accepts)
{
    const struct {
        const char* attributes;
        int rows, cols;
        bool accepted;
    } cases[] = {
        {"type='vector'", 1, 5, true},
        {"type='vector'", 5, 1, true},
        {"type='vector'", 1, 1, false},
        {"type='vector'", 3, 3, false},
        {"type='vector' rowsize='is-equal-to=1'", 1, 5, true},
        {"type='vector' rowsize='is-equal-to=1'", 5, 1, false},
        {"type='scalar'", 1, 1, true},
        {"type='scalar'", 1, 2, false},
        {"type='matrix'", 2, 2, true},
        {"type='matrix' colsize='is-less-than=4'", 2, 4, false},
        {"type='is-any'", 0, 0, true},
        {"type='is-any' rowsize='1:2:9'", 4, 1, false},
        // an unrecognised type accepts only counts that are none of the three
        {"type='Vector'", 0, 4, true},
        {"type='Vector'", 1, 4, false},
        {"type='Vector'", 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.attributes) + " " + std::to_string(c.rows) + " x "
                     + std::to_string(c.cols));
        CXMLMFShapeObject object;
        std::list<std::string> messages;
        // Fatal, because the answers below mean nothing for an object that failed to parse; it
        // ends the whole test, later rows included.
        ASSERT_TRUE(Parse(object, c.attributes, messages));
        EXPECT_EQ(c.accepted, object.Accepts(CXMLMFCallShape(c.rows, c.cols)));
        // Rejects must be the exact opposite of Accepts, also for an unrecognised type.
        EXPECT_EQ(!c.accepted, object.Rejects(CXMLMFCallShape(c.rows, c.cols)));
    }
}

// The trailing space belongs to the text, so a caller can stream the next word straight after it.
TEST_F(CXMLMFShapeObjectTest, Describe)
{
    const struct {
        const char* type;
        const char* text;
    } cases[] = {
        {"is-any", "any shape "},
        {"matrix", "matrix "},
        {"scalar", "scalar "},
    };
    for (const auto& c : cases) {
        CXMLMFShapeObject object;
        std::list<std::string> messages;
        ASSERT_TRUE(Parse(object, std::string("type='") + c.type + "'", messages));
        std::ostringstream out;
        object.Describe(out);
        EXPECT_EQ(c.text, out.str());
    }
}

TEST_F(CXMLMFShapeObjectTest, DescribingAnUnrecognisedTypeThrows)
{
    CXMLMFShapeObject object;
    std::list<std::string> messages;
    // Parsing succeeds without a message, so Describe is where the unrecognised type first shows
    // as an error.
    ASSERT_TRUE(Parse(object, "type='Vector'", messages));
    std::ostringstream out;
    try {
        object.Describe(out);
        // Makes the test fail if Describe returns normally.
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Invalid XML Shape Type", e.what());
    }
}

}  // namespace
