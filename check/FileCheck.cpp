// One file checked by the reader of its kind.
#include "check/FileCheck.h"

#include "check/FileKind.h"
#include "ondemand/CXMLTSLReader.h"
#include "signature/CXMLMFSignatureReader.h"
#include "verify/CXMLCmdStreamChecker.h"
#include "xml/CXMLErrorHandler.h"

#include "util/Utf8.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/sax2/Attributes.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

using namespace xercesc;

namespace {

/// How much of a file the kind is told from.
constexpr std::size_t kSniffBytes = 16384;

CheckFinding Finding(std::uint64_t line, std::uint64_t column, std::string element,
                     std::string message, const CheckRule& rule)
{
    return CheckFinding{line, column, std::move(element), std::move(message), &rule};
}

void AddParserReports(const std::vector<CXMLErrorHandler::CReport>& reports, CheckedFile& file)
{
    for (const CXMLErrorHandler::CReport& report : reports)
        file.findings.push_back(Finding(report.position.line, report.position.column, "",
                                        report.message, checkrule::ParseError()));
}

void AddLoadMessages(const CXMLMessageList& messages, CheckedFile& file)
{
    for (std::size_t i = 0; i < messages.size(); ++i)
        file.findings.push_back(Finding(0, 0, "", std::string(messages[i]), checkrule::LoadFailed()));
}

// ------------------------------------------------------------------ parameter files

/// The rule of a kind of parameter-file finding.
const CheckRule& RuleOf(TFindingKind kind)
{
    static const struct {
        TFindingKind kind;
        const char* id;
    } kIds[] = {
        {TFindingKind::NoAttributes, "no-attributes"},
        {TFindingKind::MissingAttribute, "missing-attribute"},
        {TFindingKind::KeyWithoutDash, "key-without-dash"},
        {TFindingKind::KeyNotLowerCase, "key-not-lower-case"},
        {TFindingKind::BadBoolValue, "bad-bool-value"},
        {TFindingKind::BadRange, "bad-range"},
        {TFindingKind::NoChildren, "no-children"},
        {TFindingKind::RepeatedKey, "repeated-key"},
        {TFindingKind::KeyInChoice, "alternative-key"},
        {TFindingKind::NameInChoice, "alternative-name"},
        {TFindingKind::RepeatedBool, "repeated-bool"},
        {TFindingKind::RepeatedString, "repeated-string"},
        {TFindingKind::Overlap, "overlapping-ranges"},
    };
    for (const auto& entry : kIds)
        if (entry.kind == kind)
            return *FindCheckRule(entry.id);
    assert(false && "every kind of finding has a rule");
    return checkrule::ParseError();
}

/// Gives a streaming reader the file already open, or whole, the file's
/// bytes read from it already, and the thread's kept parser.
void Hand(CXMLStreamReader& reader, int fd, std::string* whole, CXMLStreamParser* parser)
{
    if (whole != nullptr)
        reader.AdoptFile(fd, std::move(*whole));
    else
        reader.AdoptFile(fd);
    reader.UseParser(parser);
}

void CheckParameters(CheckedFile& file, int fd, std::string* whole, CXMLStreamParser* parser)
{
    CXMLCmdStreamChecker checker(file.path.c_str());
    Hand(checker, fd, whole, parser);
    checker.Check();
    if (checker.GetLoadOutcome() == CXMLBase::TLoadOutcome::Refused) {
        AddParserReports(checker.GetParserReports(), file);
        return;
    }
    if (!checker.HasErrors())
        return;
    const std::vector<CXMLCmdStreamChecker::CSubject>& subjects = checker.GetSubjects();
    const std::vector<CXMLTextPosition> places = checker.LocateSubjects();
    const bool failed = checker.GetLoadOutcome() == CXMLBase::TLoadOutcome::Failed;
    checker.ForEachKindedFinding([&](std::string_view text, std::size_t subject,
                                     const TFindingKind* kind) {
        const CXMLTextPosition place = subject != CXMLCmdStreamChecker::kNoSubject
                                           ? places[subject]
                                           : CXMLTextPosition();
        const std::string tag =
            subject != CXMLCmdStreamChecker::kNoSubject ? subjects[subject].tag : std::string();
        // Without a kind: what a failed load said, or the count of what a
        // capped file left out.
        const CheckRule& rule = kind != nullptr ? RuleOf(*kind)
                                : failed        ? checkrule::LoadFailed()
                                                : checkrule::FindingsLeftOut();
        file.findings.push_back(Finding(place.line, place.column, tag, std::string(text), rule));
    });
}

// ------------------------------------------------------------------ application libraries

/// The library reader, noting what it passes over: an element with some of
/// the function attributes but not all, and a function inside an element
/// that is none.
class CLibraryCheck : public CXMLTSLReader {
public:
    explicit CLibraryCheck(const char* path) : CXMLTSLReader(path) {}

    struct CSkip {
        CXMLSourceText::CMarkEnd place;
        std::string tag;
        std::string message;
        const CheckRule* rule;
    };
    const std::vector<CSkip>& GetSkips() const { return m_skips; }

protected:
    void PassedOver(const XMLCh* tag, const Attributes& attributes,
                    const CXMLSourceText::CMarkEnd& place, const std::string* hiddenBy) override
    {
        bool any = false;
        const std::string missing = Missing(attributes, any);
        const std::string name = ToUtf8(tag);
        if (!missing.empty()) {
            Note(place, name,
                 "function \"" + name + "\" lacks " + missing
                     + ": it is not registered, nor is anything inside it",
                 checkrule::IncompleteFunction());
        } else if (any && hiddenBy != nullptr) {
            Note(place, name,
                 "function \"" + name + "\" is not registered: it is inside \"" + *hiddenBy
                     + "\", which is no function",
                 checkrule::HiddenFunction());
        }
    }

private:
    /// The function attributes the element lacks, as the message lists
    /// them; empty when it has all or none.
    static std::string Missing(const Attributes& attributes, bool& any)
    {
        std::vector<const char*> missing;
        for (const char* attribute : kFunctionAttributes)
            if (attributes.getValue(ToUtf16(attribute).c_str()) == nullptr)
                missing.push_back(attribute);
        any = missing.size() < 3;
        if (missing.empty() || missing.size() == 3)
            return "";
        std::string text = missing.size() == 1 ? "the attribute " : "the attributes ";
        for (std::size_t i = 0; i < missing.size(); ++i) {
            if (i > 0)
                text += i + 1 == missing.size() ? " and " : ", ";
            text += '"';
            text += missing[i];
            text += '"';
        }
        return text;
    }

    void Note(const CXMLSourceText::CMarkEnd& place, const std::string& tag, std::string message,
              const CheckRule& rule)
    {
        m_skips.push_back({place, tag, std::move(message), &rule});
    }

    std::vector<CSkip> m_skips;
};

void CheckLibrary(CheckedFile& file, int fd, std::string* whole, CXMLStreamParser* parser)
{
    CLibraryCheck reader(file.path.c_str());
    Hand(reader, fd, whole, parser);
    reader.Read();
    switch (reader.GetLoadOutcome()) {
    case CXMLBase::TLoadOutcome::Refused:
        AddParserReports(reader.GetParserReports(), file);
        return;
    case CXMLBase::TLoadOutcome::Failed:
        AddLoadMessages(reader.GetLoadMessages(), file);
        return;
    case CXMLBase::TLoadOutcome::Loaded:
        break;
    }
    const std::vector<CLibraryCheck::CSkip>& skips = reader.GetSkips();
    if (skips.empty())
        return;
    std::vector<CXMLSourceText::CMarkEnd> ends;
    ends.reserve(skips.size());
    for (const CLibraryCheck::CSkip& skip : skips)
        ends.push_back(skip.place);
    const std::vector<CXMLTextPosition> places = reader.LocateMarks(ends);
    for (std::size_t i = 0; i < skips.size(); ++i)
        file.findings.push_back(Finding(places[i].line, places[i].column, skips[i].tag,
                                        skips[i].message, *skips[i].rule));
}

// ------------------------------------------------------------------ signature files

void CheckSignature(CheckedFile& file)
{
    // The whole-file check of CheckSignature: every problem, each placed at
    // its element. The library keeps no state between files.
    const std::unique_ptr<CXMLMFSignatureFile> read = CXMLMFSignatureFile::Read(file.path);
    const CheckRule& rule = read->GetOutcome() == CXMLMFSignatureFile::TOutcome::Refused
                                ? checkrule::ParseError()
                            : read->GetOutcome() == CXMLMFSignatureFile::TOutcome::Failed
                                ? checkrule::LoadFailed()
                                : checkrule::SignatureProblem();
    for (const CXMLMFFinding& finding : read->GetFindings())
        file.findings.push_back(
            Finding(finding.line, finding.column, finding.element, finding.message, rule));
}

// ------------------------------------------------------------------ reading

/// Opens path as the readers do (a regular file, without blocking) and
/// reads its first bytes into head, leaving the offset at 0; size is its
/// size when opened. The open descriptor, or -1 with the reason in error for
/// a file that cannot be read.
int OpenHead(const std::string& path, std::string& head, std::size_t& size, std::string& error)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "unable to read file '" + path + "': " + std::strerror(errno);
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0) {
        error = "unable to read file '" + path + "': " + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = "unable to read file '" + path + "': "
                + (S_ISDIR(info.st_mode) ? "it is a directory" : "it is not a regular file");
    } else {
        // A file that fits is read whole: the parser takes it from here.
        size = static_cast<std::size_t>(info.st_size);
        head.resize(std::min(std::max(size, std::size_t{1}), kSniffBytes));
        const ssize_t got = pread(fd, &head[0], head.size(), 0);
        if (got >= 0) {
            head.resize(static_cast<std::size_t>(got));
            return fd;
        }
        error = "unable to read file '" + path + "': " + std::strerror(errno);
    }
    close(fd);
    return -1;
}

}  // namespace

CheckedFile CheckFile(const std::string& path, TCheckFileKind kind, CXMLStreamParser* parser)
{
    CheckedFile file;
    file.path = path;
    std::string head;
    std::string error;
    std::size_t size = 0;
    const int fd = OpenHead(path, head, size, error);
    if (fd < 0) {
        file.unreadable = true;
        file.kind = kind;
        file.findings.push_back(Finding(0, 0, "", error, checkrule::Unreadable()));
        return file;
    }
    SniffedDocument document;
    if (kind == TCheckFileKind::Unknown) {
        document = SniffDocument(head);
        kind = KindOfFile(path, document);
    }
    file.kind = kind;

    // The readers keep their parser's reports; nothing goes to a host.
    const CXMLErrorHandler::CKeepReports keep;
    // The streaming readers parse through the descriptor already open (or
    // the bytes already read); the signature reader opens the file again.
    std::string* whole = head.size() == size ? &head : nullptr;
    if (kind != TCheckFileKind::Parameters && kind != TCheckFileKind::Library)
        close(fd);
    switch (kind) {
    case TCheckFileKind::Parameters:
        CheckParameters(file, fd, whole, parser);
        break;
    case TCheckFileKind::Library:
        CheckLibrary(file, fd, whole, parser);
        break;
    case TCheckFileKind::Signature:
        CheckSignature(file);
        break;
    case TCheckFileKind::Unknown:
        file.findings.push_back(Finding(
            0, 0, document.found ? document.root.name : "",
            document.found ? "no known kind of file: the document element is <"
                                 + document.root.name + ">; --kind names one"
                           : "no known kind of file: no document element found; --kind names one",
            checkrule::UnknownKind()));
        break;
    }
    return file;
}
