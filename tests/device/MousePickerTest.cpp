/*
 * Drives the picker that chooses one attached mouse model and passes reads and writes on to it.
 * Each change of model is reported through a callback, which these tests collect in m_changes. A
 * picker settles on a model with ReadConfig, keeps it while it is attached, and after a change
 * refuses Sync until ReadConfig has filled the configuration from the new model. The last test
 * covers the factory, which falls back to a null device.
 */
#include "DeviceTestSupport.h"

#include "model/device/DeviceObjects.h"
#include "model/device/MousePicker.h"
#include "model/device/NullMouse.h"

#include <vector>

namespace {

// Keeps the reported pointers in order without owning them; a null entry means that no model is
// left.
struct ModelChanges {
    std::vector<CMouse*> mice;
    // A static function with a context pointer, since the callback carries no object of its own.
    static void Record(CMouse* mouse, void* context) { static_cast<ModelChanges*>(context)->mice.push_back(mouse); }
};

class MousePicker : public DeviceTest {
protected:
    CMousePicker MakePicker()
    {
        // The picker is given the address of m_changes, so it must not outlive the fixture; the
        // tests keep their pickers as locals.
        return CMousePicker(g_modelTable.data(), g_modelTable.size(), &ModelChanges::Record, &m_changes);
    }

    ModelChanges m_changes;
    CMirtConfig m_config;
};

TEST_F(MousePicker, PrefersTheModelsInTableOrder)
{
    struct Case {
        const char* name;
        std::initializer_list<Model> attached;
        Model chosen;
    };
    // Where several are attached the wired mouse is listed first and must still lose, so the
    // choice cannot come from the order of attaching.
    const Case cases[] = {
        {"wireless and wired", {Model::WiredMouse, Model::WirelessMouse}, Model::WirelessMouse},
        {"dock alone", {Model::ChargingDock}, Model::ChargingDock},
        {"all three", {Model::WiredMouse, Model::ChargingDock, Model::WirelessMouse}, Model::WirelessMouse},
        {"wired alone", {Model::WiredMouse}, Model::WiredMouse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttachOnly(c.attached);
        CMousePicker picker = MakePicker();
        ASSERT_TRUE(picker.Scan());
        ASSERT_TRUE(picker.ReadConfig(&m_config));
        EXPECT_EQ(picker.GetProductId(), Row(c.chosen)->productId);
        EXPECT_STREQ(picker.GetModelName(), Row(c.chosen)->name);
        ASSERT_FALSE(m_changes.mice.empty());
        // The list grows over all cases, so only the newest entry belongs to this one.
        EXPECT_EQ(m_changes.mice.back()->GetModel(), Row(c.chosen));
    }
}

TEST_F(MousePicker, ACurrentModelStaysWhileItIsAttached)
{
    AttachOnly({Model::WiredMouse});
    CMousePicker picker = MakePicker();
    ASSERT_TRUE(picker.ReadConfig(&m_config));
    // The wireless mouse would win a fresh choice, but the wired one is current and still
    // attached.
    AttachOnly({Model::WiredMouse, Model::WirelessMouse});
    ASSERT_TRUE(picker.Sync(&m_config, SYNC_READ, SYNC_KEYS));
    EXPECT_EQ(picker.GetProductId(), Row(Model::WiredMouse)->productId);
    // The one entry comes from ReadConfig; the Sync must not report the same model again.
    EXPECT_EQ(m_changes.mice.size(), 1u);
}

// After the model changes the configuration holds the new device's profiles, so the next write keeps them.
TEST_F(MousePicker, AModelChangeReadsTheNewModelInsteadOfWriting)
{
    AttachOnly({Model::WirelessMouse});
    CMousePicker picker = MakePicker();
    ASSERT_TRUE(picker.ReadConfig(&m_config));
    ASSERT_TRUE(picker.Sync(&m_config, SYNC_READ, SYNC_STARTUP_READ));
    AttachOnly({Model::WiredMouse});
    // Asked from the service before the picker meets the wired mouse, as the reference for what
    // must survive on it.
    const DWORD wiredProfiles = ProfileCount(Model::WiredMouse);
    const std::wstring wiredFirst = NameOf(Profile(0, Model::WiredMouse).Get());

    const uint32_t wirelessProfiles = m_config.GetProfileCount();
    const std::wstring wirelessFirst = m_config.GetProfile(0)->GetName().GetString();
    // The configuration still holds the wireless mouse's profiles; carrying out this write would
    // put them on the wired mouse.
    EXPECT_FALSE(picker.Sync(&m_config, SYNC_WRITE, SYNC_WRITE_ALL));
    // One entry for the wireless mouse at the first read, one for the wired mouse now.
    ASSERT_EQ(m_changes.mice.size(), 2u);
    // The replaced device object still answers (its model is gone) for whoever held on to it.
    EXPECT_FALSE(m_changes.mice.front()->Sync(&m_config, SYNC_READ, SYNC_KEYS));
    ASSERT_NE(m_changes.mice.back(), nullptr);
    EXPECT_EQ(m_changes.mice.back()->GetModel(), Row(Model::WiredMouse));
    EXPECT_FALSE(picker.IsBusy()) << "nothing was written";
    // Not read on the thread that saw the change: the configuration is untouched, and until its owner reads the
    // new model every read and write is refused.
    EXPECT_EQ(m_config.GetProfileCount(), wirelessProfiles);
    EXPECT_EQ(m_config.GetProfile(0)->GetName(), wirelessFirst.c_str());
    // The refusal is not used up by the first attempt: a second write and a read are turned down
    // as well.
    EXPECT_FALSE(picker.Sync(&m_config, SYNC_WRITE, SYNC_WRITE_ALL));
    EXPECT_FALSE(picker.Sync(&m_config, SYNC_READ, SYNC_KEYS));
    EXPECT_EQ(ProfileCount(Model::WiredMouse), wiredProfiles);

    // ReadConfig is the step that ends the refusal, by replacing the profiles with those of the
    // wired mouse.
    ASSERT_TRUE(picker.ReadConfig(&m_config));
    EXPECT_EQ(m_changes.mice.size(), 2u) << "the read that answers the change is not told again";
    ASSERT_EQ(m_config.GetProfileCount(), wiredProfiles);
    EXPECT_EQ(m_config.GetProfile(0)->GetName(), wiredFirst.c_str());

    // A full write now sends the wired mouse its own profiles, so count and first name must not
    // change.
    ASSERT_TRUE(WriteAndWait(picker, m_config, SYNC_WRITE_ALL));
    EXPECT_EQ(ProfileCount(Model::WiredMouse), wiredProfiles);
    EXPECT_EQ(NameOf(Profile(0, Model::WiredMouse).Get()), wiredFirst);
}

TEST_F(MousePicker, WithoutAnAttachedModelEveryOperationAnswersNo)
{
    AttachOnly({Model::WirelessMouse});
    CMousePicker picker = MakePicker();
    ASSERT_TRUE(picker.ReadConfig(&m_config));
    AttachOnly({});
    EXPECT_FALSE(picker.Sync(&m_config, SYNC_READ, SYNC_KEYS));
    ASSERT_FALSE(m_changes.mice.empty());
    // Losing the last model is reported too, as a null pointer.
    EXPECT_EQ(m_changes.mice.back(), nullptr);
    EXPECT_FALSE(picker.IsConnected());
    EXPECT_EQ(picker.GetProductId(), 0u);
    EXPECT_EQ(picker.GetModelName(), nullptr);
    EXPECT_EQ(picker.GetMessenger(), nullptr);
    CString text;
    EXPECT_FALSE(picker.GetFirmwareVersion(text));
}

TEST_F(MousePicker, CreateDeviceObjectFallsBackToTheNullDevice)
{
    struct Case {
        const char* name;
        std::initializer_list<Model> attached;
        uint32_t productId;
    };
    const Case cases[] = {
        {"a wireless mouse", {Model::WirelessMouse}, Row(Model::WirelessMouse)->productId},
        {"no mouse", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttachOnly(c.attached);
        // A new configuration per case, so the twenty profiles can only come from the null device
        // and not from an earlier mouse.
        CMirtConfig config;
        IGenDevice* device = nullptr;
        CreateDeviceObject(device, &ModelChanges::Record, &m_changes, &config);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->GetProductId(), c.productId);
        if (c.productId == 0) {
            EXPECT_EQ(config.GetProfileCount(), 20u) << "the null device's defaults";
        }
        // Released while config and m_changes, whose addresses were passed in, still exist, and
        // before the next case creates a device.
        ReleaseDeviceObjects();
    }
}

}  // namespace
