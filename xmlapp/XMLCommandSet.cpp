// The XML library's entry and the dispatch of its commands.
#include "xmlapp/XMLCommandSet.h"

#include <string>

// The arguments and the result go to the handler untouched, and its status comes back as it is.
// With no default case, a compiler can warn of an enumerator left out.
TAppStatus CXMLCommandSet::Run(TXMLCommand command, CCmdArguments* args, CTclResultObj* result)
{
    switch (command) {
    case TXMLCommand::VerifyXml:
        return CmdVerifyXml(args, result);
    case TXMLCommand::RegisterOnDemandApp:
        return CmdRegisterOnDemandApp(args, result);
    case TXMLCommand::ReadReport:
        return CmdReadReport(args, result);
    case TXMLCommand::CompareReports:
        return CmdCompareReports(args, result);
    case TXMLCommand::ExportTally:
        return CmdExportTally(args, result);
    case TXMLCommand::RenderReports:
        return CmdRenderReports(args, result);
    }
    // Reached only by a value that is no enumerator, such as 6.
    CAppMgr::SendError({"NOCOMMAND"}, "the XML library has no command " +
                                   std::to_string(static_cast<unsigned>(command)));
    return AppStatusFailed;
}
