// verify_xml: checks a command-parameter file and reports every finding at once.
#include "xmlapp/CXMLApp.h"

#include "host/AppMgr.h"
#include "host/TclDataObj.h"
#include "util/FilePath.h"
#include "util/Messaging.h"
#include "verify/CXMLCmdSyntaxAnalyzer.h"

#include <xercesc/dom/DOMNode.hpp>

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

/// A line or column as a Tcl value; the empty text for an unknown one (0).
CTclDataObj Number(std::uint64_t value)
{
    if (value == 0)
        return CTclDataObj();
    if (value <= static_cast<std::uint64_t>(INT_MAX))
        return CTclDataObj(static_cast<int>(value));
    return CTclDataObj(std::to_string(value));
}

/// The words of the -findings dicts. Every finding shares one value per key
/// and one for the file; the findings of an element share its tag, line and
/// column: millions of findings cost a list each, not ten values.
class CFindingWords {
public:
    explicit CFindingWords(const std::string& fileName) : m_file(fileName) {}

    /// The finding as a dict: file, line, column, element, message, in
    /// that order, a flat list of ten.
    CTclDataObj Dict(const CTclDataObj& line, const CTclDataObj& column,
                     const CTclDataObj& element, const CTclDataObj& message) const
    {
        CTclDataObj dict;
        dict.MakeList();
        dict.AppendObject(m_fileKey);
        dict.AppendObject(m_file);
        dict.AppendObject(m_lineKey);
        dict.AppendObject(line);
        dict.AppendObject(m_columnKey);
        dict.AppendObject(column);
        dict.AppendObject(m_elementKey);
        dict.AppendObject(element);
        dict.AppendObject(m_messageKey);
        dict.AppendObject(message);
        return dict;
    }

    const CTclDataObj& None() const { return m_none; }

private:
    const CTclDataObj m_fileKey{"file"};
    const CTclDataObj m_lineKey{"line"};
    const CTclDataObj m_columnKey{"column"};
    const CTclDataObj m_elementKey{"element"};
    const CTclDataObj m_messageKey{"message"};
    const CTclDataObj m_none;
    const CTclDataObj m_file;
};

/// "-findings LIST" as return options.
CTclDataObj FindingsOption(const CTclDataObj& findings)
{
    CTclDataObj options;
    options.MakeList();
    options.AppendText("-findings");
    options.AppendObject(findings);
    return options;
}

/// One dict per finding of the analyzer, in finding order, placed at the
/// start tag of the element it is about.
CTclDataObj RuleFindings(const CXMLCmdSyntaxAnalyzer& analyzer)
{
    const CFindingWords words(analyzer.GetFileName());
    const std::vector<CXMLCmdSyntaxAnalyzer::CSubjectRun>& runs = analyzer.GetSubjects();

    // Each element once, however many findings it has.
    std::vector<const xercesc::DOMNode*> elements;
    std::unordered_map<const xercesc::DOMNode*, std::size_t> slotOf;
    for (const CXMLCmdSyntaxAnalyzer::CSubjectRun& run : runs)
        if (run.element != nullptr && slotOf.emplace(run.element, elements.size()).second)
            elements.push_back(run.element);
    const std::vector<CXMLTextPosition> places = analyzer.LocateElements(elements);
    struct CElementWords {
        CTclDataObj tag, line, column;
    };
    std::vector<CElementWords> elementWords;
    elementWords.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i)
        elementWords.push_back({CTclDataObj(CXMLBase::Transcode(elements[i]->getNodeName())),
                                Number(places[i].line), Number(places[i].column)});
    const CElementWords noElement{words.None(), words.None(), words.None()};

    CTclDataObj findings;
    findings.MakeList();
    const CElementWords* about = &noElement;
    std::size_t nextRun = 0;
    CTclDataObj previous;
    std::string_view previousText;
    bool samePlace = false;
    const std::size_t count = analyzer.GetFindingCount();
    for (std::size_t i = 0; i < count; ++i) {
        if (nextRun < runs.size() && runs[nextRun].first == i) {
            const xercesc::DOMNode* element = runs[nextRun++].element;
            about = element != nullptr ? &elementWords[slotOf[element]] : &noElement;
            samePlace = false;
        }
        const std::string_view text = analyzer.GetFinding(i);
        // A finding that repeats the one before about the same element is
        // the same value: the overlaps of a choice run into millions.
        if (!samePlace || text != previousText) {
            previous = words.Dict(about->line, about->column, about->tag,
                                  CTclDataObj(std::string(text)));
            previousText = text;
            samePlace = true;
        }
        findings.AppendObject(previous);
    }
    return findings;
}

/// One dict per report of the parser, in order; element empty.
CTclDataObj ParserFindings(const CXMLBase& reader)
{
    const CFindingWords words(reader.GetFileName());
    CTclDataObj findings;
    findings.MakeList();
    for (const CXMLErrorHandler::CReport& report : reader.GetParserReports())
        findings.AppendObject(words.Dict(Number(report.position.line),
                                         Number(report.position.column), words.None(),
                                         CTclDataObj(report.message)));
    return findings;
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
TAppStatus CXMLApp::CmdVerifyXml(CCmdArguments* args, CTclResultObj* result)
{
    // -file declares a default, so the host always passes it; without it
    // the empty path goes on to the parser, which reports it.
    CCmdArgument* file = args->Find("-file");
    const std::string given = file != nullptr ? file->GetStringValue() : std::string();
    if (!IsUsablePath(given))
        return AppStatusFailed;
    const std::string path = MakeFilePath(given.c_str(), nullptr);

    // The findings go on as Tcl values, and the analyzer (its document, its
    // copy of the findings) is gone before they are reported: a file can
    // hold millions of findings. A load that failed reports its exception
    // the same way; a file the parser refused has been reported already.
    CXMLBase::TLoadOutcome outcome;
    CTclDataObj findings;
    CTclDataObj options;
    {
        CXMLCmdSyntaxAnalyzer analyzer(path.c_str());
        outcome = analyzer.GetLoadOutcome();
        if (outcome == CXMLBase::TLoadOutcome::Loaded)
            analyzer.ProcessDocument();
        if (outcome == CXMLBase::TLoadOutcome::Refused) {
            options = FindingsOption(ParserFindings(analyzer));
        } else if (analyzer.HasErrors()) {
            findings = CTclDataObj(analyzer.GetErrorText());
            options = FindingsOption(RuleFindings(analyzer));
        }
    }
    if (outcome == CXMLBase::TLoadOutcome::Refused) {
        CAppMgr::SetErrorOptions(options);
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
    try {
        Messaging::Error("COMMAND-0027", "", Messaging::kNoLine, &params, true);
    } catch (const CTclMessageError& e) {
        // The same error, with the findings one by one beside the text.
        throw CTclMessageError(e.GetMessage(), options);
    }
}
