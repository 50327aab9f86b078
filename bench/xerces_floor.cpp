// The floor for the report benchmark: the plain Xerces-C program that builds
// the same document as the Tcl peers (root, one section, one table, N rows of
// five keys with text) and writes it pretty-printed. No Tcl, no checks beyond
// what Xerces does itself, so whatever the module costs above this is overhead.
//
// usage: xerces_floor N OUT.xml [--transcode loop|xerces] [--order attached|detached]
//   loop     (default) a hand-written UTF-8 to UTF-16 loop into a reused buffer
//   xerces   xercesc::TranscodeFromStr(..., "UTF-8") per text
//   attached (default) each element is appended as soon as it is created
//   detached each row is filled apart and appended whole (a comparison only:
//            Xerces walks the ancestors when the appended node has children)
// Prints one line: "build_us=B write_us=W".
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/LocalFileFormatTarget.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace xercesc;

namespace {

using Clock = std::chrono::steady_clock;

long long MicrosSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

// Full UTF-8 decoding (with surrogate pairs), so the floor does the same kind
// of work as any correct conversion, not an ASCII-only shortcut.
void Utf8ToUtf16(const char* text, std::size_t size, std::vector<XMLCh>& out)
{
    out.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const auto* end = p + size;
    while (p < end) {
        unsigned c = *p++;
        if (c >= 0x80) {
            int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            c &= 0x3Fu >> extra;
            while (extra-- > 0 && p < end)
                c = (c << 6) | (*p++ & 0x3Fu);
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<XMLCh>(0xD800 + (c >> 10)));
            out.push_back(static_cast<XMLCh>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<XMLCh>(c));
        }
    }
    out.push_back(0);
}

class Converter {
public:
    explicit Converter(bool useXerces) : m_useXerces(useXerces) {}

    // The pointer stays valid until the next call.
    const XMLCh* From(const std::string& text)
    {
        if (m_useXerces) {
            m_xerces.reset(new TranscodeFromStr(reinterpret_cast<const XMLByte*>(text.data()),
                                                text.size(), "UTF-8"));
            return m_xerces->str();
        }
        Utf8ToUtf16(text.data(), text.size(), m_buffer);
        return m_buffer.data();
    }

private:
    bool m_useXerces;
    std::vector<XMLCh> m_buffer;
    std::unique_ptr<TranscodeFromStr> m_xerces;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s N OUT.xml [--transcode loop|xerces] [--order attached|detached]\n",
                     argv[0]);
        return 2;
    }
    const long rows = std::strtol(argv[1], nullptr, 10);
    const char* path = argv[2];
    bool useXerces = false;
    bool detached = false;
    for (int a = 3; a + 1 < argc; a += 2) {
        if (std::strcmp(argv[a], "--transcode") == 0)
            useXerces = std::strcmp(argv[a + 1], "xerces") == 0;
        else if (std::strcmp(argv[a], "--order") == 0)
            detached = std::strcmp(argv[a + 1], "detached") == 0;
    }

    const Clock::time_point buildStart = Clock::now();
    XMLPlatformUtils::Initialize();
    long long buildUs = 0;
    long long writeUs = 0;
    {
        static const XMLCh kCore[] = {'C', 'o', 'r', 'e', 0};
        DOMImplementation* impl = DOMImplementationRegistry::getDOMImplementation(kCore);
        Converter convert(useXerces);

        // Tag names are constants: converted once, as any C++ author would.
        const std::u16string reportName = u"Report";
        const std::u16string sectionName = u"Section";
        const std::u16string tableName = u"Table";
        const std::u16string rowName = u"row";
        const std::u16string keyNames[5] = {u"k1", u"k2", u"k3", u"k4", u"k5"};

        DOMDocument* doc = impl->createDocument(nullptr, reportName.c_str(), nullptr);
        DOMElement* root = doc->getDocumentElement();
        DOMElement* section = doc->createElement(sectionName.c_str());
        root->appendChild(section);
        DOMElement* table = doc->createElement(tableName.c_str());
        section->appendChild(table);

        std::string values[5];
        for (long i = 0; i < rows; ++i) {
            const std::string n = std::to_string(i);
            values[0] = n;
            values[1] = "name" + n;
            values[2] = "3.14";
            values[3] = "x" + n;
            values[4] = "y";
            DOMElement* row = doc->createElement(rowName.c_str());
            if (!detached)
                table->appendChild(row);
            for (int k = 0; k < 5; ++k) {
                DOMElement* key = doc->createElement(keyNames[k].c_str());
                if (detached) {
                    // Text first, then the filled key, then the whole row.
                    key->appendChild(doc->createTextNode(convert.From(values[k])));
                    row->appendChild(key);
                } else {
                    row->appendChild(key);
                    key->appendChild(doc->createTextNode(convert.From(values[k])));
                }
            }
            if (detached)
                table->appendChild(row);
        }
        buildUs = MicrosSince(buildStart);

        const Clock::time_point writeStart = Clock::now();
        {
            DOMLSSerializer* serializer = impl->createLSSerializer();
            DOMConfiguration* config = serializer->getDomConfig();
            if (config->canSetParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true))
                config->setParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true);
            DOMLSOutput* output = impl->createLSOutput();
            LocalFileFormatTarget target(path);
            output->setByteStream(&target);
            const bool ok = serializer->write(doc, output);
            output->release();
            serializer->release();
            if (!ok) {
                std::fprintf(stderr, "write failed\n");
                return 1;
            }
        }  // the target's destructor flushes and closes the file
        writeUs = MicrosSince(writeStart);
        doc->release();
    }
    XMLPlatformUtils::Terminate();
    std::printf("build_us=%lld write_us=%lld\n", buildUs, writeUs);
    return 0;
}
