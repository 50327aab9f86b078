// Reads an application-library (.tsl) file into one entry per function, as
// the file streams through the parser: no document is built.
#pragma once

#include "ondemand/OnDemandFunctionEntry.h"
#include "xml/CXMLStreamReader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A function is any element other than "root" that carries "prettyName",
/// "dll" and "xmlfile"; the values of the first child nodes of its child
/// elements are its aliases. An element without the three attributes hides
/// its whole subtree. Elements are taken in document order, each before its
/// children, so a nested function follows the one it is in.
class CXMLTSLReader : public CXMLStreamReader {
public:
    /// The attributes a function element must carry, in the order they are read.
    static const char* const kFunctionAttributes[3];

    /// Nothing is read before Read.
    explicit CXMLTSLReader(const char* path);
    ~CXMLTSLReader() override;

    /// Parses the file once and keeps its functions. A file the parser
    /// refused, or whose load failed (GetLoadOutcome), keeps none.
    void Read();

    std::size_t GetEntryCount() const { return m_entries.size(); }
    /// The index-th function, in document order.
    OnDemandFunctionEntry GetEntry(std::size_t index) const;
    /// What a load that failed said, as CXMLBase joins its messages.
    const std::string& GetErrorText() const { return GetLoadMessages().Joined(); }

protected:
    void StartElement(const XMLCh* tag, const xercesc::Attributes& attributes,
                      const CXMLSourceText::CMarkEnd& place) override;
    void EndElement() override;
    void Characters(const XMLCh* text, std::size_t length) override;
    void Comment(const XMLCh* text, std::size_t length) override;
    void ProcessingInstruction(const XMLCh* data) override;
    void StartCDATA() override;
    void EndCDATA() override;
    void Opened(std::size_t fileSize) override;

    /// An element the reader passes over, for a reader that tells what a
    /// file loses: one that is no function and hides what it holds
    /// (hiddenBy null), or one inside such an element (hiddenBy its tag).
    /// The arguments are valid during the call.
    virtual void PassedOver(const XMLCh* /*tag*/, const xercesc::Attributes& /*attributes*/,
                            const CXMLSourceText::CMarkEnd& /*place*/,
                            const std::string* /*hiddenBy*/)
    {
    }

private:
    // Entries keep their texts in one buffer, an entry's four back to back:
    // a file of many functions costs a few words a function beyond its texts.
    struct CEntry {
        std::size_t offset;  // of the name, in m_texts
        std::size_t sizes[4];  // name, prettyName, dll, xmlfile
        std::uint32_t firstAlias, lastAlias;  // kNone for none
    };
    struct CAlias {
        std::size_t offset;
        std::uint32_t size;  // an alias is one first child node's value
        std::uint32_t next;
    };
    enum class TKind : std::uint8_t { PassedThrough, Function, Hidden };
    struct COpen {
        TKind kind;
        std::uint32_t entry;  // a function's own entry
    };
    // What the element last begun has shown of its first child node, while
    // it may still give its function an alias.
    enum class TFirst : std::uint8_t { None, Waiting, Text, CData };

    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    /// Appends a text to m_texts; its size.
    std::size_t KeepUtf16(const XMLCh* text, std::size_t length);
    std::string_view TextAt(std::size_t offset, std::size_t size) const
    {
        return std::string_view(m_texts).substr(offset, size);
    }
    /// The waiting element's first child node was seen: an alias of value
    /// for its function unless it is the function's own name.
    void GiveAlias(const XMLCh* value, std::size_t length);
    /// The waiting element's first child node holds no value.
    void GiveNoAlias() { m_first = TFirst::None; }

    std::string m_texts;
    std::vector<CEntry> m_entries;
    std::vector<CAlias> m_aliases;
    std::vector<COpen> m_open;
    // Open elements inside a hidden one, which are neither looked at nor kept.
    std::size_t m_hiddenDepth = 0;
    std::string m_hiddenBy;  // the tag of the element that hides them
    TFirst m_first = TFirst::None;
    std::uint32_t m_aliasOf = kNone;  // the function the waiting element is a child of
    std::u16string m_firstText;       // a text first child node, as it comes
    std::string m_alias;              // scratch
    bool m_read = false;
};
