#include "xml/CXMLPlatformGuard.h"

#include "util/Utf8.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <mutex>

using namespace xercesc;

namespace {

// Never freed: a hold may be given back during the process's own teardown.
std::mutex& PlatformMutex()
{
    static std::mutex* mutex = new std::mutex;
    return *mutex;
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
