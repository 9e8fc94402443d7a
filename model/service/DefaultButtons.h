#pragma once
// The mice's factory button functions, as device records hold them (record id = the button's index, a basic
// function code). One table for the stand-in's new profiles and the configuration program's placeholder device,
// so that both start from the same defaults.
#include "model/service/DeviceService.h"

#include <cstdint>

namespace DeviceTable {

struct DefaultButton {
    uint32_t recordId;
    uint32_t basicCode;
};

// Buttons 1..5 and the wheel's up and down (record ids 8 and 9).
inline constexpr DefaultButton kDefaultButtons[] = {
    {1, kBasicClick},   {2, kBasicMenu},     {3, kBasicUniversalScroll}, {4, kBasicBackward},
    {5, kBasicForward}, {8, kBasicScrollUp}, {9, kBasicScrollDown},
};

inline DeviceAssignment DefaultButtonRecord(const DefaultButton& button)
{
    DeviceAssignment record{};
    record.id = button.recordId;
    record.type = kAssignBasic;
    SetAssignmentDword(record, 12, button.basicCode);
    return record;
}

}  // namespace DeviceTable
