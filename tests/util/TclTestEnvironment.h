// Kept for the unit tests that still include the test host by this path;
// it lives in tests/support/.
#pragma once

#include "tests/support/TestHost.h"
