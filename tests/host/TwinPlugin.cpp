// A second plug-in for tests/host.test: application "HostTwin" with the
// command HostTwinCounter, and, when $APPMGR_TEST_TWIN_TAKES names a command,
// application "HostTwinExtra" with HostTwinOwn and that command, which the
// host is to refuse when another application or a script holds it. With
// $APPMGR_TEST_TWIN_IGNORE set, InitApp returns 1 whatever the host said.
// InitApp and ExitApp append TwinInitApp and TwinExitApp to $APPMGR_TEST_LOG.
#include "host/AppMgr.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#define TWINPLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

void Log(const char* event)
{
    const char* path = std::getenv("APPMGR_TEST_LOG");
    if (path == nullptr || *path == '\0')
        return;
    if (FILE* log = std::fopen(path, "a")) {
        std::fprintf(log, "%s\n", event);
        std::fclose(log);
    }
}

class CTwinApp : public CTarselAppCallBack {
public:
    TAppStatus CmdCounter(CCmdArguments*, CTclResultObj* result)
    {
        result->AppendInt(++m_counter);
        return AppStatusOk;
    }

private:
    int m_counter = 0;
};

std::unique_ptr<CTwinApp> g_app;

TAppCmdHandler Counter()
{
    return static_cast<TAppCmdHandler>(&CTwinApp::CmdCounter);
}

}  // namespace

TWINPLUGIN_EXPORT int InitApp(void)
{
    Log("TwinInitApp");
    if (g_app == nullptr)
        g_app = std::make_unique<CTwinApp>();

    CTarselApp* twin = CAppMgr::NewApp(g_app.get(), "HostTwin", "A second plug-in", false, "",
                                       false);
    twin->AddCommand("HostTwinCounter", "Counts its calls", Counter());
    bool registered = CAppMgr::RegisterCommands(twin);

    if (const char* taken = std::getenv("APPMGR_TEST_TWIN_TAKES")) {
        CTarselApp* extra = CAppMgr::NewApp(g_app.get(), "HostTwinExtra",
                                            "Asks for a name held elsewhere", false, "", false);
        extra->AddCommand("HostTwinOwn", "A name no one holds", Counter());
        extra->AddCommand(taken, "A name held elsewhere", Counter());
        registered = CAppMgr::RegisterCommands(extra) && registered;
    }
    if (std::getenv("APPMGR_TEST_TWIN_IGNORE") != nullptr)
        return AppStatusOk;
    return registered ? AppStatusOk : AppStatusNotRegistered;
}

TWINPLUGIN_EXPORT int ExitApp(void)
{
    Log("TwinExitApp");
    g_app.reset();
    return AppStatusOk;
}
