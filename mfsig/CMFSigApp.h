// The handler object of the application "MFSigApp": one handler per command
// of the signature front end, and the signature files they have read.
#pragma once

#include "host/AppMgr.h"
#include "mfsig/SignatureCache.h"
#include "xml/CXMLPlatformGuard.h"

class CMFSigApp : public CTarselAppCallBack {
public:
    CMFSigApp() = default;

    /// Registers the application "MFSigApp" and its commands with the host.
    /// Returns the status of InitApp: 1, or 3 when the host refused them.
    int Register();

    TAppStatus CmdCheckSignature(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdDescribeSignature(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdLocateInstance(CCmdArguments* args, CTclResultObj* result);
    TAppStatus CmdForget(CCmdArguments* args, CTclResultObj* result);

private:
    // Taken at the first command (HoldForReaders).
    // Taken at the first command (HoldForReaders).
    CXMLPlatformGuard m_platform;
    // The kept files hold nothing of the XML library's.
    CSignatureCache m_cache;
};
