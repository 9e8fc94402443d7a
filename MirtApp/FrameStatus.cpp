#include "MirtApp/FrameStatus.h"

#include <windows.h>

#include "MirtApp/MainWindowBindings.h"
#include "MirtApp/AttachedMouse.h"
#include "MirtApp/MainWindowItemIds.h"
#include "MirtApp/WindowItems.h"
#include "MirtApp/pages/SettingsRules.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/base/GUIItem.h"
#include "gui/widgets/TextItem.h"
#include "model/IMouseConfig.h"
#include "model/device/IGenDevice.h"
#include "model/device/ServiceThreadContext.h"

using namespace mainwnd_ids;

namespace {

constexpr int kBatteryBars[] = {BATTERY_LEVEL0, BATTERY_LEVEL1, BATTERY_LEVEL2, BATTERY_LEVEL3};

}  // namespace

bool CFrameStatus::ModelHasBattery() const
{
    int model = m_mouse.ModelBit();
    return model == MODEL_BIT_WIRELESS || model == MODEL_BIT_DOCK;
}

void CFrameStatus::UpdateBatteryStatus()
{
    if (!ModelHasBattery()) {
        ShowBatteryBars(-1);
        return;
    }
    CServiceThreadContext& threads = m_mouse.ServiceThreads();
    (void)threads.StoreBatteryReading();
    uint64_t now = GetTickCount64();
    if (m_lastStatusStart == 0 || now - m_lastStatusStart >= kStatusPollIntervalMs) {
        m_lastStatusStart = now;
        (void)threads.StartStatusPoll();  // refused while the last one still runs
    }
    int level = NextBatteryLevel();
    ShowBatteryBars(threads.BatteryReceived() ? level : -1);
}

void CFrameStatus::ShowDeliveredBattery()
{
    if (!ModelHasBattery() || !m_mouse.ServiceThreads().StoreBatteryReading())
        return;
    if (m_barsAnimating && m_mouse.Config().GetChargingState() == 1)
        return;
    ShowBatteryBars(NextBatteryLevel());
}

int CFrameStatus::NextBatteryLevel()
{
    int state = m_mouse.Config().GetChargingState();
    if (state == 1) {
        int level = m_chargingStep;
        m_chargingStep = (m_chargingStep + 1) % settings_rules::kLevelCount;
        return level;
    }
    m_chargingStep = 0;
    return state == 0 ? settings_rules::BatteryBarLevel(m_mouse.Config().GetBatteryLevel()) : -1;
}

void CFrameStatus::ShowBatteryBars(int level)
{
    m_barsAnimating = level >= 0 && m_mouse.Config().GetChargingState() == 1;
    for (int i = 0; i < settings_rules::kLevelCount; ++i)
        if (CGUIItem* bar = m_items.BoundItem(COLL_MAIN, kBatteryBars[i]))
            bar->Show(i <= level);
}

void CFrameStatus::UpdateFirmwareText()
{
    auto* label = m_items.Bound<CTextItem>(COLL_MAIN, TEXT_FIRMWAREVER);
    if (m_firmwareShown)
        return;
    CString firmware;
    if (m_mouse.ModelBit() == MODEL_BIT_DOCK) {
        // The dock's version comes from the status thread.
        if (!m_mouse.ServiceThreads().GetFirmwareText(firmware)) {
            if (label != nullptr)
                label->Show(false);
            return;
        }
    } else {
        IGenDevice* device = m_mouse.Device();
        if (device == nullptr || !device->GetFirmwareVersion(firmware))
            return;
    }
    if (firmware.IsEmpty() || label == nullptr)
        return;
    const CString heading = TranslateOr(g_pLangTable, L"$FirmwareVersion", L"");
    CString text;
    text.Format(L"%s: %s", heading.GetString(), firmware.GetString());
    label->SetText(text.GetString());
    label->Show(true);
    m_firmwareShown = true;
}

void CFrameStatus::ShowDriverVersion()
{
    IGenDevice* device = m_mouse.Device();
    auto* label = m_items.Bound<CTextItem>(COLL_MAIN, TEXT_DRIVERVER);
    CString version;
    if (m_driverVersionShown || device == nullptr || label == nullptr || !device->GetSecondVersion(version))
        return;
    CString own;
    label->GetText(own);
    CString text;
    text.Format(L"%s: %s", own.GetString(), version.GetString());
    label->SetText(text.GetString());
    label->Show(true);
    m_driverVersionShown = true;
}
