// The handler of RegisterOnDemandApp where a script cannot reach: a parser
// platform that fails to start. Initialize is wrapped at link time.
#include "xmlapp/XMLCommandSet.h"

#include "host/AppMgr.h"
#include "report/CXMLReportStore.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLExceptMsgs.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace xercesc;

namespace {
bool gFailInitialize = false;
}  // namespace

extern "C" {

void __real__ZN11xercesc_3_216XMLPlatformUtils10InitializeEPKcS2_PNS_12PanicHandlerEPNS_13MemoryManagerE(
    const char*, const char*, PanicHandler*, MemoryManager*);

void __wrap__ZN11xercesc_3_216XMLPlatformUtils10InitializeEPKcS2_PNS_12PanicHandlerEPNS_13MemoryManagerE(
    const char* locale, const char* nlsHome, PanicHandler* panicHandler, MemoryManager* memoryManager)
{
    if (gFailInitialize)
        ThrowXML(XMLPlatformUtilsException, XMLExcepts::CPtr_PointerIsZero);
    __real__ZN11xercesc_3_216XMLPlatformUtils10InitializeEPKcS2_PNS_12PanicHandlerEPNS_13MemoryManagerE(
        locale, nlsHome, panicHandler, memoryManager);
}

}  // extern "C"

namespace {

TEST(CmdRegisterOnDemandAppTest, ParserThatCannotStartIsReported)
{
    CAppMgrInterpScope scope(testhost::Interp());
    testhost::CaptureHostMessages();
    testhost::Eval("proc ::AppMgr::RegisterOnDemandFunction args {lappend ::calls $args}\n"
                   "set ::calls {}");
    const std::string path = testing::TempDir() + "cmdregister_" + std::to_string(getpid()) + ".tsl";
    std::ofstream(path, std::ios::binary)
        << "<root><F prettyName='P' dll='d' xmlfile='x'/></root>";

    const CCmdParameter parameter(TParamKind::String, "", "", "Path to tsl file", true, false, "");
    CCmdArguments args;
    args.AddPositional(&parameter, CTclDataObj(path).GetTclObj());
    CTclResultObj result;
    CXMLReportStore reports;
    CXMLCommandSet app({reports});

    // The exception text needs a started platform, so the test holds one.
    XMLPlatformUtils::Initialize();
    gFailInitialize = true;
    const TAppStatus status = app.CmdRegisterOnDemandApp(&args, &result);
    gFailInitialize = false;
    XMLPlatformUtils::Terminate();
    std::remove(path.c_str());

    // No entry could be read, so none failed to register; but the reason
    // must reach the host rather than pass for a file without functions.
    EXPECT_EQ(AppStatusOk, status);
    EXPECT_TRUE(testhost::ListVariable("::calls").empty());
    const std::vector<std::string> sent = testhost::SentMessages();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ('2', sent[0][0]);
    EXPECT_NE(std::string::npos, sent[0].find(path));
}

}  // namespace
