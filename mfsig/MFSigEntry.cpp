// The plug-in's two entry points, InitApp and ExitApp.
#include "host/AppPlugin.h"
#include "mfsig/CMFSigApp.h"

APPMGR_PLUGIN(CMFSigApp)
