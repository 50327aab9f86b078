// Loading the XML library with the system's dynamic loader. Tcl's own
// loader would do, but it wants an interpreter and a package name: this
// library is no Tcl package, and the plug-in loads it for itself.
#include "xmlapp/XMLLibrary.h"

#include <dlfcn.h>

#include <string>
#include <utility>

namespace {

/// Anything of this shared object, for dladdr to find it by.
void ThisPlugIn() {}

std::string LoaderError()
{
    const char* text = dlerror();
    return text != nullptr ? text : "unknown error";
}

}  // namespace

CXMLLibrary::CXMLLibrary(std::string path, CXMLCommandContext context)
    : m_path(std::move(path)), m_context(context)
{
}

CXMLLibrary::~CXMLLibrary()
{
    // The set is the library's code: it goes before the library does.
    m_commands.reset();
    if (m_handle != nullptr)
        dlclose(m_handle);
}

std::string CXMLLibrary::BesideThisPlugIn()
{
    Dl_info info{};
    std::string folder = ".";
    if (dladdr(reinterpret_cast<void*>(&ThisPlugIn), &info) != 0 && info.dli_fname != nullptr) {
        const std::string self = info.dli_fname;
        const std::size_t slash = self.rfind('/');
        if (slash != std::string::npos)
            folder = self.substr(0, slash == 0 ? 1 : slash);
    }
    return folder + "/" XMLAPP_XML_LIBRARY;
}

CXMLCommands* CXMLLibrary::Commands(std::string& error)
{
    if (m_commands != nullptr)
        return m_commands.get();

    const std::string named = "the XML library \"" + m_path + "\"";
    if (m_handle == nullptr) {
        // Local: its symbols serve itself only; the parser comes with it.
        m_handle = dlopen(m_path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (m_handle == nullptr) {
            error = "unable to load " + named + ": " + LoaderError();
            return nullptr;
        }
    }
    dlerror();
    auto* make = reinterpret_cast<TNewXMLCommands*>(dlsym(m_handle, kNewXMLCommandsName));
    if (make == nullptr) {
        error = named + " is not this plug-in's: it has no " + kNewXMLCommandsName;
    } else {
        m_commands.reset(make(kXMLCommandsInterface, m_context));
        if (m_commands != nullptr)
            return m_commands.get();
        error = named + " is of another build: it does not take interface "
                + std::to_string(kXMLCommandsInterface);
    }
    dlclose(m_handle);
    m_handle = nullptr;
    return nullptr;
}
