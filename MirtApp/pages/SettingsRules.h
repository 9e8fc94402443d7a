#pragma once
// settings_rules: brightness levels, battery bars and life, the restore heading and the check of translated formats.
#include <cstdint>

#include "platform/CString.h"

// The rules of the performance and lighting pages and of the frame's status that need no window.
namespace settings_rules {
// The four brightness levels: Off, Dim, Normal, Bright.
inline constexpr int kLevelCount = 4;
// The level of a slider value or stored percentage: the first level whose threshold (15, 46, 82, 100) is at
// least the value; a value above 100 is level 0.
int BrightnessLevelFromValue(int value);
// The stored percentage of a level (0, 25, 50, 100).
uint32_t LevelPercent(int level);
// Where a value stands on a brightness slider: 100, 62, dimPosition or 0 (also the snap on release).
int BrightnessPosition(int value, int dimPosition);
// The low-battery threshold snapped to the nearest multiple of 5 (a remainder of 3 or 4 rounds up).
int RoundToFive(int value);
// Whole hours of battery life for a reduced-brightness level and a polling-rate index.
int BatteryLifeHours(int level, int rateIndex);
// The battery bars to light (level 0 to 3) on battery; the charging animation steps through them instead.
int BatteryBarLevel(uint32_t percent);
// The restore confirmation's heading: "<restore text> : <name>", a name over 20 characters cut to 17 and "...".
CString RestoreHeading(const CString& restoreText, const CString& profileName);
// A translated format is used only when it holds exactly one conversion of that letter ('s' or 'i') beside any
// "%%"; anything else could read arguments that are not there.
bool HasOneConversion(const CString& format, wchar_t conversion);
}  // namespace settings_rules
