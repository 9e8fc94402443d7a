/*
 * Applies light settings straight to whichever simulated device is attached and reads the lights
 * back to see what was changed. FindServiceDevice looks a device up by product id;
 * ApplyLightsToDevice has no device argument, so AttachOnly decides which model it acts on.
 * Expected values depend on the state after a reset.
 */
#include "ServiceThreadTestSupport.h"

#include "model/device/LightPreview.h"
#include "model/device/ServiceDevice.h"

#include <array>

namespace {

using LightPreview = ServiceThreadTest;

constexpr LightSettings kGreenSteadyOff{62, RGB(0, 255, 0), 0, false, false};

// The stand-in's lights at reset: id 1 on, colour 0xFF0000, full brightness, cycling; id 4 on.
constexpr COLORREF kColourAtReset = 0xFF0000;
// Serves both as the check before a change and as the source of the values the wired mouse must
// keep.
constexpr DeviceLight kScrollAtReset{1, kColourAtReset, 100, kEffectSpectrum};

TEST_F(LightPreview, FindsTheAttachedDeviceByProductId)
{
    AttachOnly({Model::WiredMouse, Model::ChargingDock});
    for (Model model : {Model::WiredMouse, Model::ChargingDock}) {
        ComPtr<IDevice> device = FindServiceDevice(Row(model)->productId);
        ASSERT_TRUE(device);
        DeviceInfo info{};
        ASSERT_HRESULT_SUCCEEDED(device->GetInfo(&info));
        // GetInfo hands the text to the caller, who must free it even when only the product id is
        // wanted.
        CoTaskMemFree(info.text);
        EXPECT_EQ(info.productId, Row(model)->productId);
    }
    EXPECT_FALSE(FindServiceDevice(Row(Model::WirelessMouse)->productId));
    // The wired mouse is still attached and was found above, so only the failing service call can
    // hide it now.
    Fail(L"IDeviceService::GetDevice");
    EXPECT_FALSE(FindServiceDevice(Row(Model::WiredMouse)->productId));
}

// The wireless mouse and the dock change the look of the scroll-wheel light only; the wired mouse switches its
// scroll-wheel and glow lights and changes nothing else.
TEST_F(LightPreview, EachModelTakesItsOwnPartOfTheLights)
{
    struct Case {
        Model model;
        DeviceLight scroll;
        DWORD glowOn;
    };
    // The settings ask for lights off, yet the first two models keep both on and take green at 62.
    // The wired mouse does the reverse: both go off while colour, brightness and effect stay as at
    // reset.
    constexpr std::array<Case, 3> cases = {{
        {Model::WirelessMouse, {1, RGB(0, 255, 0), 62, kEffectSteady}, 1},
        {Model::ChargingDock, {1, RGB(0, 255, 0), 62, kEffectSteady}, 1},
        {Model::WiredMouse, {0, kColourAtReset, 100, kEffectSpectrum}, 0},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(Row(c.model)->name);
        ASSERT_HRESULT_SUCCEEDED(m_control->Reset());
        AttachOnly({c.model});
        // Proves the starting state; otherwise values left by an earlier change could pass as the
        // result of this one.
        ASSERT_EQ(LightOf(c.model, kLedScrollWheel), kScrollAtReset);
        EXPECT_TRUE(ApplyLightsToDevice(kGreenSteadyOff));
        EXPECT_EQ(LightOf(c.model, kLedScrollWheel), c.scroll);
        EXPECT_EQ(LightOf(c.model, kLedGlow).on, c.glowOn);
    }
}

TEST_F(LightPreview, SpectrumCyclingStaysAndOtherEffectsBecomeSteady)
{
    AttachOnly({Model::WirelessMouse});
    // Pairs of the effect asked for and the effect the device must end up with: 5 stays 5, while
    // 0, 1 and 3 all arrive as 0.
    constexpr std::array<std::pair<uint32_t, DWORD>, 4> effects = {{{5, 5}, {0, 0}, {1, 0}, {3, 0}}};
    for (const auto& [asked, sent] : effects) {
        SCOPED_TRACE(asked);
        LightSettings lights = kGreenSteadyOff;
        lights.effect = asked;
        EXPECT_TRUE(ApplyLightsToDevice(lights));
        EXPECT_EQ(LightOf(Model::WirelessMouse, kLedScrollWheel).effect, sent);
    }
}

TEST_F(LightPreview, WirelessMouseAndDockTogetherAreOneMouse)
{
    AttachOnly({Model::WirelessMouse, Model::ChargingDock});
    // Two attached devices must not make the call fail as ambiguous.
    EXPECT_TRUE(ApplyLightsToDevice(kGreenSteadyOff));
    EXPECT_EQ(LightOf(Model::WirelessMouse, kLedScrollWheel).colour, RGB(0, 255, 0));
}

TEST_F(LightPreview, FailuresAreReportedAndTheOtherLightsStillSet)
{
    AttachOnly({Model::WiredMouse});
    // Only the first of the two switch-offs fails. The sum below is 1 + 0 or 0 + 1, so the test
    // does not depend on which light is switched first.
    Fail(L"TurnOff", 1);
    EXPECT_FALSE(ApplyLightsToDevice(kGreenSteadyOff));
    EXPECT_EQ(LightOf(Model::WiredMouse, kLedScrollWheel).on + LightOf(Model::WiredMouse, kLedGlow).on, 1u)
        << "one light could not be switched off, the other was";

    ASSERT_HRESULT_SUCCEEDED(m_control->ClearFailures());
    Fail(L"IProfileManager::GetActiveProfile");
    EXPECT_FALSE(ApplyLightsToDevice(kGreenSteadyOff));

    AttachOnly({});
    EXPECT_FALSE(ApplyLightsToDevice(kGreenSteadyOff)) << "no device attached";
}

}  // namespace
