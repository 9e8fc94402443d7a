#pragma once
// Conversions between the configuration's records and the device service's: button numbers against device
// button bits and record indexes, AssignmentRecord against DeviceAssignment, keypad key ids, macro events and
// light ids. The tables are constant, so every conversion may run on any thread; no lookup adds an entry.
#include "gui/base/MacroEvent.h"
#include "model/AssignmentRecord.h"
#include "model/service/DeviceService.h"
#include "platform/TaskMem.h"

#include <cstdint>
#include <optional>

// Button numbers are those of the assignment pages (1 left ... 13 wheel down, 14..25 thumb keypad). A number
// without a bit or index gives 0, and a bit or index without a number gives 0.
uint32_t ButtonBitForNumber(int number);
int ButtonNumberForBit(uint32_t bit);
uint32_t ButtonIndexForNumber(int number);
int ButtonNumberForIndex(uint32_t index);

// A function without a device template becomes the all-zero record (type 0, flag 0) with the id.
DeviceAssignment ToDeviceAssignment(const AssignmentRecord& record, DWORD id);
// The first function, in ascending code order, whose template matches the record; BF_NONE when none does.
int32_t FunctionForDeviceAssignment(const DeviceAssignment& record);
AssignmentRecord FromDeviceAssignment(const DeviceAssignment& record, int32_t function);

// By-name records (macro, profile, launch) that were not resolved to an id: they must never reach the device,
// since their parameters hold a name, not an id.
bool IsByNameFunction(int32_t function);

// The program's key id of a keypad key's device id (low word scan code, high word group), through the keyboard
// definition; 0 when the definition has no such key.
int32_t DeviceKeyIdToKeyId(DWORD deviceKeyId);
// A single-key record that equals the key's default code (scan code and extended flag).
bool IsDefaultKeyStroke(const AssignmentRecord& record, int32_t keyId);

// A block of count x 8 + 16 zeroed bytes of task memory holding the events that have a device form (key, mouse
// button, delay); false when the allocator refuses.
[[nodiscard]] bool ToDeviceMacroEvents(const MacroEventList& events, CTaskMem<DeviceMacroEvents>& block);
// The usable events of a block the service handed out (task memory); none when the block is refused: its count is
// beyond what a macro holds (kMaxDeviceMacroEvents) or beyond the block's own size.
std::optional<MacroEventList> ReadDeviceMacroEvents(const DeviceMacroEvents* block);

// Light index of a device light id (id - 1 for 1..11), -1 for any other id.
int LightIndexFromId(DWORD id);
