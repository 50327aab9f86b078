// Visibility of the host's interface: the plug-in links against libappmgr and
// sees only what is marked here.
#pragma once

#define APPMGR_API __attribute__((visibility("default")))
