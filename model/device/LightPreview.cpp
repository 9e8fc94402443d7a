#include "model/device/LightPreview.h"

#include "model/IMouseConfig.h"
#include "model/device/ServiceAccess.h"
#include "model/device/ServiceDevice.h"
#include "model/service/DeviceTable.h"

namespace {

// An empty device means that none was found; wired has no meaning then.
struct PreviewDevice {
    ComPtr<IDevice> device;
    bool wired = false;
};

// The dock first: with the wireless mouse it reaches the same mouse, over the link the dock keeps up.
PreviewDevice FindPreviewDevice()
{
    using namespace DeviceTable;
    for (uint32_t productId : {kChargingDockProductId, kWirelessMouseProductId, kWiredMouseProductId}) {
        if (ComPtr<IDevice> device = FindServiceDevice(productId))
            return {std::move(device), productId == kWiredMouseProductId};
    }
    return {};
}

// Goes from device to profile manager to active profile to lights and stops at the first link that
// fails. A call that succeeds but yields no profile counts as a failure too.
bool GetActiveLights(const ComPtr<IDevice>& device, ComPtr<ILedCollection>& lights)
{
    ComPtr<IDeviceFeatures> features;
    ComPtr<IProfileManager> manager;
    ComPtr<IDeviceProfile> active;
    if (FAILED(device.As(features)) || !GetFeature(features.Get(), manager))
        return false;
    if (FAILED(manager->GetActiveProfile(active.GetAddressOf())) || !active)
        return false;
    return GetFeature(active.Get(), lights);
}

HRESULT SwitchLight(ILed* led, bool on)
{
    return on ? led->TurnOn() : led->TurnOff();
}

// Asks the light for the interface Part and runs set on it. A light without that interface gives
// back the query's error, and set is not called.
template <class Part, class Set>
HRESULT SetThrough(const ComPtr<ILed>& led, Set set)
{
    ComPtr<Part> part;
    const HRESULT hr = led.As(part);
    return SUCCEEDED(hr) ? set(part.Get()) : hr;
}

// Colour, brightness and effect through the light's own interfaces; every setter is tried.
HRESULT SetLightLook(const ComPtr<ILed>& led, const LightSettings& lights)
{
    const DWORD mode = lights.effect == kEffectSpectrum ? kEffectSpectrum : kEffectSteady;
    // The whole array is filled before a result is looked at, so a light that refuses its colour
    // still gets brightness and effect. The first failure in this order is returned.
    const HRESULT results[] = {
        SetThrough<ILedColor>(led, [&](ILedColor* c) { return c->SetColor(lights.colour); }),
        SetThrough<ILedBrightness>(led, [&](ILedBrightness* b) { return b->SetBrightness(lights.brightness); }),
        SetThrough<ILedEffect>(led, [&](ILedEffect* e) { return e->SetEffect(mode, 0, 0); }),
    };
    for (HRESULT hr : results)
        if (FAILED(hr))
            return hr;
    return S_OK;
}

HRESULT ApplyToLight(const ComPtr<ILed>& led, DWORD id, bool wired, const LightSettings& lights)
{
    if (id == kLedScrollWheel)
        return wired ? SwitchLight(led.Get(), lights.scrollOn) : SetLightLook(led, lights);
    if (id == kLedGlow && wired)
        return SwitchLight(led.Get(), lights.glowOn);
    // Other lights count as done, so their presence does not make the preview fail.
    return S_OK;
}

}  // namespace

LightSettings ReadLightSettings(const IMouseConfig& config)
{
    LightSettings lights;
    lights.brightness = config.GetLedBrightness(kLightScroll, nullptr);
    lights.colour = config.GetLedColor(kLightScroll, nullptr);
    lights.effect = config.GetLedEffect(kLightScroll, nullptr);
    lights.glowOn = config.GetLedOn(kLightGlow, nullptr);
    lights.scrollOn = config.GetLedOn(kLightScroll, nullptr);
    return lights;
}

bool ApplyLightsToDevice(const LightSettings& lights)
{
    PreviewDevice target = FindPreviewDevice();
    ComPtr<ILedCollection> collection;
    if (!target.device || !GetActiveLights(target.device, collection))
        return false;
    bool ok = true;
    ComPtr<ILed> led;
    for (DWORD index = 0; SUCCEEDED(collection->GetLed(index, led.GetAddressOf())) && led; ++index) {
        DWORD id = 0;
        if (FAILED(led->GetId(&id)))
            continue;
        // ApplyToLight stands left of && so that it still runs once ok is false.
        ok = SUCCEEDED(ApplyToLight(led, id, target.wired, lights)) && ok;
    }
    return ok;
}
