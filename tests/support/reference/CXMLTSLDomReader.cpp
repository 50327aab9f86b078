// Function elements of an application-library file become entries, read from its DOM.
#include "tests/support/reference/CXMLTSLDomReader.h"

#include "util/StringUtils.h"

#include <xercesc/dom/DOM.hpp>

using namespace xercesc;

namespace {

const char kRootName[] = "root";

}  // namespace

const char* const CXMLTSLDomReader::kFunctionAttributes[3] = {"prettyName", "dll", "xmlfile"};

CXMLTSLDomReader::CXMLTSLDomReader(const char* path) : CXMLBase(path) {}

CXMLTSLDomReader::~CXMLTSLDomReader() = default;

void CXMLTSLDomReader::AddEntry(const std::string& name, const std::string& prettyName,
                             const std::string& dll, const std::string& xmlfile,
                             const std::list<std::string>& aliases)
{
    m_entries.push_back(std::unique_ptr<OnDemandFunctionEntry>(
        new OnDemandFunctionEntry{name, prettyName, dll, xmlfile, aliases}));
}

int CXMLTSLDomReader::ProcessNode(DOMNode* node)
{
    const std::string name = Transcode(node->getNodeName());
    if (name == kRootName)
        return 1;

    std::string values[3];
    for (int i = 0; i < 3; ++i) {
        DOMNode* attribute = FindAttribute(node->getAttributes(), kFunctionAttributes[i]);
        if (attribute == nullptr)
            return kSkipNode;
        values[i] = Transcode(attribute->getNodeValue());
    }

    std::list<std::string> aliases;
    for (DOMNode* child = node->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
        if (child->getNodeType() != DOMNode::ELEMENT_NODE)
            continue;
        // An empty child, or one that starts with an element, has no text to
        // offer; an empty alias would only be noise in the host's table.
        DOMNode* first = child->getFirstChild();
        if (first == nullptr || first->getNodeValue() == nullptr)
            continue;
        const std::string text = Transcode(first->getNodeValue());
        if (text != name)
            aliases.push_back(ToLowerCopy(text));
    }

    AddEntry(name, values[0], values[1], values[2], aliases);
    return 1;
}
