// verify_xml: checks a command-parameter file.
#include "plugin/CXMLApp.h"

TAppStatus CXMLApp::CmdVerifyXml(CCmdArguments*, CTclResultObj*)
{
    CAppMgr::SendMsg(MsgError, "verify_xml is not available yet");
    return AppStatusFailed;
}
