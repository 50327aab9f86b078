// The host's two enumerations: what a handler answers, and the kind of a
// message. Code that only answers with a status includes this, not the whole
// host interface.
#pragma once

/// What a command handler answers. The host maps every value but 1 to a Tcl error.
enum TAppStatus {
    AppStatusOk = 1,
    AppStatusFailed = 2,
    AppStatusNotRegistered = 3,  ///< InitApp: the host refused the commands
    AppStatusBadArgument = 4,
};

/// Message types of CAppMgr::SendMsg; the host hands the number to AppMgr::Message.
enum TMsgType {
    MsgInfo = 0,
    MsgWarning = 1,
    MsgError = 2,
};
