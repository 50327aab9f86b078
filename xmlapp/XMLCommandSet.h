// The handlers of the commands that read XML: the XML library's side of
// the plug-in (XMLCommands.h).
#pragma once

#include "host/AppMgr.h"
#include "xml/CXMLPlatformGuard.h"
#include "xmlapp/XMLCommands.h"

class CXMLCommandSet final : public CXMLCommands {
public:
    explicit CXMLCommandSet(CXMLCommandContext context) : m_context(context) {}

    TAppStatus Run(TXMLCommand command, CCmdArguments* args, CTclResultObj* result) override;

    TAppStatus CmdVerifyXml(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdRegisterOnDemandApp(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdReadReport(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdCompareReports(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdExportTally(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdRenderReports(CCmdArguments* args, CTclResultObj* result);

private:
    // Taken at the first verify_xml (HoldForReaders): the readers' holds
    // then only count. Goes last, after everything that may hold parser objects.
    CXMLPlatformGuard m_platform;
    CXMLCommandContext m_context;
};
