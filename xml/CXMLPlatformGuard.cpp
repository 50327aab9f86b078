/*
 * Pairs one successful start of the XML library with one termination, m_held telling whether this
 * object still owes it.
 */
#include "xml/CXMLPlatformGuard.h"

#include "host/AppMgr.h"
#include "util/Utf8.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <mutex>

using namespace xercesc;

bool CXMLPlatformGuard::Acquire(std::string& error)
{
    // A second start would go unmatched, since Release terminates once.
    if (m_held)
        return true;
    std::lock_guard<std::mutex> lock(CAppMgr::ProcessLock());
    try {
        XMLPlatformUtils::Initialize(XMLUni::fgXercescDefaultLocale);
    } catch (const XMLException& e) {
        error = ToUtf8(e.getMessage());
        return false;
    }
    // Set only after success, so a failed start is not terminated and a later call tries again.
    m_held = true;
    return true;
}

void CXMLPlatformGuard::Release()
{
    if (!m_held)
        return;
    std::lock_guard<std::mutex> lock(CAppMgr::ProcessLock());
    XMLPlatformUtils::Terminate();
    m_held = false;
}
