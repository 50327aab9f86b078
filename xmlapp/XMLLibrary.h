// The plug-in's XML library (XMLCommands.h): found beside the plug-in,
// loaded at the first command that reads XML, unloaded with the plug-in.
#pragma once

#include "xmlapp/XMLCommands.h"

#include <memory>
#include <string>

class CXMLLibrary {
public:
    /// The library at path; nothing is loaded yet.
    CXMLLibrary(std::string path, CXMLCommandContext context);
    /// Deletes the command set, then unloads the library.
    ~CXMLLibrary();
    CXMLLibrary(const CXMLLibrary&) = delete;
    CXMLLibrary& operator=(const CXMLLibrary&) = delete;

    /// The library's command set, loaded and made at the first call. Null
    /// when the library cannot be loaded, or is not this plug-in's: error
    /// then says why, naming the library. A failed load is tried again at
    /// the next call, so a library put in place meanwhile is found.
    CXMLCommands* Commands(std::string& error);
    bool IsLoaded() const { return m_commands != nullptr; }
    const std::string& GetPath() const { return m_path; }

    /// The path of the XML library that belongs beside the shared object
    /// holding this code (libxmlapp.so), as the plug-in is installed and
    /// built.
    static std::string BesideThisPlugIn();

private:
    std::string m_path;
    CXMLCommandContext m_context;
    void* m_handle = nullptr;
    std::unique_ptr<CXMLCommands> m_commands;
};
