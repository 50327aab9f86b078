// Actual arguments read from their list form, leniently and strictly,
// written back, and a call's argument lists.
#include "mfsig/CallLists.h"

#include "host/TclDataObj.h"
#include "signature/CXMLMFQuantizerWriter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Parses argument text with the lenient reader, fits number formats, writes arguments back as Tcl
// list text and compares the result with exact strings. Lenient reading answers a malformed
// argument with null and carries on, while strict reading refuses the whole call and fills a
// problem text. Fitting changes the argument in place and must come before writing, since it is
// the step that yields the sentences about changed lengths. The helpers here wrap these calls so
// that a test can start from plain text.
std::unique_ptr<CXMLMFCallArg> Read(const std::string& list, bool isInput = true,
                                    const std::vector<std::string>& skips = {})
{
    return ReadCallArgument(CTclDataObj(list), isInput, skips);
}

/// The sentences as the command once gave them, in one text.
std::string Report(const std::vector<std::string>& sentences)
{
    // Each sentence brings its own line break and tabs in front, so no sentences give an empty
    // text. Tests compare with "" to show that fitting changed nothing.
    std::string report;
    for (const std::string& sentence : sentences)
        report += "\n\t\t\t" + sentence;
    return report;
}

/// Fitted as locating fits it, then written.
std::string Written(CXMLMFCallArg& arg, std::string& report, int index = 1)
{
    // FitArgument alters arg itself, so after this call the argument holds the fitted lengths, not
    // those that were read.
    std::vector<std::string> sentences;
    CXMLMFQuantizerWriter::FitArgument(arg, false, index, sentences);
    // Appended, not assigned: a test that calls this twice with one report must clear it in
    // between.
    report += Report(sentences);
    CTclDataObj target;
    // The target has to be a list before writing, because the argument is added to it as one
    // element.
    target.MakeList();
    WriteCallArgument(arg, target);
    // The five parts must arrive nested in a single element. Were they appended one by one, the
    // count would be 5 and element 0 would be just the name.
    EXPECT_EQ(1, target.GetNumElements());
    return target.GetElement(0).GetStringValue();
}

// Lenient reading of both lists of a call. Leaving out the reading mode is what selects it; the
// strict tests below pass TCallReading::Strict and a problem text.
std::unique_ptr<CXMLMFCall> Call(const char* inputs, const std::vector<std::string>& inputSkips,
                                 const char* outputs, const std::vector<std::string>& outputSkips)
{
    return ReadCall(CTclDataObj(inputs), inputSkips, CTclDataObj(outputs), outputSkips);
}

TEST(CXMLMFCallArgTest, ReadsEveryPart)
{
    // The five places are name, type, shape, quantizer and constant. An empty last place still has
    // to be written, as a list of four elements is malformed.
    std::unique_ptr<CXMLMFCallArg> arg = Read("x double {1 4} {fixed floor wrap {16 8}} {}");
    ASSERT_NE(nullptr, arg);
    EXPECT_EQ("x", arg->GetName());
    EXPECT_TRUE(arg->IsInput());
    EXPECT_EQ(CXMLMFArgType::kDouble, arg->GetType().GetCode());
    ASSERT_NE(nullptr, arg->GetShape());
    EXPECT_EQ(1, arg->GetShape()->GetRows());
    EXPECT_EQ(4, arg->GetShape()->GetCols());
    ASSERT_NE(nullptr, arg->GetQuantizer());
    // The quantizer carries the direction too, taken from the isInput flag given to the reader,
    // which is true by default here.
    EXPECT_TRUE(arg->GetQuantizer()->IsInput());
    EXPECT_EQ(16, arg->GetQuantizer()->GetWord());
    EXPECT_EQ(8, arg->GetQuantizer()->GetFractional());
    EXPECT_EQ(CXMLQuantizeSignType::kFixed, arg->GetQuantizer()->GetSign().GetCode());
    EXPECT_EQ(CXMLQuantizeRoundType::kFloor, arg->GetQuantizer()->GetRound().GetCode());
    EXPECT_EQ(CXMLQuantizeOverflowType::kWrap, arg->GetQuantizer()->GetOverflow().GetCode());
    ASSERT_NE(nullptr, arg->GetConstant());  // always a record, here of no constant
    EXPECT_FALSE(arg->GetConstant()->IsConstant());
    EXPECT_EQ(nullptr, arg->GetFields());
}

// Shows which records exist after a lenient read. A shape of three counts or a format of three
// elements gives no record but keeps the argument, and an unknown type becomes kNone, matched with
// regard to case: "Double" is not "double".
TEST(CXMLMFCallArgTest, WhatEachPlaceGives)
{
    const struct {
        const char* list;
        int type;
        bool shape, quantizer, constant;
        // Number of fields, or -1 where GetFields() gives null. The two differ: an argument
        // without any sound field has no map at all, not an empty one.
        int fields;
    } cases[] = {
        {"x double {} {} {}", CXMLMFArgType::kDouble, false, false, false, -1},
        {"x double {1 2 3} {fixed floor wrap} {}", CXMLMFArgType::kDouble, false, false, false, -1},
        {"x double {2 2} {} {1 2.5 -3}", CXMLMFArgType::kDouble, true, false, true, -1},
        {"x fi {2 2} {} 7", CXMLMFArgType::kFi, true, false, true, -1},
        {"x string {1 1} {} {a b}", CXMLMFArgType::kString, true, false, true, -1},
        {"x string {1 1} {} {}", CXMLMFArgType::kString, true, false, false, -1},
        {"x Double {1 1} {} {}", CXMLMFArgType::kNone, true, false, false, -1},
        {"x {double fi} {1 1} {} {}", CXMLMFArgType::kNone, true, false, false, -1},
        {"x {} {1 1} {} {}", CXMLMFArgType::kNone, true, false, false, -1},
        // a struct's or any type's third element holds its fields
        {"s struct {{a double {1 1} {} {}} {b fi {1 1} {} {}}} {} {}", CXMLMFArgType::kStruct, false,
         false, false, 2},
        {"s is-any {{a double {1 1} {} {}}} {} {}", CXMLMFArgType::kAny, false, false, false, 1},
        {"s is-any {1 4} {} {}", CXMLMFArgType::kAny, false, false, false, -1},  // no field in it
        {"s struct {} {} {}", CXMLMFArgType::kStruct, false, false, false, -1},
        // a malformed field is left out
        {"s struct {{a double {1 1} {} {}} {b fi}} {} {}", CXMLMFArgType::kStruct, false, false,
         false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        std::unique_ptr<CXMLMFCallArg> arg = Read(c.list);
        ASSERT_NE(nullptr, arg);
        EXPECT_EQ(c.type, arg->GetType().GetCode());
        EXPECT_EQ(c.shape, arg->GetShape() != nullptr);
        EXPECT_EQ(c.quantizer, arg->GetQuantizer() != nullptr);
        // Checked before use in every case, because the constant record exists even when the last
        // place is empty; IsConstant() tells the two apart.
        ASSERT_NE(nullptr, arg->GetConstant());
        EXPECT_EQ(c.constant, arg->GetConstant()->IsConstant());
        EXPECT_EQ(c.fields, arg->GetFields() ? static_cast<int>(arg->GetFields()->size()) : -1);
    }
}

// One place in the list, two kinds of content: under double, {1 2.5 -3} is split into three
// numbers, while under string, {a b} stays one text with its space.
TEST(CXMLMFCallArgTest, ConstantValuesAndTexts)
{
    std::unique_ptr<CXMLMFCallArg> values = Read("x double {1 3} {} {1 2.5 -3}");
    ASSERT_NE(nullptr, values);
    EXPECT_EQ((std::vector<double>{1, 2.5, -3}), values->GetConstant()->GetValues());
    std::unique_ptr<CXMLMFCallArg> text = Read("x string {1 1} {} {a b}");
    ASSERT_NE(nullptr, text);
    EXPECT_TRUE(text->GetConstant()->IsTextConstant());
    EXPECT_EQ("a b", text->GetConstant()->GetText());
}

TEST(CXMLMFCallArgTest, TypeWithParameters)
{
    // The form the writer gives "is-any" reads back as "is-any".
    std::unique_ptr<CXMLMFCallArg> any = Read("s {is-any {-1 -1}} {} {} {}");
    // The -1 pair is accepted as parameters here, so a type place of two elements is not malformed
    // in itself.
    ASSERT_NE(nullptr, any);
    EXPECT_EQ(CXMLMFArgType::kAny, any->GetType().GetCode());
    // Other names do not take parameters.
    std::unique_ptr<CXMLMFCallArg> other = Read("x {double {1 2}} {1 1} {} {}");
    ASSERT_NE(nullptr, other);
    // The argument survives with type kNone: {double {1 2}} is an unknown type to the lenient
    // reader, not a reason to give null.
    EXPECT_EQ(CXMLMFArgType::kNone, other->GetType().GetCode());
}

// The two gf numbers are kept in the type and must come out again in the same order, so {gf {3
// 11}} is the same text after a read and a write.
TEST(CXMLMFCallArgTest, GfParameters)
{
    std::unique_ptr<CXMLMFCallArg> arg = Read("g {gf {3 11}} {1 1} {} {}");
    ASSERT_NE(nullptr, arg);
    EXPECT_EQ(CXMLMFArgType::kGf, arg->GetType().GetCode());
    EXPECT_EQ(3, arg->GetType().GetGfFirst());
    EXPECT_EQ(11, arg->GetType().GetGfSecond());
    std::string report;
    EXPECT_EQ("g {gf {3 11}} {1 1} {} {}", Written(*arg, report));
}

// These faults cost the whole argument, unlike the odd shapes and types above that cost only their
// own part. The dividing line is fine: {fixed floor wrap} merely gives no quantizer, but {fixed
// floor wrap {16}} gives null. The last case is 2 to the power 32, one more than 32 unsigned bits
// can hold, and it must be refused, not cut to 0.
TEST(CXMLMFCallArgTest, MalformedGivesNull)
{
    const char* const cases[] = {
        "x double {1 4} {fixed floor wrap {16 8}}",  // four elements
        "{x y} double {1 4} {} {}",  // the name is two elements
        "{} double {1 4} {} {}",  // and here none
        "x double {1 4} {fixed floor wrap {16 8}} {",  // no list at all
        "x double {1 four} {} {}",  // a count that is no integer
        "x double {1 4} {fixed floor wrap {16 eight}} {}",
        "x double {1 4} {fixed floor wrap {16}} {}",  // a length missing
        "x double {1 4} {} {1 two}",  // a constant value that is no number
        "x {gf {3}} {1 1} {} {}",  // a gf parameter missing
        "x double {1 4} {fixed floor wrap {16 4294967296}} {}",  // past 32 bits
    };
    for (const char* list : cases) {
        SCOPED_TRACE(list);
        EXPECT_EQ(nullptr, Read(list));
    }
}

TEST(CXMLMFCallArgTest, DeeplyNestedFieldsAreMalformed)
{
    // Nested as values, so that Tcl does the quoting.
    CTclDataObj value(std::string("leaf double {1 1} {} {}"));
    // The bound is inclusive, so the leaf ends up inside kMaxFieldDepth + 1 structs, one more than
    // the reader follows.
    for (int depth = 0; depth <= CXMLMFArgType::kMaxFieldDepth; ++depth) {
        CTclDataObj fields;
        fields.MakeList();
        // The value so far becomes the only field of a new struct, so each pass adds one level on
        // the outside.
        fields.AppendObject(value);
        CTclDataObj outer;
        outer.MakeList();
        outer.AppendText("s");
        outer.AppendText("struct");
        outer.AppendObject(fields);
        // The two empty texts fill the quantizer and constant places. Without them the struct
        // would have three elements and be malformed for that reason, not for its depth.
        outer.AppendText("");
        outer.AppendText("");
        value = outer;
    }
    // The innermost struct is one level too deep: its field is left out.
    std::unique_ptr<CXMLMFCallArg> arg = ReadCallArgument(value, true, {});
    ASSERT_NE(nullptr, arg);
    const CXMLMFCallArg* level = arg.get();
    int depth = 0;
    // Goes down through the single field of each level and stops at the first one without a map.
    // FindField cannot give null here, as the name comes from that level's own list.
    while (level->GetFields() != nullptr) {
        level = level->FindField(level->GetFieldNames().front());
        ++depth;
    }
    // Of the kMaxFieldDepth + 1 structs, the walk takes kMaxFieldDepth steps and so ends on the
    // innermost one.
    EXPECT_EQ(CXMLMFArgType::kMaxFieldDepth, depth);
    // Ending on "s" and not on "leaf" proves that the struct itself was kept and just its field
    // was lost.
    EXPECT_EQ("s", level->GetName());
}

TEST(CXMLMFCallArgTest, SkipNames)
{
    // Three names are given and one takes effect. "bogus" and "Shape" are passed over without an
    // error, which is the lenient counterpart to CheckSkipNames.
    std::unique_ptr<CXMLMFCallArg> arg =
        Read("x double {1 4} {} {}", true, {"quantization", "bogus", "Shape"});
    ASSERT_NE(nullptr, arg);
    EXPECT_TRUE(arg->SkipsQuantization());
    EXPECT_FALSE(arg->SkipsShape());  // names are exact
    EXPECT_FALSE(arg->SkipsConstant());
    // Skips can be added after reading, and they add up: the earlier quantization skip is not
    // cleared by a later one.
    arg->ApplySkip("shape");
    arg->ApplySkip("constant");
    EXPECT_TRUE(arg->SkipsShape());
    EXPECT_TRUE(arg->SkipsConstant());

    // Fields get the same names.
    std::unique_ptr<CXMLMFCallArg> s = Read("s struct {{a double {1 1} {} {}}} {} {}", true, {"shape"});
    ASSERT_NE(nullptr, s);
    ASSERT_NE(nullptr, s->FindField("a"));
    // The skip was given for the struct alone, so the reader has to hand it down to the fields it
    // builds.
    EXPECT_TRUE(s->FindField("a")->SkipsShape());
}

TEST(CXMLMFCallArgTest, Fields)
{
    // Builds the argument by hand, without the reader, to test the field map on its own.
    CXMLMFCallArg arg("s", true);
    arg.SetType(CXMLMFArgType(CXMLMFArgType::kStruct));
    EXPECT_EQ(nullptr, arg.GetFields());
    arg.AddField(nullptr);
    EXPECT_EQ(nullptr, arg.GetFields());  // a null field does not make the map
    arg.AddField(std::make_unique<CXMLMFCallArg>("b", true));
    arg.AddField(std::make_unique<CXMLMFCallArg>("a", true));
    auto replacement = std::make_unique<CXMLMFCallArg>("b", true);
    // The address is noted before the move, as replacement is null afterwards. It shows below that
    // the later "b" took the place of the first.
    const CXMLMFCallArg* kept = replacement.get();
    arg.AddField(std::move(replacement));
    // The fields were added as b, a, b: names come out sorted and a repeated name counts once.
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), arg.GetFieldNames());
    EXPECT_EQ(kept, arg.FindField("b"));
    EXPECT_EQ(nullptr, arg.FindField("c"));
}

// Reading and writing give a normal form, not always the same text: the constant 1 becomes 1.0,
// the unknown type Double becomes none, is-any gains its {-1 -1} and fields are put in order of
// name. The normal form itself must be readable again.
TEST(CXMLMFCallArgTest, WritesBackWhatItRead)
{
    const struct {
        const char* list;
        const char* written;
    } cases[] = {
        {"x double {1 4} {fixed floor wrap {16 8}} {}", "x double {1 4} {fixed floor wrap {16 8}} {}"},
        {"x fi {2 2} {} {1 2.5}", "x fi {2 2} {} {1.0 2.5}"},
        {"x string {1 1} {} {a b}", "x string {1 1} {} {a b}"},
        // no shape record: an empty shape part; always five elements
        {"x double {} {} {}", "x double {} {} {}"},
        {"x Double {1 1} {} {}", "x none {1 1} {} {}"},
        {"s is-any {{b fi {1 1} {} {}} {a fi {1 1} {} {}}} {} {}",
         "s {is-any {-1 -1}} {{a fi {1 1} {} {}} {b fi {1 1} {} {}}} {} {}"},  // fields by name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        std::unique_ptr<CXMLMFCallArg> arg = Read(c.list);
        ASSERT_NE(nullptr, arg);
        std::string report;
        const std::string written = Written(*arg, report);
        EXPECT_EQ(c.written, written);
        // The only format here is {16 8}, which needs no fitting, so an empty report is expected
        // for each case.
        EXPECT_EQ("", report);
        // What was written reads back.
        EXPECT_EQ(5, CTclDataObj(written).GetNumElements());
        EXPECT_NE(nullptr, Read(written));
    }
}

// Fitting shortens both lengths by the same amount, so the bits before the binary point stay. For
// {60 20} the word drops by 7 to 53 and the fraction to 13, and 60 - 20 = 53 - 13 = 40. The index
// 3 passed to Written becomes "third" in the sentence.
TEST(CXMLMFCallArgTest, WritingFitsTheQuantizerAndNumbersFields)
{
    std::unique_ptr<CXMLMFCallArg> arg = Read("x double {1 1} {ufixed floor wrap {60 20}} {}");
    ASSERT_NE(nullptr, arg);
    std::string report;
    EXPECT_EQ("x double {1 1} {ufixed floor wrap {53 13}} {}", Written(*arg, report, 3));
    EXPECT_EQ("\n\t\t\tThe third input's word length was changed from 60 to 53."
              "\n\t\t\tThe third input's fractional length was changed from 20 to 13.",
              report);

    // Read as an output, so the sentences say "output". The quantizer sits on field a, not on the
    // struct, so this passes only if fitting goes down into fields. Here {40 16} becomes {31 7},
    // keeping 24 bits before the point.
    std::unique_ptr<CXMLMFCallArg> s =
        Read("s struct {{a double {1 1} {ufixed floor wrap {40 16}} {}}} {} {}", false);
    ASSERT_NE(nullptr, s);
    // Written appends to the report, so the sentences of the first argument have to go first.
    report.clear();
    EXPECT_EQ("s struct {{a double {1 1} {ufixed floor wrap {31 7}} {}}} {} {}", Written(*s, report));
    EXPECT_EQ("\n\t\t\tThe #4294967295 output's word length was changed from 40 to 31."
              "\n\t\t\tThe #4294967295 output's fractional length was changed from 16 to 7.",
              report);
}

// Lenient reading accepts the sign mode "signed", and the trouble shows up only on writing. The
// target must still have no elements after the throw, so an argument has to be complete before it
// is appended.
TEST(CXMLMFCallArgTest, AModeWithoutAFormThrowsAndLeavesTheTarget)
{
    std::unique_ptr<CXMLMFCallArg> arg = Read("x double {1 1} {signed floor wrap {16 8}} {}");
    ASSERT_NE(nullptr, arg);
    CTclDataObj target;
    target.MakeList();
    EXPECT_THROW(WriteCallArgument(*arg, target), std::runtime_error);
    EXPECT_EQ(0, target.GetNumElements());
}

TEST(CXMLMFCallTest, ReadsBothLists)
{
    // Each list has its own skip names: shape is for inputs and constant for outputs, and neither
    // may leak to the other side.
    auto read = Call("{a double {1 1} {} {}} {b fi {1 1} {} {}} {bad}", {"shape"},
                     "{y double {1 1} {} {}}", {"constant"});
    CXMLMFCall& call = *read;
    ASSERT_EQ(3, call.GetInputCount());
    ASSERT_EQ(1, call.GetOutputCount());
    EXPECT_EQ("a", call.GetInput(0)->GetName());
    EXPECT_TRUE(call.GetInput(0)->IsInput());
    EXPECT_TRUE(call.GetInput(1)->SkipsShape());
    EXPECT_EQ(nullptr, call.GetInput(2));  // malformed, but it keeps its place
    // Positions outside 0 to 2 also give null, so null alone does not tell a malformed argument
    // from one that is not there; the count does.
    EXPECT_EQ(nullptr, call.GetInput(3));
    EXPECT_EQ(nullptr, call.GetInput(-1));
    EXPECT_FALSE(call.GetOutput(0)->IsInput());
    EXPECT_TRUE(call.GetOutput(0)->SkipsConstant());
    EXPECT_FALSE(call.GetOutput(0)->SkipsShape());

    // These reach every argument of one side after reading. Input 2 is null at this point, so
    // ApplySkipToInputs has to step over empty places.
    call.ApplySkipToOutputs("shape");
    call.ApplySkipToInputs("quantization");
    EXPECT_TRUE(call.GetOutput(0)->SkipsShape());
    EXPECT_TRUE(call.GetInput(0)->SkipsQuantization());
    EXPECT_FALSE(call.GetOutput(0)->SkipsQuantization());
}

// The open brace makes the whole text unreadable as a list, and it counts as one null argument,
// not as none. An empty text is a valid list and gives a count of 0.
TEST(CXMLMFCallTest, AValueThatIsNoListIsOneMalformedArgument)
{
    auto read = Call("{a double", {}, "", {});
    CXMLMFCall& call = *read;
    EXPECT_EQ(1, call.GetInputCount());
    EXPECT_EQ(nullptr, call.GetInput(0));
    EXPECT_EQ(0, call.GetOutputCount());
}

TEST(CXMLMFCallTest, WritesEachListAsOneElement)
{
    // The lengths {16 16} leave a fixed format no bit beyond the fraction, so fitting raises the
    // word to 17. The second input is null.
    auto call = Call("{a double {1 1} {fixed floor wrap {16 16}} {}} {bad}", {},
                     "{y double {1 1} {} {}}", {});
    std::vector<std::string> sentences;
    // Only input 0 is fitted, because the call dereferences the pointer and input 1 is null.
    CXMLMFQuantizerWriter::FitArgument(*call->GetInput(0), false, 1, sentences);
    // The null argument is written as an empty element, so later arguments would keep their
    // positions.
    EXPECT_EQ("{a double {1 1} {fixed floor wrap {17 16}} {}} {}",
              WriteCallArguments(call->GetInputs()).GetStringValue());
    EXPECT_EQ("{y double {1 1} {} {}}", WriteCallArguments(call->GetOutputs()).GetStringValue());
    EXPECT_EQ("\n\t\t\tThe first input's word length was changed from 16 to 17.", Report(sentences));
}

// A single fault makes strict reading give no call at all, even with a sound output beside it. The
// problem text is a path to the fault: side, place counted from 1 and name, then the same for each
// field on the way down, as in "input 1 (s): field 2 (s): field 2 (b)". The texts are compared
// whole, so any change of wording has to be made here too.
TEST(CallListsTest, StrictReadingSaysWhatIsWrongAndWhere)
{
    const struct {
        const char* inputs;
        const char* problem;
    } cases[] = {
        // an argument type that does not exist
        {"{x fx {1 64} {fixed floor wrap {16 8}} {}}",
         "input 1 (x): \"fx\" is not an argument type: use is-any, double, gf, complex, struct, "
         "fi, string or quantizer"},
        // a mode misspelt
        {"{x fi {1 64} {fixed flor wrap {16 8}} {}}",
         "input 1 (x): round mode \"flor\" is not one of floor, round, nearest or is-any"},
        {"{x fi {1 64} {signed floor wrap {16 8}} {}}",
         "input 1 (x): sign mode \"signed\" is not one of is-any, fixed or ufixed"},
        {"{x fi {1 64} {fixed floor clip {16 8}} {}}",
         "input 1 (x): overflow mode \"clip\" is not one of wrap, saturate or is-any"},
        // a flat shape: one count where two are needed
        {"{x fi {1 4} {} {}} {h fi 64 {} {}}",
         "input 2 (h): shape \"64\" is not {rows cols}: give both counts"},
        // the wrong number of elements, one side and the other
        {"{x fi {1 64} {fixed floor wrap {16 8}}}",
         "input 1 (x): 4 elements, where an argument has 5: {name type {rows cols} {sign round "
         "overflow {word fractional}} constant}"},
        {"{x fi {1 64} {} {} extra}",
         "input 1 (x): 6 elements, where an argument has 5: {name type {rows cols} {sign round "
         "overflow {word fractional}} constant}"},
        // counts, lengths and values that are no numbers
        {"{x fi {1 n} {} {}}", "input 1 (x): the column count \"n\" is not an integer"},
        {"{x fi {1 4} {fixed floor wrap {16 eight}} {}}",
         "input 1 (x): the fractional length \"eight\" is not an integer"},
        {"{x fi {1 4} {fixed floor wrap 16} {}}",
         "input 1 (x): lengths \"16\" are not {word fractional}"},
        {"{x fi {1 4} {fixed floor {16 8}} {}}",
         "input 1 (x): format \"fixed floor {16 8}\" is not {sign round overflow {word fractional}}"},
        {"{x fi {1 4} {} {1 two}}", "input 1 (x): constant value \"two\" is not a number"},
        // a field of a struct
        {"{s struct {{a fi {1 1} {} {}} {b fx {1 1} {} {}}} {} {}}",
         "input 1 (s): field 2 (b): \"fx\" is not an argument type: use is-any, double, gf, "
         "complex, struct, fi, string or quantizer"},
        // two fields of one name: the second would hide the first
        {"{s struct {{a fi {1 1} {} {}} {s struct {{b fi {} {} {}} {b fi {} {} {}}} {} {}}} {} {}}",
         "input 1 (s): field 2 (s): field 2 (b): the name \"b\" is given twice"},
        {"{{x y} fi {1 4} {} {}}", "input 1 (x y): the name \"x y\" is not one word"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inputs);
        // Fresh for each case, so that a text left from the case before cannot make this one pass.
        std::string problem;
        // The output is well formed in every case, so the problem can come from the inputs alone.
        EXPECT_EQ(nullptr, ReadCall(CTclDataObj(c.inputs), {}, CTclDataObj("{y fi {1 1} {} {}}"),
                                    {}, TCallReading::Strict, &problem));
        EXPECT_EQ(c.problem, problem);
    }
    // A value that is no list: Tcl's words, which the test host words its own way.
    std::string notList;
    EXPECT_EQ(nullptr, ReadCall(CTclDataObj("{x fi"), {}, CTclDataObj(""), {}, TCallReading::Strict,
                                &notList));
    // rfind from position 0 can match only at the very start, so this asks for the prefix "inputs:
    // " and leaves the rest of the message open. The prefix has no number, since there are no
    // arguments to count.
    EXPECT_EQ(0u, notList.rfind("inputs: ", 0)) << notList;
    // An output is read the same way.
    std::string problem;
    EXPECT_EQ(nullptr, ReadCall(CTclDataObj("{x fi {1 4} {} {}}"), {}, CTclDataObj("{y fi 1 {} {}}"),
                                {}, TCallReading::Strict, &problem));
    EXPECT_EQ("output 1 (y): shape \"1\" is not {rows cols}: give both counts", problem);
}

// Each text is already in the writer's form, so it must be accepted and come back letter for
// letter. This keeps the strict reader from refusing forms that the writer itself makes, such as
// {is-any {-1 -1}} or an empty shape.
TEST(CallListsTest, StrictReadingTakesWhatTheWriterGives)
{
    const char* const lists[] = {
        "{x fi {1 64} {fixed floor wrap {16 8}} {}}",
        "{x double {} {} {}}",
        "{x fi {1 1} {ufixed round saturate {16 8}} {0.25 0.5}}",
        "{g {gf {3 11}} {1 1} {} {}}",
        "{s {is-any {-1 -1}} {{a fi {1 1} {} {}}} {} {}}",
        "{t string {1 1} {} {any text}}",
    };
    for (const char* list : lists) {
        SCOPED_TRACE(list);
        std::string problem;
        // An empty output list is valid in strict reading too.
        auto call = ReadCall(CTclDataObj(list), {}, CTclDataObj(""), {}, TCallReading::Strict,
                             &problem);
        ASSERT_NE(nullptr, call) << problem;
        EXPECT_EQ("", problem);
        EXPECT_EQ(list, WriteCallArguments(call->GetInputs()).GetStringValue());
    }
}

// One unknown name among good ones is enough to fail, and the message names that one: "shape"
// passes and "shapes" is reported.
TEST(CallListsTest, SkipNames)
{
    std::string problem;
    EXPECT_TRUE(CheckSkipNames({"quantization", "shape", "constant"}, problem));
    EXPECT_FALSE(CheckSkipNames({"shape", "shapes"}, problem));
    EXPECT_EQ("\"shapes\" is not a property to skip: use quantization, shape or constant", problem);
}

}  // namespace
