// verify_xml: checks a command-parameter file and reports every finding at once.
#include "xmlapp/XMLCommandSet.h"

#include "host/AppMgr.h"
#include "host/TclDataObj.h"
#include "util/FilePath.h"
#include "util/Findings.h"
#include "util/Messaging.h"
#include "verify/CXMLCmdStreamChecker.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

/// One dict per finding of the checker, in finding order, placed at the
/// start tag of the element it is about.
CTclDataObj RuleFindings(const CXMLCmdStreamChecker& checker)
{
    const CFindingWords words(checker.GetFileName());
    const std::vector<CXMLCmdStreamChecker::CSubject>& subjects = checker.GetSubjects();
    const std::vector<CXMLTextPosition> places = checker.LocateSubjects();
    struct CElementWords {
        CTclDataObj tag, line, column;
    };
    // One value per tag, however many elements carry it.
    std::unordered_map<std::string, CTclDataObj> tags;
    std::vector<CElementWords> elementWords;
    elementWords.reserve(subjects.size());
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        auto tag = tags.find(subjects[i].tag);
        if (tag == tags.end())
            tag = tags.emplace(subjects[i].tag, CTclDataObj(subjects[i].tag)).first;
        elementWords.push_back(
            {tag->second, FindingNumber(places[i].line), FindingNumber(places[i].column)});
    }
    const CElementWords noElement{words.None(), words.None(), words.None()};

    CTclDataObj findings;
    findings.MakeList();
    CTclDataObj previous;
    std::string_view previousText;
    std::size_t previousSubject = CXMLCmdStreamChecker::kNoSubject;
    bool any = false;
    checker.ForEachFinding([&](std::string_view text, std::size_t subject) {
        // A finding that repeats the one before about the same element is
        // the same value: the overlaps of a choice run into millions.
        if (!any || subject != previousSubject || text != previousText) {
            const CElementWords& about =
                subject != CXMLCmdStreamChecker::kNoSubject ? elementWords[subject] : noElement;
            previous = words.Dict(about.line, about.column, about.tag,
                                  CTclDataObj(std::string(text)));
            previousText = text;
            previousSubject = subject;
            any = true;
        }
        findings.AppendObject(previous);
    });
    return findings;
}

/// One dict per report of the parser, in order; element empty.
CTclDataObj ParserFindings(const CXMLStreamReader& reader)
{
    const CFindingWords words(reader.GetFileName());
    CTclDataObj findings;
    findings.MakeList();
    for (const CXMLErrorHandler::CReport& report : reader.GetParserReports())
        findings.AppendObject(words.Dict(FindingNumber(report.position.line),
                                         FindingNumber(report.position.column), words.None(),
                                         CTclDataObj(report.message)));
    return findings;
}

/// PARSE FILE LINE COLUMN, the place of the parser's first report (empty
/// where it has none): why a file the parser refused fails.
std::vector<std::string> ParseReason(const std::string& file, const CXMLStreamReader& reader)
{
    std::vector<std::string> reason{"PARSE", file, "", ""};
    const auto& reports = reader.GetParserReports();
    if (!reports.empty() && reports.front().position.line > 0) {
        reason[2] = std::to_string(reports.front().position.line);
        reason[3] = std::to_string(reports.front().position.column);
    }
    return reason;
}

}  // namespace

/*
 *----------------------------------------------------------------------
 * CmdVerifyXml --
 *
 *	Applies the parameter-file rules to the file named by -file.
 *
 * Results:
 *	AppStatusOk with "XML file passes syntactical analysis." when nothing
 *	is found; AppStatusFailed with "0" when the parser reported the file
 *	(its messages, "FILE:LINE:COLUMN: " before each that has a place, have
 *	gone to the host). Findings and parse exceptions do not return:
 *	Messaging::Error throws with the formatted COMMAND-0027. Either error
 *	carries the return option -findings: a dict per finding or parser
 *	report, with its file, line, column, element and message.
 *
 * Side effects:
 *	Messages through the host; nothing is kept between calls.
 *----------------------------------------------------------------------
 */
TAppStatus CXMLCommandSet::CmdVerifyXml(CCmdArguments* args, CTclResultObj* result)
{
    // Without -file the empty path goes on to the parser, which reports it:
    // the failure a call without the file always gave.
    CCmdArgument* file = args->Find("-file");
    const std::string given = file != nullptr ? file->GetStringValue() : std::string();
    if (!IsUsablePath(given))
        return AppStatusFailed;
    const std::string path = MakeFilePath(given.c_str(), nullptr);

    // The findings go on as Tcl values, and the checker (its copy of the
    // findings) is gone before they are reported: a file can hold millions
    // of findings. A load that failed reports its exception the same way; a
    // file the parser refused has been reported already.
    m_platform.HoldForReaders();
    CXMLBase::TLoadOutcome outcome;
    CTclDataObj findings;
    CTclDataObj options;
    std::vector<std::string> refusal;
    std::size_t findingCount = 0;
    {
        CXMLCmdStreamChecker checker(path.c_str());
        checker.Check();
        outcome = checker.GetLoadOutcome();
        if (outcome == CXMLBase::TLoadOutcome::Refused) {
            options = FindingsOption(ParserFindings(checker));
            refusal = ParseReason(given, checker);
        } else if (checker.HasErrors()) {
            {
                std::string scratch;
                findings = CTclDataObj(checker.GetErrorText(scratch));
            }
            options = FindingsOption(RuleFindings(checker));
            findingCount = checker.GetFindingCount();
        }
    }
    if (outcome == CXMLBase::TLoadOutcome::Refused) {
        CAppMgr::SetErrorOptions(options);
        CAppMgr::SetErrorReason(refusal);
        *result = "0";
        return AppStatusFailed;
    }
    if (findings.GetStringView().empty()) {
        *result = "XML file passes syntactical analysis.";
        return AppStatusOk;
    }
    CTclDataObj params;
    params.MakeList();
    params.AppendObject(findings);
    findings = CTclDataObj();
    // The error is the catalogue's; the host appends this to its code.
    CAppMgr::SetErrorReason({"FINDINGS", std::to_string(findingCount)});
    try {
        Messaging::Error("COMMAND-0027", "", Messaging::kNoLine, &params, true);
    } catch (const CTclMessageError& e) {
        // The same error, with the findings one by one beside the text.
        throw CTclMessageError(e.GetMessage(), options);
    }
}
