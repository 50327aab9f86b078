// The parser's counted memory: the cap, the accounting, and a parse that
// runs into the cap ending cleanly.
#include "xml/CXMLParseMemory.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <limits>
#include <string>

using namespace xercesc;

namespace {

/// Parses xml with a parser taking its memory from memory; true when the
/// parse ran into the cap. The parser is released either way.
bool ParseRefused(const std::string& xml, CXMLParseMemory& memory)
{
    XMLPlatformUtils::Initialize();
    bool refused = false;
    {
        DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(u"Core");
        DOMLSParser* parser = implementation->createLSParser(
            DOMImplementationLS::MODE_SYNCHRONOUS, nullptr, &memory, nullptr);
        parser->getDomConfig()->setParameter(XMLUni::fgDOMEntities, false);
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "mem");
        Wrapper4InputSource input(&source, false);
        try {
            parser->parse(&input);
        } catch (const OutOfMemoryException&) {
            refused = true;
        }
        parser->release();
    }
    XMLPlatformUtils::Terminate();
    return refused;
}

}  // namespace

TEST(CXMLParseMemoryTest, CapGrowsWithTheFileAndNeverWraps)
{
    EXPECT_EQ(CXMLParseMemory::kBaseBytes, CXMLParseMemory::CapFor(0));
    EXPECT_EQ(CXMLParseMemory::kBaseBytes + 1000 * CXMLParseMemory::kBytesPerFileByte,
              CXMLParseMemory::CapFor(1000));
    const std::size_t huge = std::numeric_limits<std::size_t>::max() / 2;
    EXPECT_EQ(std::numeric_limits<std::size_t>::max(), CXMLParseMemory::CapFor(huge));
}

TEST(CXMLParseMemoryTest, AllocationsPastTheCapAreRefused)
{
    CXMLParseMemory memory(1000);
    void* first = memory.allocate(600);
    EXPECT_EQ(600u, memory.GetUsed());
    EXPECT_THROW(memory.allocate(401), OutOfMemoryException);
    EXPECT_TRUE(memory.WasRefused());
    void* second = memory.allocate(400);  // exactly up to the cap
    EXPECT_EQ(1000u, memory.GetUsed());
    memory.deallocate(first);
    memory.deallocate(second);
    memory.deallocate(nullptr);
    EXPECT_EQ(0u, memory.GetUsed());
    EXPECT_EQ(1000u, memory.GetPeak());
}

TEST(CXMLParseMemoryTest, AParseGivesBackAllItTook)
{
    // The document comes from the parser's memory too: a file of many
    // small elements is where the DOM costs most per byte of file.
    std::string xml = "<r>";
    for (int i = 0; i < 20000; ++i)
        xml += "<a b='1'>t</a>";
    xml += "</r>";
    CXMLParseMemory memory(CXMLParseMemory::CapFor(xml.size()));
    EXPECT_FALSE(ParseRefused(xml, memory));
    EXPECT_GT(memory.GetPeak(), 10 * xml.size());
    EXPECT_LT(memory.GetPeak(), CXMLParseMemory::kBytesPerFileByte * xml.size());
    EXPECT_EQ(0u, memory.GetUsed());
}

TEST(CXMLParseMemoryTest, AnExpandingEntityRunsIntoTheCap)
{
    const std::string entity(10000, 'x');
    std::string uses;
    for (int i = 0; i < 2000; ++i)
        uses += "&e;";
    const struct {
        const char* name;
        std::string xml;
    } cases[] = {
        {"attribute", "<!DOCTYPE r [<!ENTITY e '" + entity + "'>]><r a='" + uses + "'/>"},
        {"text", "<!DOCTYPE r [<!ENTITY e '" + entity + "'>]><r>" + uses + "</r>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CXMLParseMemory memory(4 << 20);  // 20 million characters would need 40 MB
        EXPECT_TRUE(ParseRefused(c.xml, memory));
        EXPECT_TRUE(memory.WasRefused());
        EXPECT_EQ(0u, memory.GetUsed());  // nothing left behind by the unwinding
    }
}

TEST(CXMLParseMemoryTest, ReaderSizedBlocksAreReused)
{
    CXMLParseMemory memory(8 << 20);
    const std::size_t reader = 160 * 1024;
    void* first = memory.allocate(reader);
    memory.deallocate(first);
    EXPECT_EQ(0u, memory.GetUsed());  // a kept block counts as given back
    EXPECT_EQ(1u, memory.GetKeptBlocks());
    void* again = memory.allocate(reader);
    EXPECT_EQ(first, again);
    EXPECT_EQ(reader, memory.GetUsed());
    EXPECT_EQ(0u, memory.GetKeptBlocks());
    void* other = memory.allocate(reader + 16);  // another size: a block of its own
    EXPECT_NE(again, other);
    memory.deallocate(other);
    memory.deallocate(again);

    // Small blocks and blocks past a megabyte go back to the system.
    void* small = memory.allocate(1000);
    void* large = memory.allocate(CXMLParseMemory::kReusedMaxBytes + 1);
    memory.deallocate(small);
    memory.deallocate(large);
    EXPECT_EQ(2u, memory.GetKeptBlocks());

    // At most eight are kept, however many come back at once.
    void* blocks[12];
    for (void*& block : blocks)
        block = memory.allocate(reader);
    for (void* block : blocks)
        memory.deallocate(block);
    EXPECT_EQ(8u, memory.GetKeptBlocks());
    EXPECT_EQ(0u, memory.GetUsed());
}

TEST(CXMLParseMemoryTest, EntityReferencesReuseOneReaderBlock)
{
    // Each reference makes a reader; one after another they take the same block.
    std::string uses;
    for (int i = 0; i < 500; ++i)
        uses += "&e;";
    const std::string xml = "<!DOCTYPE r [<!ENTITY e 'text'>]><r a='" + uses + "'>" + uses + "</r>";
    CXMLParseMemory memory(CXMLParseMemory::CapFor(xml.size()));
    EXPECT_FALSE(ParseRefused(xml, memory));
    EXPECT_EQ(0u, memory.GetUsed());
    EXPECT_GE(memory.GetKeptBlocks(), 1u);
    EXPECT_LE(memory.GetKeptBlocks(), 8u);
}

TEST(CXMLParseMemoryTest, WhatTheParserLosesGoesWithTheMemory)
{
    // Refused inside an entity reference in an attribute value, the library
    // loses the input stream of the reader it could not make (72 bytes): the
    // memory frees it with itself, which LeakSanitizer checks in the
    // sanitizer build. Caps in steps find refusals at that point.
    const std::string xml =
        "<!DOCTYPE r [<!ENTITY l0 'ha'>"
        "<!ENTITY l1 '&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;'>"
        "<!ENTITY l2 '&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;'>"
        "<!ENTITY l3 '&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;'>]>"
        "<r a='&l3;&l3;'/>";
    // From what the file takes: a cap below stops the parse as it starts,
    // where the library loses blocks it takes from its own memory (a fault
    // no real cap reaches, as every file may take 64 MB).
    CXMLParseMemory whole(64 << 20);
    ASSERT_FALSE(ParseRefused(xml, whole));
    int lost = 0;
    for (std::size_t cap = whole.GetPeak() / 2; cap < whole.GetPeak(); cap += 32 << 10) {
        CXMLParseMemory memory(cap);
        if (ParseRefused(xml, memory) && memory.GetUsed() > 0)
            ++lost;
    }
    EXPECT_GT(lost, 0) << "no cap made the parser lose a block";
    // Blocks never given back are freed with the memory, kept ones too.
    CXMLParseMemory memory(1 << 20);
    memory.allocate(100);
    memory.allocate(CXMLParseMemory::kReusedBytes);
    memory.deallocate(memory.allocate(CXMLParseMemory::kReusedBytes + 8));
    EXPECT_EQ(100 + CXMLParseMemory::kReusedBytes, memory.GetUsed());
}
