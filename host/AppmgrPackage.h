// Entry point of the Tcl package "appmgr", for "load" and for the shell.
#pragma once

#include "host/AppMgrExport.h"

#include <tcl.h>

/// Creates the host commands and procedures in interp and provides the
/// package. Harmless when called again for the same interpreter.
extern "C" APPMGR_API int Appmgr_Init(Tcl_Interp* interp);
