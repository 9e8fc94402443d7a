#include "tests/support/StandInTest.h"

#include "model/device/ServiceDevice.h"
#include "platform/TaskMem.h"

void StandInTest::SetUp()
{
    ASSERT_TRUE(m_com.Succeeded());
    ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_DevSimControl, nullptr, CLSCTX_INPROC_SERVER,
                                              __uuidof(IDevSimControl), m_control.GetVoidAddress()))
        << "the stand-in is registered when the prefix is prepared";
    ASSERT_HRESULT_SUCCEEDED(m_control->Reset());
}

void StandInTest::TearDown()
{
    // GoogleTest runs this after a failed SetUp too, when there may be no control object.
    if (m_control)
        m_control->ClearFailures();
}

void StandInTest::AttachOnly(std::initializer_list<Model> models)
{
    // Rows outside the list are detached, so an empty list leaves no device.
    for (const auto& row : DeviceTable::kModels) {
        bool wanted = false;
        for (Model m : models)
            wanted = wanted || m == row.model;
        ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(static_cast<DWORD>(row.model), wanted));
    }
}

void StandInTest::AttachAll()
{
    for (DWORD m = 0; m < DeviceTable::kModelCount; ++m)
        ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(m, TRUE));
}

void StandInTest::Fail(const wchar_t* method, LONG count)
{
    ASSERT_HRESULT_SUCCEEDED(m_control->SetFailure(method, count)) << method;
}

ComPtr<IDevice> StandInTest::Device(Model model)
{
    // The model's value is the row index, so kModels must keep the enum's order.
    return FindServiceDevice(DeviceTable::kModels[static_cast<size_t>(model)].productId);
}

ComPtr<IProfileManager> StandInTest::Profiles(Model model)
{
    ComPtr<IProfileManager> manager;
    ComPtr<IDevice> device = Device(model);
    if (device)
        device->GetFeature(__uuidof(IProfileManager), manager.GetVoidAddress());
    return manager;
}

ComPtr<IDeviceProfile> StandInTest::Profile(DWORD index, Model model)
{
    ComPtr<IDeviceProfile> profile;
    ComPtr<IProfileManager> manager = Profiles(model);
    if (manager)
        manager->GetProfile(index, profile.GetAddressOf());
    return profile;
}

DWORD StandInTest::ProfileCount(Model model)
{
    ComPtr<IProfileManager> manager = Profiles(model);
    DWORD n = 0;
    // Asks for index 0, 1, 2 and so on until one fails; an injected GetProfile failure therefore
    // shortens the count.
    for (ComPtr<IDeviceProfile> p; manager && SUCCEEDED(manager->GetProfile(n, p.GetAddressOf()));)
        ++n;
    return n;
}

std::wstring NameOf(IDeviceProfile* profile)
{
    CTaskMem<wchar_t> name;
    if (!profile || FAILED(profile->GetName(name.GetAddressOf())) || !name)
        return L"";
    return name.Get();
}
