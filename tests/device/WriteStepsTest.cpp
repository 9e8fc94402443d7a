// The write's failure policy, as the table of steps states it: a StopOnFailure step is skipped after a failure,
// an AlwaysTry step runs whatever failed, and any failure fails the write.
#include "DeviceTestSupport.h"

#include "model/device/WriteSteps.h"

#include <string>
#include <vector>

namespace {

// Log shared by all Record instances, in the order the steps ran; each case clears it first.
std::vector<std::wstring> g_ran;

// The outcome is a template argument because a step's function receives nothing but the context.
// It logs before returning, so a failing step also counts as run.
template <bool kSucceeds>
bool Record(WriteContext&)
{
    g_ran.push_back(kSucceeds ? L"ok" : L"fails");
    return kSucceeds;
}

struct Case {
    const char* name;
    std::vector<WriteStep> steps;
    std::vector<std::wstring> ran;
    bool result;
};

TEST(WriteSteps, EachStepFollowsItsPolicyColumn)
{
    using enum StepPolicy;
    const WriteStep ok{L"ok", CAP_DPI, SYNC_DPI, StopOnFailure, &Record<true>};
    const WriteStep fails{L"fails", CAP_DPI, SYNC_DPI, StopOnFailure, &Record<false>};
    const WriteStep alwaysOk{L"ok", CAP_DPI, SYNC_DPI, AlwaysTry, &Record<true>};
    // The context selects SYNC_DPI only, so even AlwaysTry does not make this step run.
    const WriteStep notSelected{L"ok", CAP_DPI, SYNC_MACROS, AlwaysTry, &Record<true>};
    // A selection of 0 does not hold a step back, as the "x" step below shows; here the capability
    // is what the model's row lacks.
    const WriteStep noCapability{L"ok", CAP_APM, 0, AlwaysTry, &Record<true>};
    // In the third case "fails" is logged, both ok steps are skipped and both alwaysOk steps run,
    // giving fails, ok, ok: a later success does not lift the skipping.
    const Case cases[] = {
        {"all succeed", {ok, alwaysOk, ok}, {L"ok", L"ok", L"ok"}, true},
        {"a failure skips the later stop steps", {ok, fails, ok, ok}, {L"ok", L"fails"}, false},
        {"always-try steps still run", {fails, ok, alwaysOk, ok, alwaysOk}, {L"fails", L"ok", L"ok"}, false},
        {"an always-try failure fails the write",
         {alwaysOk, {L"x", CAP_DPI, 0, AlwaysTry, &Record<false>}, ok},
         {L"ok", L"fails"},
         false},
        {"unselected steps never run", {notSelected, noCapability, ok}, {L"ok"}, true},
    };
    CMirtConfig config;
    const std::vector<DWORD> none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_ran.clear();
        WriteContext context{*Row(Model::WirelessMouse), nullptr, nullptr, config, SYNC_DPI, none, none};
        EXPECT_EQ(RunWriteSteps(c.steps, context), c.result);
        EXPECT_EQ(g_ran, c.ran);
    }
}

}  // namespace
