// The plug-in's two entry points, InitApp and ExitApp.
#include "host/AppPlugin.h"
#include "xmlapp/CXMLApp.h"

APPMGR_PLUGIN(CXMLApp)
