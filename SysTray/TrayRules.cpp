#include "SysTray/TrayRules.h"

#include "model/service/DeviceTable.h"

#include <wtsapi32.h>

AppLinkDecision DecideAppLink(const std::vector<_Profile_Setting_>& settings, const CString& activeName,
                              const std::function<bool(const CString& exe)>& isForeground)
{
    for (size_t i = 0; i < settings.size(); ++i) {
        const _Profile_Setting_& s = settings[i];
        // The foreground test comes last, so the callback runs only for linked profiles that name
        // an application.
        if (!s.appLinkEnabled || s.application.IsEmpty() || !isForeground(s.application))
            continue;
        AppLinkDecision decision;
        decision.index = static_cast<int>(i);
        decision.activate = s.name.Compare(activeName) != 0;
        decision.show = decision.activate && s.profileOsd;
        // Ends the search even when this profile is already active. If profiles 0 and 1 link the
        // same program and 0 is active, the result is index 0 without activation, and 1 is never
        // chosen.
        return decision;
    }
    return {};
}

DpiOsdRequest MakeDpiOsdRequest(DWORD x, DWORD y, DWORD dpiMax, unsigned segments)
{
    DpiOsdRequest r;
    // Also guards the divisions below against zero.
    if (dpiMax == 0)
        return r;
    r.textX.Format(L"%u", x);
    // Multiplying first keeps the fraction: 1600 of 16000 with 20 segments is 32000 / 16000 = 2,
    // whereas 1600 / 16000 alone would be 0.
    r.textY.Format(L"%u", y);
    // 32-bit unsigned, as the levels have always been computed; the display keeps them to the segment count.
    r.levelX = static_cast<uint32_t>(x * segments) / dpiMax;
    r.levelY = static_cast<uint32_t>(y * segments) / dpiMax;
    // A fresh result drops the texts and levels already filled in, so 12000 yields bars 0 and
    // empty texts.
    if (r.textX.GetLength() > 4 || r.textY.GetLength() > 4)
        return DpiOsdRequest{};
    r.bars = x == y ? 1 : 2;
    return r;
}

CString FormatBatteryText(const CString& label, int level)
{
    CString text;
    text.Format(L" : %s [%i%%]", label.GetString(), level);
    return text;
}

CString ComposeTooltip(const CString& deviceName, int productId, const CString& batteryText)
{
    CString text = deviceName;
    if (productId != 0 && productId != static_cast<int>(DeviceTable::kWiredMouseProductId))
        text += batteryText;
    // Cuts from the end, so with a long device name the battery text is lost first.
    return text.Left(kTooltipChars);
}

bool CBatteryThrottle::Due(int64_t now)
{
    if (m_force) {
        m_last = 0;
        m_force = false;
    }
    // After a refresh at 1000, 1299 is refused and 1300 accepted. A refusal leaves m_last alone,
    // so frequent polling does not put the next refresh off.
    if (now - m_last <= 299)
        return false;
    m_last = now;
    return true;
}

int MatchDeviceInterfaceName(const wchar_t* name)
{
    if (!name)
        return 0;
    CString upper(name);
    upper.MakeUpper();
    CString vendor;
    vendor.Format(L"VID_%04X", DeviceTable::kVendorId);
    // The vendor is tested first because product ids are unique only within one vendor.
    if (upper.Find(vendor) < 0)
        return 0;
    for (const auto& model : DeviceTable::kModels) {
        CString product;
        product.Format(L"PID_%04X", model.productId);
        if (upper.Find(product) >= 0)
            return static_cast<int>(model.productId);
    }
    return 0;
}

SessionAction ClassifySessionChange(WPARAM code)
{
    switch (code) {
    case WTS_CONSOLE_CONNECT:
    case WTS_SESSION_LOGON:
    case WTS_SESSION_UNLOCK: return SessionAction::Connect;
    case WTS_CONSOLE_DISCONNECT:
    case WTS_SESSION_LOGOFF:
    case WTS_SESSION_LOCK: return SessionAction::Disconnect;
    // Other codes, such as the remote connect and disconnect ones, cause no action.
    default: return SessionAction::None;
    }
}
