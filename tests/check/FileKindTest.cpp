// Telling a file's kind from its name and the start of its document.
#include "check/FileKind.h"

#include <gtest/gtest.h>

#include <cstring>

// Checks how a file's kind is found in two steps: SniffDocument picks the root element and its
// first child out of the start of a text, and KindOfFile combines that with the path. Sniff tests
// the first step alone, Kinds runs both in sequence, and KindNames checks that kind names and
// values convert both ways.
TEST(FileKindTest, Sniff) {
    // An empty child stands for hasChild being false. In the DOCTYPE row the <x> inside the entity
    // and the <no/> inside the comment must both be passed over, which leaves r as root and y as
    // child.
    const struct { const char* head; bool found; const char* root; const char* child; } cases[] = {
        {"<?xml version=\"1.0\"?>\n<!-- c -->\n<root name='x'>\n  <integer key=\"-n\"/>", true, "root", "integer"},
        {"\xEF\xBB\xBF<function name=\"f\"/>", true, "function", ""},  // BOM; self-closing: no child
        {"<!DOCTYPE r [<!ENTITY e \"<x>\">]><r>text &e; <?pi?><!--<no/>--><y a=\"1\"/>", true, "r", "y"},
        {"<root a=\"x>y\" b='<'><c/></root>", true, "root", "c"},  // ">" and "<" in values
        {"<root><![CDATA[<no/>]]><yes/>", true, "root", "yes"},
        {"<root></root>", true, "root", ""},                          // an end tag: no child
        {"just text", false, "", ""},
        {"<root a=\"unterminated", false, "", ""},                    // cut short
        {"\xFF\xFE<\0r\0", false, "", ""},                            // UTF-16: not read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        const SniffedDocument document = SniffDocument(std::string_view(c.head, std::strlen(c.head)));
        EXPECT_EQ(c.found, document.found);
        EXPECT_EQ(c.root, document.root.name);
        EXPECT_EQ(c.child, document.hasChild ? document.child.name : "");
    }
}

TEST(FileKindTest, Kinds) {
    const TCheckFileKind P = TCheckFileKind::Parameters, L = TCheckFileKind::Library,
                         S = TCheckFileKind::Signature, U = TCheckFileKind::Unknown;
    // The rows show an order of precedence: the .tsl extension decides first, then the elements
    // found. When nothing could be sniffed, .xml still gives Parameters but .txt gives Unknown. A
    // readable document with a foreign root, such as project, is Unknown in spite of its .xml
    // extension.
    const struct { const char* path; const char* head; TCheckFileKind kind; } cases[] = {
        {"a.tsl", "<root name=\"r\" description=\"d\"/>", L},  // the extension wins
        {"a.tsl", "not xml", L},
        {"a.xml", "<function name=\"f\"/>", S},
        {"a.xml", "<root name=\"r\" description=\"d\"><integer/></root>", P},
        {"a.xml", "<root><F prettyName=\"x\" dll=\"d\" xmlfile=\"f\"/></root>", L},
        {"a.xml", "<root name=\"r\"><F dll=\"d\"/></root>", P},  // a command's root carries a name
        {"a.xml", "<root/>", P},
        {"a.xml", "<commands><root name=\"r\"/></commands>", P},  // any document element
        {"a.xml", "<library><F dll=\"d\"/></library>", L},
        {"a.xml", "<F prettyName=\"x\" dll=\"d\" xmlfile=\"f\"/>", L},
        {"pom.xml", "<project><modelVersion/></project>", U},
        {"a.xml", "not xml", P},  // the parser will say what is wrong
        {"a.txt", "not xml", U},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.head);
        EXPECT_EQ(c.kind, KindOfFile(c.path, SniffDocument(c.head)));
    }
}

TEST(FileKindTest, KindNames) {
    TCheckFileKind kind = TCheckFileKind::Unknown;
    for (const char* name : {"parameters", "library", "signature"}) {
        // ASSERT leaves the test at the first failure, so the next line never checks a kind left
        // over from an earlier name.
        ASSERT_TRUE(CheckFileKindByName(name, kind)) << name;
        EXPECT_STREQ(name, CheckFileKindName(kind));
    }
    // Unknown is a value of the enumeration, but it can't be chosen by name.
    EXPECT_FALSE(CheckFileKindByName("unknown", kind));
    EXPECT_FALSE(CheckFileKindByName("report", kind));
}
