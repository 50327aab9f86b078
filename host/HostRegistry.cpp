// Per-interpreter and per-process bookkeeping of plug-ins, the thread each
// library serves, and the order in which they go: commands first, then
// ExitApp, then the records, then the library.
#include "host/HostRegistry.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <mutex>

namespace appmgr {

namespace {

const char kAssocKey[] = "appmgr";

thread_local CHostFrame* tl_frame = nullptr;

struct CLibraryUse {
    TPluginEntry initApp;
    TPluginEntry exitApp;
    /// The thread whose interpreters hold the library: its static state
    /// (the plug-in's handler object, its XML library's platform state)
    /// assumes one thread.
    Tcl_ThreadId owner;
    int users;
    bool exited;     ///< ExitApp ran at process exit
    bool releasing;  ///< the last user let go; its ExitApp has not returned yet
};

// Never freed: Tcl may still reach them (the exit handler, a word that
// cached an interned table) from its own finalization, whose order against
// static destructors is not ours to choose.
std::mutex& RegistryMutex()
{
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

std::vector<CLibraryUse>& Libraries()
{
    static auto* libraries = new std::vector<CLibraryUse>;
    return *libraries;
}

bool g_exiting = false;

CLibraryUse* FindLibrary(TPluginEntry initApp)
{
    for (CLibraryUse& use : Libraries())
        if (use.initApp == initApp)
            return &use;
    return nullptr;
}

/// On plain exit Tcl runs exit handlers but no interpreter delete callbacks:
/// without this, a plug-in's ExitApp (and its Xerces cleanup) would never
/// run. The libraries stay mapped; the process is ending. A library another
/// thread holds is left alone: that thread may be inside one of its commands
/// right now, and its own release still calls ExitApp if it gets that far.
void ExitHandler(ClientData)
{
    std::vector<TPluginEntry> pending;
    {
        std::lock_guard<std::mutex> lock(RegistryMutex());
        g_exiting = true;
        const Tcl_ThreadId self = Tcl_GetCurrentThread();
        for (CLibraryUse& use : Libraries()) {
            if (use.owner == self && use.users > 0 && !use.exited) {
                use.exited = true;
                pending.push_back(use.exitApp);
            }
        }
    }
    CHostFrame frame;  // no interpreter: messages go to stderr
    CFrameScope scope(frame);
    for (TPluginEntry exitApp : pending) {
        try {
            exitApp();
        } catch (...) {
            std::fputs("Error: ExitApp of a plug-in threw an exception\n", stderr);
        }
    }
}

/// True when the caller let go of the last use and must call ExitApp, then
/// EndRelease. Until then the library stays taken: another thread's InitApp
/// must not run beside this ExitApp.
bool ReleaseLibrary(TPluginEntry initApp)
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    CLibraryUse* use = FindLibrary(initApp);
    if (use == nullptr)
        return false;
    if (--use->users > 0)
        return false;
    if (use->exited) {
        // ExitApp ran at exit already; nothing is left to wait for.
        std::vector<CLibraryUse>& libraries = Libraries();
        libraries.erase(libraries.begin() + (use - libraries.data()));
        return false;
    }
    use->releasing = true;
    return true;
}

/// Frees the library for any thread, unless ExitApp loaded it again in this
/// one. Runs before the library is unloaded: once it is, another library may
/// reuse the address that keys this one.
void EndRelease(TPluginEntry initApp)
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    CLibraryUse* use = FindLibrary(initApp);
    if (use == nullptr)
        return;
    use->releasing = false;
    if (use->users == 0) {
        std::vector<CLibraryUse>& libraries = Libraries();
        libraries.erase(libraries.begin() + (use - libraries.data()));
    }
}

void DeleteHostState(ClientData clientData, Tcl_Interp*)
{
    std::unique_ptr<CHostState> host(static_cast<CHostState*>(clientData));
    // Last loaded goes first, as a stack of dependent plug-ins expects.
    while (!host->plugins.empty())
        ReleasePlugin(host.get(), host->plugins.back().get());
}

}  // namespace

CHostFrame* CurrentFrame()
{
    return tl_frame;
}

CFrameScope::CFrameScope(CHostFrame& frame) : m_frame(frame)
{
    frame.outer = tl_frame;
    tl_frame = &frame;
}

CFrameScope::~CFrameScope()
{
    tl_frame = m_frame.outer;
}

CHostState* HostStateOf(Tcl_Interp* interp)
{
    return static_cast<CHostState*>(Tcl_GetAssocData(interp, kAssocKey, nullptr));
}

CHostState* CreateHostState(Tcl_Interp* interp)
{
    static std::once_flag exitHandlerOnce;
    std::call_once(exitHandlerOnce, [] { Tcl_CreateExitHandler(ExitHandler, nullptr); });

    auto host = std::make_unique<CHostState>();
    host->interp = interp;
    Tcl_SetAssocData(interp, kAssocKey, DeleteHostState, host.get());
    return host.release();
}

bool AcquireLibrary(TPluginEntry initApp, TPluginEntry exitApp)
{
    const Tcl_ThreadId self = Tcl_GetCurrentThread();
    std::lock_guard<std::mutex> lock(RegistryMutex());
    if (CLibraryUse* use = FindLibrary(initApp)) {
        // Only a held or releasing library has a record, so it is taken.
        if (use->owner != self)
            return false;
        ++use->users;
        return true;
    }
    Libraries().push_back(CLibraryUse{initApp, exitApp, self, 1, false, false});
    return true;
}

bool ProcessExiting()
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    return g_exiting;
}

CLoadedPlugin* FindPlugin(CHostState* host, TPluginEntry initApp)
{
    for (const auto& plugin : host->plugins)
        if (plugin->initApp == initApp)
            return plugin.get();
    return nullptr;
}

CAppRecord* FindRegisteredApp(CHostState* host, const std::string& name)
{
    for (const auto& plugin : host->plugins)
        for (const auto& app : plugin->apps)
            if (app->registered && app->app->GetName() == name)
                return app.get();
    return nullptr;
}

void DeleteCommands(Tcl_Interp* interp, CAppRecord* app)
{
    for (const auto& command : app->commands) {
        // The delete proc clears the token.
        if (command->token != nullptr)
            Tcl_DeleteCommandFromToken(interp, command->token);
    }
}

void ReleasePlugin(CHostState* host, CLoadedPlugin* plugin)
{
    Tcl_Interp* interp = host->interp;
    for (const auto& app : plugin->apps)
        DeleteCommands(interp, app.get());

    const bool mustExit = ReleaseLibrary(plugin->initApp);
    if (mustExit) {
        CHostFrame frame;
        frame.interp = Tcl_InterpDeleted(interp) ? nullptr : interp;
        frame.plugin = plugin;
        CFrameScope scope(frame);
        try {
            plugin->exitApp();
        } catch (...) {
            std::fprintf(stderr, "Error: ExitApp of \"%s\" threw an exception\n",
                         plugin->path.c_str());
        }
    }

    auto found = std::find_if(host->plugins.begin(), host->plugins.end(),
                              [plugin](const auto& p) { return p.get() == plugin; });
    std::unique_ptr<CLoadedPlugin> owned = std::move(*found);
    host->plugins.erase(found);
    Tcl_LoadHandle handle = owned->handle;
    const TPluginEntry initApp = owned->initApp;
    owned.reset();
    if (mustExit)
        EndRelease(initApp);
    // At exit the library stays: its ExitApp ran and the process is ending.
    if (handle != nullptr && !ProcessExiting())
        Tcl_FSUnloadFile(interp, handle);
}

const char* const* InternSwitchTable(const std::vector<std::string>& names)
{
    struct CTable {
        std::vector<std::string> names;
        std::vector<const char*> pointers;
    };
    static auto* tables = new std::vector<std::unique_ptr<CTable>>;

    std::lock_guard<std::mutex> lock(RegistryMutex());
    for (const auto& table : *tables)
        if (table->names == names)
            return table->pointers.data();
    auto table = std::make_unique<CTable>();
    table->names = names;
    for (const std::string& name : table->names)
        table->pointers.push_back(name.c_str());
    table->pointers.push_back(nullptr);
    tables->push_back(std::move(table));
    return tables->back()->pointers.data();
}

void SetErrorCode(Tcl_Interp* interp, std::initializer_list<const char*> words)
{
    SetErrorCode(interp, words, {});
}

void SetErrorCode(Tcl_Interp* interp, std::initializer_list<const char*> words,
                  const std::vector<std::string>& more)
{
    Tcl_Obj* code = Tcl_NewListObj(0, nullptr);
    for (const char* word : words)
        Tcl_ListObjAppendElement(nullptr, code, Tcl_NewStringObj(word, -1));
    // A detail (a name, a path) came from a Tcl value; one no Tcl value could
    // hold is cut rather than let its length wrap.
    for (const std::string& word : more)
        Tcl_ListObjAppendElement(
            nullptr, code,
            Tcl_NewStringObj(word.data(), static_cast<int>(std::min<std::size_t>(word.size(), INT_MAX))));
    Tcl_SetObjErrorCode(interp, code);
}

}  // namespace appmgr

/// The frame of a CAppMgrInterpScope: like a command call's, without one.
struct CAppMgrInterpFrame {
    appmgr::CHostFrame frame;
    std::unique_ptr<appmgr::CFrameScope> scope;
};

CAppMgrInterpScope::CAppMgrInterpScope(Tcl_Interp* interp) : m_frame(new CAppMgrInterpFrame)
{
    m_frame->frame.interp = interp;
    m_frame->scope = std::make_unique<appmgr::CFrameScope>(m_frame->frame);
}

CAppMgrInterpScope::~CAppMgrInterpScope() = default;
