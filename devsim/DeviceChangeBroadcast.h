#pragma once
// What plugging a model in or pulling it out makes the system send: WM_DEVICECHANGE to every top-level window of
// every process of the simulated world (the processes that use this state), first DBT_DEVICEARRIVAL or
// DBT_DEVICEREMOVECOMPLETE with the model's HID device-interface record (its name carries the vendor and product
// id), then DBT_DEVNODES_CHANGED. Sent, not posted, as the system does; a window that does not answer within a
// second is passed over.
#include "model/service/DeviceTable.h"
#include <string>

namespace devsim {

// "\\?\HID#VID_3A52&PID_6A31#..." for the model.
std::wstring DeviceInterfaceNameOf(DeviceTable::Model model);

void BroadcastDeviceChange(DeviceTable::Model model, bool arrived);

}  // namespace devsim
