// RegisterOnDemandApp: registers the functions of an application-library file.
#include "plugin/CXMLApp.h"

TAppStatus CXMLApp::CmdRegisterOnDemandApp(CCmdArguments*, CTclResultObj*)
{
    CAppMgr::SendMsg(MsgError, "RegisterOnDemandApp is not available yet");
    return AppStatusFailed;
}
