/*
 * Helpers for the service thread tests that read one light of the active profile through the
 * device interfaces, print it, and wait for a context's threads to end.
 */
#include "ServiceThreadTestSupport.h"

#include "model/device/ServiceAccess.h"

#include <ostream>

// Google Test calls this by name to show a light in readable form when a comparison fails.
void PrintTo(const DeviceLight& light, std::ostream* os)
{
    *os << "{on " << light.on << ", colour 0x" << std::hex << light.colour << std::dec << ", brightness "
        << light.brightness << ", effect " << light.effect << "}";
}

// Finds the light by its id, not its index. If the profile or the light cannot be reached, the
// result is a default DeviceLight.
DeviceLight ServiceThreadTest::LightOf(Model model, DWORD id)
{
    DeviceLight light;
    ComPtr<IProfileManager> manager = Profiles(model);
    ComPtr<IDeviceProfile> active;
    ComPtr<ILedCollection> lights;
    if (!manager || FAILED(manager->GetActiveProfile(active.GetAddressOf())) || !GetFeature(active.Get(), lights))
        return light;
    ComPtr<ILed> led;
    for (DWORD i = 0; SUCCEEDED(lights->GetLed(i, led.GetAddressOf())); ++i) {
        DWORD ledId = 0;
        if (FAILED(led->GetId(&ledId)) || ledId != id)
            continue;
        ComPtr<ILedColor> colour;
        ComPtr<ILedBrightness> brightness;
        ComPtr<ILedEffect> effect;
        DWORD onMs = 0, offMs = 0;
        led->GetState(&light.on);
        // A light lacking one of these interfaces leaves that field at its default.
        if (SUCCEEDED(led.As(colour)))
            colour->GetColor(&light.colour);
        if (SUCCEEDED(led.As(brightness)))
            brightness->GetBrightness(&light.brightness);
        if (SUCCEEDED(led.As(effect)))
            effect->GetEffect(&light.effect, &onMs, &offMs);
        break;
    }
    return light;
}

void ServiceThreadTest::ExpectThreadsEnd(CServiceThreadContext& context, DWORD timeoutMs)
{
    EXPECT_TRUE(context.WaitForThreads(timeoutMs)) << "a service thread did not end";
}
