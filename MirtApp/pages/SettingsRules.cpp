#include "MirtApp/pages/SettingsRules.h"

#include <algorithm>

namespace {

constexpr int kLevelThresholds[settings_rules::kLevelCount] = {15, 46, 82, 100};
constexpr uint32_t kLevelPercents[settings_rules::kLevelCount] = {0, 25, 50, 100};
constexpr int kMaxShownName = 20;

}  // namespace

namespace settings_rules {

int BrightnessLevelFromValue(int value)
{
    for (int level = 0; level < kLevelCount; ++level)
        if (kLevelThresholds[level] >= value)
            return level;
    return 0;
}

uint32_t LevelPercent(int level)
{
    return kLevelPercents[std::clamp(level, 0, kLevelCount - 1)];
}

int BrightnessPosition(int value, int dimPosition)
{
    if (value > kLevelThresholds[2])
        return 100;
    if (value > kLevelThresholds[1])
        return 62;
    if (value > kLevelThresholds[0])
        return dimPosition;
    return 0;
}

int RoundToFive(int value)
{
    return (value + 2) / 5 * 5;
}

int BatteryLifeHours(int level, int rateIndex)
{
    static constexpr double kBrightnessFactor[kLevelCount] = {0.0, 0.33, 0.66, 1.0};
    double base = rateIndex == 0 ? 69.3 : rateIndex == 1 ? 83.3 : 87.8;
    return static_cast<int>(1000.0 / (kBrightnessFactor[std::clamp(level, 0, kLevelCount - 1)] * 45.0 + base));
}

int BatteryBarLevel(uint32_t percent)
{
    return static_cast<int>(std::min<uint32_t>(percent, 99) / 25);
}

CString RestoreHeading(const CString& restoreText, const CString& profileName)
{
    CString name = profileName;
    if (name.GetLength() > kMaxShownName)
        name = name.Left(kMaxShownName - 3) + L"...";
    return restoreText + L" : " + name;
}

bool HasOneConversion(const CString& format, wchar_t conversion)
{
    int conversions = 0;
    const wchar_t* text = format.GetString();
    for (size_t i = 0; text[i] != L'\0'; ++i) {
        if (text[i] != L'%')
            continue;
        wchar_t next = text[++i];
        if (next == L'%')
            continue;
        if (next != conversion)
            return false;
        ++conversions;
    }
    return conversions == 1;
}

}  // namespace settings_rules
