// Starts the host's interpreter before the first test: Tcl values go
// through the stubs table that starting the host sets up.
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

namespace {

class CSignatureEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        testhost::Interp();
        ASSERT_FALSE(testing::Test::HasFailure());
    }
};

testing::Environment* const gSignatureEnvironment =
    testing::AddGlobalTestEnvironment(new CSignatureEnvironment);

}  // namespace
