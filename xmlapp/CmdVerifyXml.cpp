// verify_xml: checks a command-parameter file and reports every finding at once.
#include "xmlapp/CXMLApp.h"

#include "host/TclDataObj.h"
#include "util/FilePath.h"
#include "util/Messaging.h"
#include "verify/CXMLCmdSyntaxAnalyzer.h"

#include <string>

/*
 *----------------------------------------------------------------------
 * CmdVerifyXml --
 *
 *	Applies the parameter-file rules to the file named by -file.
 *
 * Results:
 *	AppStatusOk with "XML file passes syntactical analysis." when nothing
 *	is found; AppStatusFailed with "0" when the parser reported the file
 *	(its message has gone to the host). Findings and parse exceptions do
 *	not return: Messaging::Error throws with the formatted COMMAND-0027.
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

    // The findings go on as one Tcl value, and the analyzer (its document,
    // its copy of the findings) is gone before they are reported: a file can
    // hold millions of findings. A load that failed reports its exception
    // the same way; a file the parser refused has been reported already.
    CXMLBase::TLoadOutcome outcome;
    CTclDataObj findings;
    {
        CXMLCmdSyntaxAnalyzer analyzer(path.c_str());
        outcome = analyzer.GetLoadOutcome();
        if (outcome == CXMLBase::TLoadOutcome::Loaded)
            analyzer.ProcessDocument();
        if (analyzer.HasErrors())
            findings = CTclDataObj(analyzer.GetErrorText());
    }
    if (outcome == CXMLBase::TLoadOutcome::Refused) {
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
    Messaging::Error("COMMAND-0027", "", Messaging::kNoLine, &params, true);
}
