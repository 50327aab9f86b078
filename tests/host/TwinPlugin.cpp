// A second plug-in for tests/host.test: application "HostTwin" with the
// command HostTwinCounter, and, when $APPMGR_TEST_TWIN_TAKES names a command,
// application "HostTwinExtra" with HostTwinOwn and that command, which the
// host is to refuse when another application or a script holds it. With
// $APPMGR_TEST_TWIN_IGNORE set, InitApp returns 1 whatever the host said.
// InitApp and ExitApp append TwinInitApp and TwinExitApp to $APPMGR_TEST_LOG.
#include "host/AppMgr.h"
#include "host/AppPlugin.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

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
    ~CTwinApp() override { Log("TwinExitApp"); }

    int Register();

    TAppStatus CmdCounter(CCmdArguments*, CTclResultObj* result)
    {
        result->AppendInt(++m_counter);
        return AppStatusOk;
    }

private:
    int m_counter = 0;
};

using TwinRow = appkit::CommandRow<CTwinApp>;

const TwinRow kTwin[] = {
    {"HostTwinCounter", "Counts its calls", appkit::TGlobal::Unset, &CTwinApp::CmdCounter, {}},
};

}  // namespace

int CTwinApp::Register()
{
    Log("TwinInitApp");
    bool registered =
        appkit::RegisterApp(this, "HostTwin", "A second plug-in", kTwin, false) == AppStatusOk;

    if (const char* taken = std::getenv("APPMGR_TEST_TWIN_TAKES")) {
        // A table whose second name the environment gives.
        const TwinRow extra[] = {
            {"HostTwinOwn", "A name no one holds", appkit::TGlobal::Unset, &CTwinApp::CmdCounter,
             {}},
            {taken, "A name held elsewhere", appkit::TGlobal::Unset, &CTwinApp::CmdCounter, {}},
        };
        registered = appkit::RegisterApp(this, "HostTwinExtra", "Asks for a name held elsewhere",
                                         extra, false) == AppStatusOk
                     && registered;
    }
    if (std::getenv("APPMGR_TEST_TWIN_IGNORE") != nullptr)
        return AppStatusOk;
    return registered ? AppStatusOk : AppStatusNotRegistered;
}

APPMGR_PLUGIN(CTwinApp)
