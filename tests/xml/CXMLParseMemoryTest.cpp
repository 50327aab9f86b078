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
