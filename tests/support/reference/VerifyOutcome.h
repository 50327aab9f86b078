// What either parameter-file checker said about a file, as texts both give:
// the streaming checker of verify_xml and the DOM walk are compared through
// these, by the corpus test and by the fuzz target.
#pragma once

#include "xml/CXMLErrorHandler.h"
#include "xml/CXMLSourceText.h"

#include <string>
#include <vector>

class CXMLCmdStreamChecker;
class CXMLCmdSyntaxAnalyzer;

namespace verifyoutcome {

/// "LINE:COLUMN".
std::string Place(const CXMLTextPosition& position);

/// The parser's reports as "LINE:COLUMN: message" (any reader's: the
/// application-library readers are compared by them too).
std::vector<std::string> Reports(const std::vector<CXMLErrorHandler::CReport>& reports);

/// The findings as "LINE:COLUMN <tag> message", the place of the element's
/// "<"; a finding about no element (a failed load) as "- message".
std::vector<std::string> PlacedFindings(const CXMLCmdSyntaxAnalyzer& analyzer);
std::vector<std::string> PlacedFindings(const CXMLCmdStreamChecker& checker);

}  // namespace verifyoutcome
