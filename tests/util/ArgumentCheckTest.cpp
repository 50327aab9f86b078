// IsInvalidPointer outside a command call: the check's text alone, for no
// call's lookups are there to name a switch (the shell tests cover a call).
#include "util/ArgumentCheck.h"

#include "host/AppMgr.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ArgumentCheckTest : public testing::Test {
protected:
    void SetUp() override { testhost::CaptureHostMessages(); }

    CAppMgrInterpScope m_scope{testhost::Interp()};
};

TEST_F(ArgumentCheckTest, PresentArgumentSendsNothing)
{
    CTclDataObj value("r");
    CCmdArgument argument(nullptr, value.GetTclObj());
    EXPECT_FALSE(IsInvalidPointer(&argument, "CmdCreateReport"));
    EXPECT_TRUE(testhost::SentMessages().empty());
}

TEST_F(ArgumentCheckTest, MissingArgumentOutsideACallSendsTheTextAlone)
{
    EXPECT_TRUE(IsInvalidPointer(nullptr, "CmdCreateReport"));
    EXPECT_TRUE(IsInvalidPointer(nullptr, "CmdWriteReport"));
    const std::vector<std::string> expected = {
        "2 {Invalid pointer in being referenced in CmdCreateReport function!}",
        "2 {Invalid pointer in being referenced in CmdWriteReport function!}",
    };
    EXPECT_EQ(expected, testhost::SentMessages());
    EXPECT_EQ("", CAppMgr::NextMissingSwitch());
}

}  // namespace
