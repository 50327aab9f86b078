// Fuzz target of the signature reader behind CheckSignature, DescribeSignature
// and LocateInstance: the input is the file. The streaming reader must read
// what the DOM reader it replaced read (sigref::FirstDifference); a file it
// reads without a problem must describe without throwing, whole and each
// instance; every finding of the element objects has a place; and a call
// located and explained against the function must keep the matcher's word.
#include "fuzz/FuzzHost.h"
#include "host/AppMgr.h"
#include "signature/CXMLMFCall.h"
#include "signature/CXMLMFInstanceObject.h"
#include "signature/CXMLMFMatcher.h"
#include "signature/CXMLMFSignatureReader.h"
#include "tests/support/reference/SignatureDomReference.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "signature reader: %s: %s\n", what, detail.c_str());
    __builtin_trap();
}

/// An input x of type fi, a vector of four, format fixed floor wrap 40.8:
/// wide enough to be adapted by most quantizers.
std::unique_ptr<CXMLMFCall> Call(int inputs)
{
    CXMLMFCall::Arguments in;
    for (int i = 0; i < inputs; ++i) {
        auto arg = std::make_unique<CXMLMFCallArg>("x" + std::to_string(i), true);
        arg->SetType(CXMLMFArgType(CXMLMFArgType::kFi));
        arg->SetShape(std::make_unique<CXMLMFCallShape>(1, 4));
        arg->SetQuantizer(std::make_unique<CXMLMFCallQuantizer>(true, 40, 8, "fixed", "wrap", "floor"));
        arg->SetConstant(std::make_unique<CXMLMFCallConstant>());
        in.push_back(std::move(arg));
    }
    CXMLMFCall::Arguments out;
    out.push_back(std::make_unique<CXMLMFCallArg>("y", false));
    return std::make_unique<CXMLMFCall>(std::move(in), std::move(out));
}

}  // namespace

int fuzzhost::TestFile(const std::string& path)
{
    const std::string difference = sigref::FirstDifference(path);
    if (!difference.empty())
        Broken("the readers differ", difference);

    const std::unique_ptr<CXMLMFSignatureFile> file = CXMLMFSignatureFile::Read(path);
    if (file->GetOutcome() == CXMLMFSignatureFile::TOutcome::Problems) {
        if (file->GetFindings().empty())
            Broken("problems without a finding", path);
        for (const CXMLMFFinding& finding : file->GetFindings())
            if (!finding.element.empty() && finding.line == 0)
                Broken("a finding about an element has no place", finding.message);
    }
    if (!file->IsSound())
        return 0;
    if (!file->GetFindings().empty())
        Broken("a sound file has findings", file->GetFindings().front().Text());

    const CXMLMFFunctionObject& function = file->GetFunction();
    try {
        std::ostringstream text;
        function.Describe(text);
        for (const auto& instance : function.GetInstances())
            instance->Describe(text);
    } catch (const std::exception& e) {
        Broken("a sound file does not describe", e.what());
    }

    for (int inputs = 0; inputs <= 3; ++inputs) {
        std::unique_ptr<CXMLMFCall> call = Call(inputs);
        CXMLMFMatcher matcher(function);
        const std::vector<CXMLMFReason> reasons = matcher.Explain(*call);
        if (reasons.size() != function.GetInstances().size())
            Broken("a reason per instance", std::to_string(reasons.size()));
        const CXMLMFLocation location = matcher.Locate(*call);
        if (location.instance == nullptr && !location.changes.empty())
            Broken("changes without an instance", location.changes.front());
        if (location.instance != nullptr
            && location.inputNames.size() < location.instance->GetInputs().size())
            Broken("names missing", location.instance->GetName());
    }
    return 0;
}
