// Finding, narrowing and applying the instance that fits a call.
#include "signature/CXMLMFMatcher.h"

#include "signature/CXMLMFCall.h"
#include "signature/CXMLMFFunctionObject.h"
#include "signature/CXMLMFInstanceObject.h"
#include "signature/CXMLMFQuantizerWriter.h"

// Keeps in m_matched the instances that still fit a call: the finds rebuild or narrow that list,
// and Apply and GetLocatedInstance use its first entry. Locate runs the whole path, from a
// collecting find through Refine and Apply to fitting the call's arguments. Explain and Nearest
// leave the list alone and work from strict tests. The pointers belong to the function, so the
// list must be emptied before the function is read again.
std::vector<const CXMLMFInstanceObject*> CXMLMFMatcher::AllInstances() const
{
    std::vector<const CXMLMFInstanceObject*> all;
    all.reserve(m_function.GetInstances().size());
    for (const auto& instance : m_function.GetInstances())
        all.push_back(instance.get());
    return all;
}

// When collecting, true means exactly one match: if three instances fit, all three are kept, two
// messages are added and the result is false. Otherwise one or more matches give true.
bool CXMLMFMatcher::Find(CXMLMFCall& call, bool collect, int pass)
{
    std::vector<const CXMLMFInstanceObject*> candidates;
    if (collect)
        pass = CXMLMFPass::kCollect;
    if (collect || pass == CXMLMFPass::kStrict) {
        // Every instance is tested anew, so what an earlier find matched
        // goes: kept, it would be matched twice and look ambiguous.
        candidates = AllInstances();
        m_matched.clear();
    } else {
        // The swap leaves m_matched empty, so the loop puts back only the survivors; if none fits,
        // the earlier matches are gone.
        candidates.swap(m_matched);
        m_messages.clear();
    }
    if (candidates.empty())
        return false;

    bool unique = true;
    for (const CXMLMFInstanceObject* candidate : candidates) {
        if (!candidate->Accepts(call, pass))
            continue;
        if (collect && !m_matched.empty()) {
            m_messages.push_back("Ambiguous map function call. Multiple instances have matched.");
            unique = false;
        }
        m_matched.push_back(candidate);
    }
    return !m_matched.empty() && unique;
}

bool CXMLMFMatcher::FindStrict(CXMLMFCall& call)
{
    return Find(call, false, CXMLMFPass::kStrict);
}

bool CXMLMFMatcher::FindCollecting(CXMLMFCall& call)
{
    return Find(call, true, CXMLMFPass::kCollect);
}

bool CXMLMFMatcher::FindByPass(CXMLMFCall& call, int pass)
{
    // A single match is accepted without testing the call again.
    if (m_matched.size() == 1)
        return true;
    if (pass < CXMLMFPass::kSign || pass > CXMLMFPass::kRound)
        return false;
    return Find(call, false, pass);
}

bool CXMLMFMatcher::Refine(CXMLMFCall& call)
{
    // Starts from all instances, not from what a collecting find kept. If kSign leaves two and
    // kWord one, the later passes are not run; a function with just one instance runs none.
    m_matched = AllInstances();
    const int passes[] = {CXMLMFPass::kSign, CXMLMFPass::kWord, CXMLMFPass::kFractional,
                          CXMLMFPass::kOverflow, CXMLMFPass::kRound};
    for (int pass : passes) {
        if (m_matched.size() == 1)
            break;
        if (!Find(call, false, pass))
            return false;
    }
    return !m_matched.empty();
}

bool CXMLMFMatcher::Apply(CXMLMFCall& call)
{
    if (m_matched.empty())
        return false;
    return m_matched.front()->Accepts(call, CXMLMFPass::kApply);
}

const CXMLMFInstanceObject* CXMLMFMatcher::GetLocatedInstance() const
{
    return m_matched.empty() ? nullptr : m_matched.front();
}

CXMLMFLocation CXMLMFMatcher::Locate(CXMLMFCall& call)
{
    CXMLMFLocation location;
    const bool unique = FindCollecting(call);
    // Refine empties the messages; the ambiguity is reported from here.
    location.messages = m_messages;
    // Also reached when nothing matched, as Refine may still find an instance.
    if (!unique || m_matched.size() != 1)
        Refine(call);
    location.instance = GetLocatedInstance();
    location.matched = m_matched;
    if (location.instance == nullptr)
        return location;
    location.applied = Apply(call);

    const bool floatingPoint = m_function.IsFloatingPointModel();
    int index = 1;
    for (const auto& input : call.GetInputs()) {
        if (input)
            CXMLMFQuantizerWriter::FitArgument(*input, floatingPoint, index, location.changes);
        // Counts empty slots too, so a third input is still reported as 3 when the second is
        // missing.
        ++index;
    }
    index = 1;
    for (const auto& output : call.GetOutputs()) {
        if (output)
            CXMLMFQuantizerWriter::FitArgument(*output, floatingPoint, index, location.changes);
        ++index;
    }
    // With inputs a and b, one to repeat and four given, the names are a, b, b1 and b2.
    location.inputNames = location.instance->GetInputNames(call.GetInputCount());
    location.outputNames = location.instance->GetOutputNames(call.GetOutputCount());
    return location;
}

std::vector<CXMLMFReason> CXMLMFMatcher::Explain(CXMLMFCall& call) const
{
    // The strict test flags, narrows and adopts nothing in the call.
    std::vector<CXMLMFReason> reasons;
    for (const auto& instance : m_function.GetInstances()) {
        CXMLMFReason reason;
        reason.instance = instance.get();
        reason.fits = instance->Accepts(call, CXMLMFPass::kStrict, &reason.misfit);
        // The strict test fills in the misfit before it compares each argument, so a fitting
        // instance would otherwise keep its last argument's details.
        if (reason.fits)
            reason.misfit = CXMLMFMisfit();
        reasons.push_back(std::move(reason));
    }
    return reasons;
}

const CXMLMFReason* CXMLMFMatcher::Nearest(const std::vector<CXMLMFReason>& reasons)
{
    const CXMLMFReason* nearest = nullptr;
    for (const CXMLMFReason& reason : reasons) {
        if (reason.fits)
            return nullptr;
        // A higher rank means the strict test got further: in a two-input call, misfits of the
        // second input start at 200 and those of the first output at 300. A tie keeps the earlier
        // instance. The result points into reasons and lives no longer than that vector's
        // elements.
        if (nearest == nullptr || reason.misfit.rank > nearest->misfit.rank)
            nearest = &reason;
    }
    return nearest;
}
