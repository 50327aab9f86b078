#include "xml/CXMLPlatformGuard.h"

#include "util/Utf8.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <mutex>

using namespace xercesc;

namespace {

// A plain static: constant-initialised and never torn down (std::mutex has
// nothing to destroy), so it serves holds given back at any point of the
// process's or the plug-in's teardown, and leaves nothing behind when the
// plug-in is unloaded.
std::mutex gPlatformMutex;

std::mutex& PlatformMutex()
{
    return gPlatformMutex;
}

}  // namespace

bool CXMLPlatformGuard::Acquire(std::string& error)
{
    if (m_held)
        return true;
    std::lock_guard<std::mutex> lock(PlatformMutex());
    try {
        XMLPlatformUtils::Initialize(XMLUni::fgXercescDefaultLocale);
    } catch (const XMLException& e) {
        error = ToUtf8(e.getMessage());
        return false;
    }
    m_held = true;
    return true;
}

void CXMLPlatformGuard::Release()
{
    if (!m_held)
        return;
    std::lock_guard<std::mutex> lock(PlatformMutex());
    XMLPlatformUtils::Terminate();
    m_held = false;
}
