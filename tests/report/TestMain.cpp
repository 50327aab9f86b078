// The process-wide state the report code needs: a Tcl interpreter that has
// initialised the host (its Tcl calls go through the stubs table it sets up)
// and a started XML library for the tests that build DOM nodes themselves.
#include "host/AppmgrPackage.h"

#include <gtest/gtest.h>
#include <tcl.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <climits>
#include <unistd.h>

namespace {

class CHostEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        char self[PATH_MAX] = {0};
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        Tcl_FindExecutable(n > 0 ? self : nullptr);
        m_interp = Tcl_CreateInterp();
        ASSERT_EQ(TCL_OK, Appmgr_Init(m_interp)) << Tcl_GetStringResult(m_interp);
        xercesc::XMLPlatformUtils::Initialize();
    }

    // Initialize and Terminate are counted, so the stores the tests made
    // have given back their own start by now.
    void TearDown() override
    {
        xercesc::XMLPlatformUtils::Terminate();
        if (m_interp != nullptr)
            Tcl_DeleteInterp(m_interp);
        m_interp = nullptr;
    }

private:
    Tcl_Interp* m_interp = nullptr;
};

// Registered before main runs, so the stock gtest main picks it up.
testing::Environment* const gHostEnvironment =
    testing::AddGlobalTestEnvironment(new CHostEnvironment);

}  // namespace
