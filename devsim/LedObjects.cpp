// The lights of a profile: the collection and one object per light, which also answers colour, brightness and
// effect.
#include "devsim/ComObject.h"
#include "devsim/ObjectFactory.h"
#include "devsim/ProfileAccess.h"
#include <cwchar>

namespace devsim {
namespace {

// One light, known by model, profile id and index; no LedState is held here. The getters pass a
// reader to Get and the setters pass a change to Set, and these two do the lookup, the bounds
// check and the log text.
class CLed final : public CComObject<ILed, ILedColor, ILedBrightness, ILedEffect> {
public:
    CLed(Model model, const GUID& profile, uint32_t index) : m_model(model), m_profile(profile), m_index(index) {}

    HRESULT STDMETHODCALLTYPE TurnOn() override
    {
        return Set(L"TurnOn", {}, [](LedState& l) { l.on = 1; });
    }
    HRESULT STDMETHODCALLTYPE TurnOff() override
    {
        return Set(L"TurnOff", {}, [](LedState& l) { l.on = 0; });
    }
    HRESULT STDMETHODCALLTYPE GetState(DWORD* on) override
    {
        // The lambda may write through the pointer unchecked, because Get returns E_POINTER for
        // null before it runs. The other getters lean on the same test.
        return Get(L"GetState", on, [&](const LedState& l) { *on = l.on; });
    }
    HRESULT STDMETHODCALLTYPE GetId(DWORD* id) override
    {
        return Get(L"GetId", id, [&](const LedState& l) { *id = l.id; });
    }
    HRESULT STDMETHODCALLTYPE SetColor(COLORREF color) override
    {
        // A COLORREF holds blue, green and red in its low three bytes, so 0x01000000 and above is
        // refused.
        if (color > 0xFFFFFF)
            return E_INVALIDARG;
        wchar_t text[16];
        swprintf(text, 16, L"0x%06lX", static_cast<unsigned long>(color));
        return Set(L"SetColor", text, [&](LedState& l) { l.color = color; });
    }
    HRESULT STDMETHODCALLTYPE GetColor(COLORREF* color) override
    {
        return Get(L"GetColor", color, [&](const LedState& l) { *color = l.color; });
    }
    HRESULT STDMETHODCALLTYPE SetBrightness(DWORD percent) override
    {
        if (percent > 100)
            return E_INVALIDARG;
        return Set(L"SetBrightness", ArgNumber(percent), [&](LedState& l) { l.brightness = percent; });
    }
    HRESULT STDMETHODCALLTYPE GetBrightness(DWORD* percent) override
    {
        return Get(L"GetBrightness", percent, [&](const LedState& l) { *percent = l.brightness; });
    }
    HRESULT STDMETHODCALLTYPE SetEffect(DWORD mode, DWORD onMs, DWORD offMs) override
    {
        // Only the mode has an upper bound here; both times are stored as given.
        if (mode > kEffectSpectrum)
            return E_INVALIDARG;
        return Set(L"SetEffect", ArgNumber(mode) + L", " + ArgNumber(onMs) + L", " + ArgNumber(offMs),
                   [&](LedState& l) {
                       l.effect = mode;
                       l.onMs = onMs;
                       l.offMs = offMs;
                   });
    }
    HRESULT STDMETHODCALLTYPE GetEffect(DWORD* mode, DWORD* onMs, DWORD* offMs) override
    {
        // Get tests just the one pointer it is given, here mode, so the other two are tested
        // first.
        if (!onMs || !offMs)
            return E_POINTER;
        return Get(L"GetEffect", mode, [&](const LedState& l) {
            *mode = l.effect;
            *onMs = l.onMs;
            *offMs = l.offMs;
        });
    }

private:
    // The call log names a light's methods "ILed::<method>" and the light by its index.
    std::wstring Args(std::wstring_view values) const
    {
        // Gives "light <index>, <values>", or "light <index>" without the comma when a getter
        // passes no values. ReadProfile and ModifyProfile put the profile in front.
        return L"light " + ArgNumber(m_index) + (values.empty() ? L"" : L", ") + std::wstring(values);
    }
    template <class T, class F>
    HRESULT Get(std::wstring_view method, T* out, F read)
    {
        if (!out)
            return E_POINTER;
        // Kept in a named local because the name list holds string views, which need the text to
        // stay alive during the call.
        const std::wstring qualified = L"ILed::" + std::wstring(method);
        return ReadProfile(
            m_model, m_profile, {method, qualified},
            [&](auto&, auto&, const ProfileState& p, uint32_t) {
                // Checked on each call, since the index was valid when the object was made but the
                // profile is looked up afresh.
                if (m_index >= p.leds.size())
                    return kNotFound;
                read(p.leds[m_index]);
                return S_OK;
            },
            Args({}));
    }
    // Applies one change to the light inside ModifyProfile. The setters check their values
    // beforehand, so the lambda they pass cannot fail.
    template <class F>
    HRESULT Set(std::wstring_view method, std::wstring_view values, F change)
    {
        const std::wstring qualified = L"ILed::" + std::wstring(method);
        return ModifyProfile(
            m_model, m_profile, {method, qualified},
            [&](auto&, auto&, ProfileState& p, uint32_t, auto&) {
                if (m_index >= p.leds.size())
                    return kNotFound;
                LedState& led = p.leds[m_index];
                // The old record is kept to find out whether the change did anything: setting a
                // brightness of 50 on a light already at 50 leaves the bytes equal and returns
                // S_FALSE.
                const LedState before = led;
                change(led);
                return std::memcmp(&before, &led, sizeof led) == 0 ? S_FALSE : S_OK;
            },
            Args(values));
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
        if (!led)
            return E_POINTER;
        *led = nullptr;
        // This read only proves that the light exists and logs the call. The object gets the
        // index, not the record, so a later change to the light is visible through it.
        HRESULT hr = ReadProfile(
            m_model, m_profile, {L"GetLed", L"ILedCollection::GetLed"},
            [&](auto&, auto&, const ProfileState& p, uint32_t) { return index < p.leds.size() ? S_OK : kNotFound; },
            L"light " + ArgNumber(index));
        if (FAILED(hr))
            return hr;
        *led = new CLed(m_model, m_profile, index);
        return S_OK;
    }

private:
    const Model m_model;
    const GUID m_profile;
};

}  // namespace

// The caller owns the reference the new object starts with. The profile is not looked up here;
// NewProfileFeature has done that, and GetLed does it again.
HRESULT NewLedCollection(Model model, const GUID& profile, ILedCollection** out)
{
    *out = new CLedCollection(model, profile);
    return S_OK;
}

}  // namespace devsim
