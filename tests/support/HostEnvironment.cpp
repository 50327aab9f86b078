// Linked into a unit-test binary whose tests build DOM nodes themselves: the
// host's interpreter made before the first test (the module's Tcl calls go
// through the stubs table it sets up) and the XML platform started for the
// whole run. The stock gtest main runs it.
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

namespace {

class CHostEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        testhost::Interp();
        // Without the host no test can pass: stop before the first.
        ASSERT_FALSE(testing::Test::HasFailure());
        xercesc::XMLPlatformUtils::Initialize();
    }

    // Initialize and Terminate are counted, so the stores the tests made
    // have given back their own start by now.
    void TearDown() override
    {
        xercesc::XMLPlatformUtils::Terminate();
        testhost::DeleteInterp();
    }
};

// Registered before main runs, so the stock gtest main picks it up.
testing::Environment* const gHostEnvironment =
    testing::AddGlobalTestEnvironment(new CHostEnvironment);

}  // namespace
