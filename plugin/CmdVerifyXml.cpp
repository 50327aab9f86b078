// verify_xml: checks a command-parameter file and reports every finding at once.
#include "plugin/CXMLApp.h"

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
    const std::string path = MakeFilePath(given.c_str(), nullptr);

    CXMLCmdSyntaxAnalyzer analyzer(path.c_str());
    analyzer.ProcessDocument();
    if (analyzer.HasErrors())
        Messaging::Error("COMMAND-0027", "", Messaging::kNoLine, analyzer.GetErrorText().c_str(),
                         true);
    if (analyzer.SawParseErrors()) {
        *result = "0";
        return AppStatusFailed;
    }
    *result = "XML file passes syntactical analysis.";
    return AppStatusOk;
}
