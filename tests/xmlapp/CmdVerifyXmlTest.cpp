// The handler of verify_xml where a script cannot reach: the hold on the
// XML library it leaves with the XML library's command set, so that later
// calls do not start the library again.
#include "xmlapp/XMLCommandSet.h"

#include "host/AppMgr.h"
#include "report/CXMLReportStore.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace xercesc;

namespace {

/// The library's platform is up: it has its memory manager only then.
bool PlatformIsUp()
{
    return XMLPlatformUtils::fgMemoryManager != nullptr;
}

TEST(CmdVerifyXmlTest, ThePlugInKeepsTheLibraryStarted)
{
    CAppMgrInterpScope scope(testhost::Interp());
    testhost::CaptureHostMessages();
    const std::string path = testing::TempDir() + "cmdverify_" + std::to_string(getpid()) + ".xml";
    std::ofstream(path, std::ios::binary)
        << "<root name='r' description='d'><bool key='-b' name='b' description='d'/></root>";
    const CCmdParameter parameter(TParamKind::String, "-file", "", "XML file", false, false, "");
    CCmdArguments args;
    args.SetSwitch(&parameter, CTclDataObj(path).GetTclObj());

    ASSERT_FALSE(PlatformIsUp()) << "nothing else in this test holds the library";
    CXMLReportStore reports;
    {
        CXMLReportStore reports;
    CXMLCommandSet app({reports});
        for (int call = 0; call < 2; ++call) {
            CTclResultObj result;
            EXPECT_EQ(AppStatusOk, app.CmdVerifyXml(&args, &result));
            EXPECT_EQ("XML file passes syntactical analysis.", result.GetStringValue());
            // The reader gave its own hold back; the plug-in's stays.
            EXPECT_TRUE(PlatformIsUp());
        }
    }
    // The command set goes, and its hold with it.
    EXPECT_FALSE(PlatformIsUp());
    std::remove(path.c_str());
}

}  // namespace
