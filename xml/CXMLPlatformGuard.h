// One hold on the XML library's process-wide platform.
#pragma once

#include <string>

/// Initialises the XML library's platform when it takes its hold and
/// terminates it when it gives the hold back; the library counts holds, so
/// owners overlap freely. Every owner of library objects holds one as its
/// first member, so that the hold goes after everything the library made.
/// The host's process-wide lock keeps two threads, of one plug-in or of
/// two, from counting at once.
class CXMLPlatformGuard {
public:
    /// Holds nothing yet: an owner takes its hold when it first needs it.
    CXMLPlatformGuard() = default;
    ~CXMLPlatformGuard() { Release(); }
    CXMLPlatformGuard(const CXMLPlatformGuard&) = delete;
    CXMLPlatformGuard& operator=(const CXMLPlatformGuard&) = delete;

    /// Takes the hold unless it is held already. False when the library
    /// cannot start; its message is then in error, and nothing of the
    /// library may be used.
    bool Acquire(std::string& error);
    /// Acquire for a plug-in that holds the platform for its life, taken at
    /// its first command that reads XML: without it every reader would start
    /// the platform and tear it down again, most of the time a small file
    /// takes to read. A platform that cannot start is left to the reader,
    /// which reports it when it needs the library.
    void HoldForReaders()
    {
        std::string ignored;
        Acquire(ignored);
    }
    /// Gives the hold back, if held.
    void Release();
    bool IsHeld() const { return m_held; }

private:
    bool m_held = false;
};
