#pragma once
// One step of a device read or write, as data: each row names its setting group, the capability and sync bits
// that select it, and its failure policy, the column that says what an earlier failure means for it:
// - StopOnFailure: skipped once a step has failed, and its own failure fails the run;
// - AlwaysTry: run whatever failed before; its failure fails the run too.
// The read's and the write's tables (ReadSteps.h, WriteSteps.h) are run by the one runner below; a context gives
// the model whose capabilities select the steps and the run's sync flags.
#include "model/device/DeviceCodes.h"

#include <span>

enum class StepPolicy {
    StopOnFailure,
    AlwaysTry
};

template <class Context>
struct SyncStep {
    const wchar_t* group;
    DeviceCapability capability;
    SyncFlags bits;  // runs when any of these bits is set; 0: whatever the flags
    StepPolicy policy;
    bool (*run)(Context& context);
};

// Runs the selected steps in order after the policy; ok is the result of what ran before. The result: ok and
// every step that ran succeeded.
template <class Context>
bool RunSyncSteps(std::span<const SyncStep<Context>> steps, Context& context, bool ok = true)
{
    for (const SyncStep<Context>& step : steps) {
        const bool selected =
            context.model.HasCapability(step.capability) && (step.bits == 0 || (context.flags & step.bits) != 0);
        if (!selected || (!ok && step.policy == StepPolicy::StopOnFailure))
            continue;
        ok = step.run(context) && ok;
    }
    return ok;
}
