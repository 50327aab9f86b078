// The plug-in's two entry points, exported under their plain names.
#include "mfsig/CMFSigApp.h"

#include <memory>

namespace {

// The module's single handler object; null before InitApp and after ExitApp.
std::unique_ptr<CMFSigApp> g_app;

}  // namespace

extern "C" __attribute__((visibility("default"))) int InitApp()
{
    if (!g_app)
        g_app = std::make_unique<CMFSigApp>();
    return g_app->Register();
}

extern "C" __attribute__((visibility("default"))) int ExitApp()
{
    g_app.reset();
    return 1;
}
