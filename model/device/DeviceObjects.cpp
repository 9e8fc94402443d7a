#include "model/device/DeviceObjects.h"

#include "model/device/ModelTable.h"
#include "model/device/NullMouse.h"

#include <memory>

namespace {

std::unique_ptr<IGenDevice> g_deviceObject;

} // namespace

void CreateDeviceObject(IGenDevice*& slot, ModelChangeCallback callback, void* context, IMouseConfig* config)
{
    auto picker = std::make_unique<CMousePicker>(g_modelTable.data(), g_modelTable.size(), callback, context);
    if (picker->ReadConfig(config)) {
        g_deviceObject = std::move(picker);
    } else {
        picker.reset();
        auto null = std::make_unique<CNullMouse>();
        (void)null->ReadConfig(config);
        g_deviceObject = std::move(null);
    }
    slot = g_deviceObject.get();
}

void ReleaseDeviceObjects()
{
    g_deviceObject.reset();
}
