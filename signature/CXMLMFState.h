// The signature library's process-wide state: the matching pass that the
// quantizer test reads and the floating-point flag that the quantizer writer
// reads. Only the locator writes them, one operation at a time.
#pragma once

class CXMLMFState {
public:
    /// Matching passes: a strict test (the pass at rest), collecting the
    /// differences, applying the signature to the call, or testing one
    /// property alone.
    enum : int {
        kPassStrict = -2,
        kPassCollect = -1,
        kPassApply = 0,
        kPassSign = 1,
        kPassWord = 2,
        kPassFractional = 3,
        kPassOverflow = 4,
        kPassRound = 5,
    };

    static int GetMatchingPass();
    static void SetMatchingPass(int pass);

    /// The floating point model of the signature file read last.
    static bool IsFloatingPoint();
    static void SetFloatingPoint(bool floatingPoint);
};

/// Sets the matching pass for its lifetime and puts the strict pass back
/// when it ends, on every way out.
class CXMLMFPassScope {
public:
    explicit CXMLMFPassScope(int pass) { CXMLMFState::SetMatchingPass(pass); }
    ~CXMLMFPassScope() { CXMLMFState::SetMatchingPass(CXMLMFState::kPassStrict); }
    CXMLMFPassScope(const CXMLMFPassScope&) = delete;
    CXMLMFPassScope& operator=(const CXMLMFPassScope&) = delete;
};
