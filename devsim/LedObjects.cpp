// The lights of a profile: the collection and one object per light, which also answers colour, brightness and
// effect.
#include "devsim/ComObject.h"
#include "devsim/ObjectFactory.h"
#include "devsim/ProfileAccess.h"

namespace devsim {
namespace {

class CLed final : public CComObject<ILed, ILedColor, ILedBrightness, ILedEffect> {
public:
    CLed(Model model, const GUID& profile, uint32_t index) : m_model(model), m_profile(profile), m_index(index) {}

    HRESULT STDMETHODCALLTYPE TurnOn() override { return Set(L"TurnOn", [](LedState& l) { l.on = 1; }); }
    HRESULT STDMETHODCALLTYPE TurnOff() override { return Set(L"TurnOff", [](LedState& l) { l.on = 0; }); }
    HRESULT STDMETHODCALLTYPE GetState(DWORD* on) override
    {
        return Get(L"GetState", on, [&](const LedState& l) { *on = l.on; });
    }
    HRESULT STDMETHODCALLTYPE GetId(DWORD* id) override
    {
        return Get(L"GetId", id, [&](const LedState& l) { *id = l.id; });
    }
    HRESULT STDMETHODCALLTYPE SetColor(COLORREF color) override
    {
        if (color > 0xFFFFFF) return E_INVALIDARG;
        return Set(L"SetColor", [&](LedState& l) { l.color = color; });
    }
    HRESULT STDMETHODCALLTYPE GetColor(COLORREF* color) override
    {
        return Get(L"GetColor", color, [&](const LedState& l) { *color = l.color; });
    }
    HRESULT STDMETHODCALLTYPE SetBrightness(DWORD percent) override
    {
        if (percent > 100) return E_INVALIDARG;
        return Set(L"SetBrightness", [&](LedState& l) { l.brightness = percent; });
    }
    HRESULT STDMETHODCALLTYPE GetBrightness(DWORD* percent) override
    {
        return Get(L"GetBrightness", percent, [&](const LedState& l) { *percent = l.brightness; });
    }
    HRESULT STDMETHODCALLTYPE SetEffect(DWORD mode, DWORD onMs, DWORD offMs) override
    {
        if (mode > kEffectSpectrum) return E_INVALIDARG;
        return Set(L"SetEffect", [&](LedState& l) {
            l.effect = mode;
            l.onMs = onMs;
            l.offMs = offMs;
        });
    }
    HRESULT STDMETHODCALLTYPE GetEffect(DWORD* mode, DWORD* onMs, DWORD* offMs) override
    {
        if (!onMs || !offMs) return E_POINTER;
        return Get(L"GetEffect", mode, [&](const LedState& l) {
            *mode = l.effect;
            *onMs = l.onMs;
            *offMs = l.offMs;
        });
    }

private:
    template <class T, class F>
    HRESULT Get(std::wstring_view method, T* out, F read)
    {
        if (!out) return E_POINTER;
        return ReadProfile(m_model, m_profile, {method}, [&](auto&, auto&, const ProfileState& p, uint32_t) {
            if (m_index >= p.leds.size()) return kNotFound;
            read(p.leds[m_index]);
            return S_OK;
        });
    }
    template <class F>
    HRESULT Set(std::wstring_view method, F change)
    {
        return ModifyProfile(m_model, m_profile, {method}, [&](auto&, auto&, ProfileState& p, uint32_t, auto&) {
            if (m_index >= p.leds.size()) return kNotFound;
            LedState& led = p.leds[m_index];
            const LedState before = led;
            change(led);
            return std::memcmp(&before, &led, sizeof led) == 0 ? S_FALSE : S_OK;
        });
    }

    const Model m_model;
    const GUID m_profile;
    const uint32_t m_index;
};

class CLedCollection final : public CComObject<ILedCollection> {
public:
    CLedCollection(Model model, const GUID& profile) : m_model(model), m_profile(profile) {}

    HRESULT STDMETHODCALLTYPE GetLed(DWORD index, ILed** led) override
    {
        if (!led) return E_POINTER;
        *led = nullptr;
        HRESULT hr = ReadProfile(m_model, m_profile, {L"GetLed", L"ILedCollection::GetLed"},
                                 [&](auto&, auto&, const ProfileState& p, uint32_t) {
                                     return index < p.leds.size() ? S_OK : kNotFound;
                                 });
        if (FAILED(hr)) return hr;
        *led = new CLed(m_model, m_profile, index);
        return S_OK;
    }

private:
    const Model m_model;
    const GUID m_profile;
};

} // namespace

HRESULT NewLedCollection(Model model, const GUID& profile, ILedCollection** out)
{
    *out = new CLedCollection(model, profile);
    return S_OK;
}

} // namespace devsim
