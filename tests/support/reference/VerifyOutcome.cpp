/*
 * Turns parser reports and both checkers' findings into plain strings that can be compared one by
 * one. Both PlacedFindings overloads fetch all places in one call, then prefix each finding with
 * its place and tag; they differ in how a finding leads to its element.
 */
#include "tests/support/reference/VerifyOutcome.h"

#include "tests/support/reference/CXMLCmdSyntaxAnalyzer.h"
#include "verify/CXMLCmdStreamChecker.h"

#include <xercesc/dom/DOMNode.hpp>

namespace verifyoutcome {

std::string Place(const CXMLTextPosition& position)
{
    return std::to_string(position.line) + ":" + std::to_string(position.column);
}

std::vector<std::string> Reports(const std::vector<CXMLErrorHandler::CReport>& reports)
{
    std::vector<std::string> out;
    for (const CXMLErrorHandler::CReport& report : reports)
        out.push_back(Place(report.position) + ": " + report.message);
    return out;
}

std::vector<std::string> PlacedFindings(const CXMLCmdSyntaxAnalyzer& analyzer)
{
    const auto& runs = analyzer.GetSubjects();
    std::vector<const xercesc::DOMNode*> elements;
    // Null elements go in too, so that places shares its index with runs.
    for (const auto& run : runs)
        elements.push_back(run.element);
    const std::vector<CXMLTextPosition> places = analyzer.LocateElements(elements);
    std::vector<std::string> out;
    std::size_t run = 0;
    std::string about = "- ";
    for (std::size_t i = 0; i < analyzer.GetFindingCount(); ++i) {
        // A run covers the findings from its first up to the next run's. With firsts 0, 2, 2,
        // findings 0 and 1 take run 0 and finding 2 the last run; this needs firsts in ascending
        // order.
        while (run < runs.size() && runs[run].first == i) {
            const xercesc::DOMNode* element = runs[run].element;
            about = element != nullptr
                        ? Place(places[run]) + " <" + CXMLBase::Transcode(element->getNodeName()) + "> "
                        : "- ";
            ++run;
        }
        out.push_back(about + std::string(analyzer.GetFinding(i)));
    }
    return out;
}

std::vector<std::string> PlacedFindings(const CXMLCmdStreamChecker& checker)
{
    const std::vector<CXMLTextPosition> places = checker.LocateSubjects();
    const auto& subjects = checker.GetSubjects();
    std::vector<std::string> out;
    checker.ForEachFinding([&](std::string_view text, std::size_t subject) {
        // kNoSubject is no index, so it is tested before places and subjects are read.
        out.push_back((subject != CXMLCmdStreamChecker::kNoSubject
                           ? Place(places[subject]) + " <" + subjects[subject].tag + "> "
                           : std::string("- "))
                      + std::string(text));
    });
    return out;
}

}  // namespace verifyoutcome
