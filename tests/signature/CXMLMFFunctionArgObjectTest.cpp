// Reading "input" and "output" elements, struct fields, describing an
// argument, and matching actual arguments against it.
#include "signature/CXMLMFFunctionArgObject.h"

#include "host/TclDataObj.h"
#include "signature/CXMLMFCallArg.h"
#include "mfsig/CallLists.h"
#include "tests/signature/SignatureTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using sigtest::Joined;

class CXMLMFFunctionArgObjectTest : public sigtest::CSignatureTest {
protected:
    /// The argument read from the document element of xml, an "input" or "output".
    std::unique_ptr<CXMLMFFunctionArgObject> Parse(const std::string& xml,
                                                   std::list<std::string>& messages, bool& ok)
    {
        const CXMLMFElement* root = Root(xml);
        auto arg = std::make_unique<CXMLMFFunctionArgObject>(
            root->GetTag() == "input");
        ok = arg->Parse(root, messages);
        return arg;
    }

    // For XML that is expected to parse. The check is an EXPECT because the ASSERT macros need a
    // function returning void; after a failure the messages are printed and the caller still gets
    // a non-null argument.
    std::unique_ptr<CXMLMFFunctionArgObject> Read(const std::string& xml)
    {
        std::list<std::string> messages;
        bool ok = false;
        auto arg = Parse(xml, messages, ok);
        EXPECT_TRUE(ok) << Joined(messages);
        return arg;
    }

    static std::string Describe(const CXMLMFFunctionArgObject& arg)
    {
        std::ostringstream out;
        arg.Describe(out);
        return out.str();
    }

    static bool Accepts(const CXMLMFFunctionArgObject& arg, const std::string& list, bool isInput = true,
                        const std::vector<std::string>& skips = {})
    {
        std::unique_ptr<CXMLMFCallArg> actual = ReadCallArgument(CTclDataObj(list), isInput, skips);
        EXPECT_NE(nullptr, actual) << list;
        return actual && arg.Accepts(*actual);
    }
};

// Leaves the start tag open: a case adds its attributes and then "/>" or ">" with children and an
// end tag. Name and description are already present because leaving them out would bring messages
// of its own.
#define IN "<input name='x' description='d' "
// A whole element with limits that the matching tests rely on: a word length of 16 lies within
// 1:32, one of 40 does not.
#define Q "<quantizer mode='fixed' word='1:32' fractional='0:31' roundmode='floor' overflowmode='wrap'/>"

TEST_F(CXMLMFFunctionArgObjectTest, ParseMessages)
{
    const struct {
        const char* xml;
        const char* messages;
    } cases[] = {
        {"<output name='y' description='d'/>", ""},
        {"<output name='y' description='d' type='bogus'><shape/></output>", ""},  // nothing else read
        {"<output description='d'/>", "|Missing required attribute name on output\"\"."},
        {"<output name='y'/>", "|Missing required attribute description on output\"y\"."},
        {"<input name='x' description='d'/>", "|Missing required attribute type on input\"x\"."},
        {IN "type='double'/>", ""},
        {IN "type='Double'/>", ""},  // unknown types read as none, unreported
        {IN "type='double' ignoreunknownfields='maybe'/>",
         "|The attribute ignoreunknownfields is set to an unsupported boolean type on input\"x\"."},
        {IN "type='double'><shape type='vector'/><shape type='scalar'/></input>",
         "|There was an error parsing the shape element on input\"x\".  There can only be one shape "
         "child node."},
        {IN "type='double'><constant/></input>",
         "|Missing required attribute \"flag\" on \"constant\" element."
         "|There was an error parsing the constant element on input\"x\"."},
        {IN "type='double'><quantizer mode='fixed'/></input>",
         "|Missing required attribute \"word\" on \"quantizer\" element."
         "|There was an error parsing the quantizer element on input\"x\"."},
        {IN "type='struct'><input name='a' description='d' type='double'/></input>", ""},
        {IN "type='struct'><input name='a' description='d' type='double'><shape type='scalar'/>"
            "</input></input>",
         "|Illegal child element type shape found in struct input\"x\"."},
        {IN "type='struct'><constant flag='no'/>" Q "<input name='a' description='d' type='double'>"
            "<shape type='scalar'/></input></input>",
         "|Illegal child element type constant found in struct input\"x\"."
         "|Illegal child element type shape found in struct input\"x\"."
         "|Illegal child element type quantizer found in struct input\"x\"."},
        {IN "type='struct'><input name='i' description='d' type='struct'>"
            "<input name='a' description='d' type='double'><shape type='scalar'/></input></input>"
            "</input>",
         "|Illegal child element type shape found in struct input\"i\"."
         "|There was an error parsing an struct field element that is a child of input\"x\"."},
        {IN "type='struct'><input name='a' description='d'/></input>",
         "|Missing required attribute type on input\"a\"."
         "|There was an error parsing an struct field element that is a child of input\"x\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        std::list<std::string> messages;
        bool ok = false;
        Parse(c.xml, messages, ok);
        EXPECT_EQ(*c.messages == '\0', ok);
        EXPECT_EQ(c.messages, Joined(messages));
    }
}

TEST_F(CXMLMFFunctionArgObjectTest, WhatAParseStores)
{
    auto arg = Read(IN "type='double' ignoreunknownfields='yes'><constant flag='yes' values='is-any'/>"
                       "<shape type='scalar'/>" Q "</input>");
    EXPECT_EQ("x", arg->GetName());
    EXPECT_EQ("d", arg->GetDescription());
    EXPECT_TRUE(arg->IsInput());
    EXPECT_TRUE(arg->IgnoresUnknownFields());
    EXPECT_EQ(CXMLMFArgType::kDouble, arg->GetType().GetCode());
    ASSERT_NE(nullptr, arg->GetConstant());
    EXPECT_TRUE(arg->GetConstant()->GetFlag());
    ASSERT_NE(nullptr, arg->GetShape());
    EXPECT_EQ(CXMLShapeType::kScalar, arg->GetShape()->GetType().GetCode());
    EXPECT_NE(nullptr, arg->GetQuantizer());
    // An argument that is not a struct has no field container at all, so null is expected here and
    // not an empty one.
    EXPECT_EQ(nullptr, arg->GetFields());

    // Type names are case-sensitive. "Double" reads as kNone, yet the parse succeeds, which Read
    // checks on the way.
    auto type = Read(IN "type='Double'/>");
    EXPECT_EQ(CXMLMFArgType::kNone, type->GetType().GetCode());
    EXPECT_EQ(nullptr, type->GetShape());
}

// A duplicate child makes the parse fail without replacing what was read: the vector shape comes
// first and is kept, the scalar one is refused.
TEST_F(CXMLMFFunctionArgObjectTest, ASecondChildFailsButTheFirstStays)
{
    std::list<std::string> messages;
    bool ok = true;
    auto arg = Parse(IN "type='double'><shape type='vector'/><shape type='scalar'/></input>", messages, ok);
    EXPECT_FALSE(ok);
    ASSERT_NE(nullptr, arg->GetShape());
    EXPECT_EQ(CXMLShapeType::kVector, arg->GetShape()->GetType().GetCode());
}

TEST_F(CXMLMFFunctionArgObjectTest, StructFields)
{
    // Three elements but two names. Names come back sorted, so "a" is listed first although a "b"
    // was read before it.
    auto arg = Read(IN "type='struct'><input name='b' description='first b' type='double'/>"
                       "<input name='a' description='d' type='fi'/>"
                       "<input name='b' description='second b' type='fi'/></input>");
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), arg->GetFieldNames());
    // An ASSERT, since the next line dereferences the field that was found.
    ASSERT_NE(nullptr, arg->FindField("b"));
    EXPECT_EQ("second b", arg->FindField("b")->GetDescription());  // the later one takes the name
    EXPECT_EQ(nullptr, arg->FindField("c"));
    EXPECT_TRUE(arg->FindField("a")->IsInput());
}

TEST_F(CXMLMFFunctionArgObjectTest, NestedStructsKeepTheirOwnFields)
{
    auto arg = Read(IN "type='struct'><input name='inner' description='d' type='struct'>"
                       "<input name='leaf' description='d' type='double'/></input>"
                       "<input name='a' description='d' type='double'/></input>");
    // "leaf" is missing from the outer list: a field belongs to the struct directly around it, and
    // descendants are not gathered into one level.
    EXPECT_EQ((std::vector<std::string>{"a", "inner"}), arg->GetFieldNames());
    EXPECT_EQ((std::vector<std::string>{"leaf"}), arg->FindField("inner")->GetFieldNames());
    EXPECT_TRUE(Accepts(*arg, "x struct {{a double {1 1} {} {}} "
                              "{inner struct {{leaf double {1 1} {} {}}} {} {}}} {} {}"));
}

/// depth struct inputs, each the only field of the one around it.
std::string NestedStructs(int depth)
{
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml += "<input name='s' description='d' type='struct'>";
    // The innermost struct is left without fields, which is no parse error. A depth of 2 gives two
    // start tags followed by two end tags.
    for (int i = 0; i < depth; ++i)
        xml += "</input>";
    return xml;
}

TEST_F(CXMLMFFunctionArgObjectTest, NestingAsDeepAsAllowed)
{
    const int levels = CXMLMFArgType::kMaxFieldDepth + 1;  // the argument and its nested fields
    auto arg = Read(NestedStructs(levels));
    // Starts at 1 for the outermost argument, which is not reached through FindField. Each field
    // found adds one, and the walk ends at the innermost struct, where FindField returns null.
    int read = 1;
    for (const CXMLMFFunctionArgObject* level = arg.get(); level->FindField("s") != nullptr;
         level = level->FindField("s"))
        ++read;
    EXPECT_EQ(levels, read);
}

TEST_F(CXMLMFFunctionArgObjectTest, NestingDeeperFails)
{
    // As deep as the reader lets a file nest: refused in time, without
    // exhausting the stack.
    for (int levels : {CXMLMFArgType::kMaxFieldDepth + 2, CXMLBase::kMaxDepth - 1}) {
        SCOPED_TRACE(levels);
        std::list<std::string> messages;
        bool ok = true;
        Parse(NestedStructs(levels), messages, ok);
        EXPECT_FALSE(ok);
        // The struct that refuses the deeper field reports once, and each struct around it adds
        // one message while the failure travels outwards. With a limit of 100 that is 1 + 100 =
        // 101. The number is the same for both depths because nothing below the refused field is
        // read.
        ASSERT_EQ(static_cast<std::size_t>(CXMLMFArgType::kMaxFieldDepth) + 1, messages.size());
        // The limit is spelled out in this text while the count above follows the constant, so a
        // change of kMaxFieldDepth has to be made here too.
        EXPECT_EQ("Struct fields nested more than 100 levels deep found in struct input\"s\".",
                  messages.front());
        EXPECT_EQ("There was an error parsing an struct field element that is a child of input\"s\".",
                  messages.back());
    }
}

TEST_F(CXMLMFFunctionArgObjectTest, Describe)
{
    // The words come in the order constant, shape, type, each followed by a space. A constant with
    // flag 'no' adds nothing, nor does a quantizer, and an unknown type leaves just "x is ". A
    // struct is described by its fields in name order, without its own name; an output gives no
    // text.
    const struct {
        const char* xml;
        const char* text;
    } cases[] = {
        {IN "type='double'><constant flag='yes' values='is-any'/><shape type='scalar'/></input>",
         "x is constant scalar double "},
        {IN "type='double'><constant flag='no'/><shape type='is-any'/>" Q "</input>",
         "x is any shape double "},
        {IN "type='Double'/>", "x is "},
        {IN "type='struct'><input name='b' description='d' type='fi'/>"
            "<input name='a' description='d' type='double'/></input>",
         "a is double b is fi "},
        {"<output name='y' description='d'/>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(c.text, Describe(*Read(c.xml)));
    }
}

TEST_F(CXMLMFFunctionArgObjectTest, Accepts)
{
    // Properties given as {} in the actual list are not held against it, as the shape and format
    // rows show. Limits are exclusive for is-less-than: with 10 as the bound the row with 3 passes
    // and the one with 30 fails. Fields are compared in both directions: an extra field "c" is
    // refused unless ignoreunknownfields is 'yes', while a field of the signature that the call
    // lacks is refused even then.
    const struct {
        const char* xml;
        const char* actual;
        bool accepted;
    } cases[] = {
        {IN "type='double'/>", "x double {1 1} {} {}", true},
        {IN "type='double'/>", "x fi {1 1} {} {}", false},
        {IN "type='is-any'/>", "x fi {1 1} {} {}", true},
        {IN "type='is-any'/>", "x bogus {1 1} {} {}", false},
        // an unknown signature type accepts only actual types that are unknown too
        {IN "type='Double'/>", "x double {1 1} {} {}", false},
        {IN "type='Double'/>", "x Double {1 1} {} {}", true},
        {IN "type='double'><shape type='vector'/></input>", "x double {1 4} {} {}", true},
        {IN "type='double'><shape type='vector'/></input>", "x double {4 4} {} {}", false},
        {IN "type='double'><shape type='vector'/></input>", "x double {} {} {}", true},  // no shape given
        {IN "type='double'><constant flag='yes' values='is-less-than=10'/></input>",
         "x double {1 1} {} {3}", true},
        {IN "type='double'><constant flag='yes' values='is-less-than=10'/></input>",
         "x double {1 1} {} {30}", false},
        {IN "type='double'>" Q "</input>", "x double {1 1} {fixed floor wrap {16 8}} {}", true},
        {IN "type='double'>" Q "</input>", "x double {1 1} {fixed floor wrap {40 8}} {}", false},
        {IN "type='double'>" Q "</input>", "x double {1 1} {} {}", true},  // no format given
        // structs: field by field
        {IN "type='struct'><input name='a' description='d' type='double'/>"
            "<input name='b' description='d' type='fi'/></input>",
         "x struct {{a double {1 1} {} {}} {b fi {1 1} {} {}}} {} {}", true},
        {IN "type='struct'><input name='a' description='d' type='double'/>"
            "<input name='b' description='d' type='fi'/></input>",
         "x struct {{a double {1 1} {} {}} {b double {1 1} {} {}}} {} {}", false},
        {IN "type='struct'><input name='a' description='d' type='double'/>"
            "<input name='b' description='d' type='fi'/></input>",
         "x struct {{a double {1 1} {} {}} {b fi {1 1} {} {}} {c fi {1 1} {} {}}} {} {}", false},
        {IN "type='struct' ignoreunknownfields='yes'><input name='a' description='d' type='double'/>"
            "<input name='b' description='d' type='fi'/></input>",
         "x struct {{a double {1 1} {} {}} {b fi {1 1} {} {}} {c fi {1 1} {} {}}} {} {}", true},
        {IN "type='struct' ignoreunknownfields='no'><input name='a' description='d' type='double'/>"
            "<input name='b' description='d' type='fi'/></input>",
         "x struct {{a double {1 1} {} {}} {b fi {1 1} {} {}} {c fi {1 1} {} {}}} {} {}", false},
        {IN "type='struct' ignoreunknownfields='yes'><input name='a' description='d' type='double'/>"
            "</input>",
         "x struct {{b double {1 1} {} {}}} {} {}", false},  // a field of the signature is missing
        {IN "type='struct'/>", "x struct {} {} {}", false},  // an actual struct without fields
    };
    for (const auto& c : cases) {
        // Starts from a std::string because two char pointers cannot be added. Both texts are
        // needed, since several rows share the same signature.
        SCOPED_TRACE(std::string(c.xml) + " / " + c.actual);
        auto arg = Read(c.xml);
        EXPECT_EQ(c.accepted, Accepts(*arg, c.actual));
    }
}

TEST_F(CXMLMFFunctionArgObjectTest, DirectionAndOutputs)
{
    auto input = Read(IN "type='double'/>");
    // Type and size would fit; the direction alone causes the rejection.
    EXPECT_FALSE(Accepts(*input, "x double {1 1} {} {}", false));
    auto output = Read("<output name='y' description='d'/>");
    EXPECT_TRUE(Accepts(*output, "y bogus {0 0} {signed x y {1 2}} {}", false));  // direction only
    EXPECT_FALSE(Accepts(*output, "y double {1 1} {} {}", true));
}

TEST_F(CXMLMFFunctionArgObjectTest, SkippedPropertiesAreNotTested)
{
    auto arg = Read(IN "type='double'><constant flag='yes' values='is-less-than=10'/>"
                       "<shape type='scalar'/>" Q "</input>");
    // Breaks three rules at once: {4 4} is no scalar, the format differs from the quantizer in
    // sign, rounding, overflow and lengths, and 30 is not less than 10. The type still fits, so it
    // cannot be the reason for a rejection.
    const char* const misfit = "x double {4 4} {ufixed round saturate {99 99}} {30}";
    // Each of the three rejections skips two properties and so rests on the one left over: here
    // the constant, then the shape, then the quantizer. The last call skips all three and passes.
    EXPECT_FALSE(Accepts(*arg, misfit, true, {"quantization", "shape"}));
    EXPECT_FALSE(Accepts(*arg, misfit, true, {"quantization", "constant"}));
    EXPECT_FALSE(Accepts(*arg, misfit, true, {"shape", "constant"}));
    EXPECT_TRUE(Accepts(*arg, misfit, true, {"quantization", "shape", "constant"}));
}

TEST_F(CXMLMFFunctionArgObjectTest, QuantizerTestFollowsThePass)
{
    auto arg = Read(IN "type='double'>" Q "</input>");
    std::unique_ptr<CXMLMFCallArg> actual =
        ReadCallArgument(CTclDataObj("x double {1 1} {fixed floor wrap {40 8}} {}"), true, {});
    ASSERT_NE(nullptr, actual);
    EXPECT_FALSE(arg->Accepts(*actual, CXMLMFPass::kCollect));
    EXPECT_TRUE(actual->GetQuantizer()->IsChanged(CXMLMFCallQuantizer::kChangedWord));
    EXPECT_TRUE(arg->Accepts(*actual, CXMLMFPass::kWord));
}

}  // namespace
