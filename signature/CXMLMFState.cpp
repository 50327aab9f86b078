// Where the signature library's process-wide state lives.
#include "signature/CXMLMFState.h"

namespace {

// Keeps the matching pass and the floating-point flag as plain globals: a value set here holds for
// every later reader until the next set.
int gMatchingPass = CXMLMFState::kPassStrict;
bool gFloatingPoint = false;

}  // namespace

int CXMLMFState::GetMatchingPass()
{
    return gMatchingPass;
}

void CXMLMFState::SetMatchingPass(int pass)
{
    gMatchingPass = pass;
}

bool CXMLMFState::IsFloatingPoint()
{
    return gFloatingPoint;
}

void CXMLMFState::SetFloatingPoint(bool floatingPoint)
{
    gFloatingPoint = floatingPoint;
}
