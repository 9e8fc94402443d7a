/*
 * Checks how raw mouse button flags map to a button number and an edge, and how CRawInputRegistrar
 * registers the keyboard and mouse with Windows. The registrar tests follow one order: AddUsage
 * fills a list, Register hands it to the system for one window, and Unregister cancels that and
 * empties the list. Results are read back through GetRegisteredRawInputDevices, so the system's
 * own list is compared with what the registrar reports.
 */
#include <gtest/gtest.h>

#include <array>

#include "gui/RawInputRegistrar.h"
#include "gui/base/RawMouseButtonMap.h"

namespace {

TEST(RawMouseButtonMap, HoldsTheTenButtonFlagsFromTheStart)
{
    EXPECT_EQ(RawMouseButtonMap.size(), 10u);
    struct Case {
        uint16_t flag;
        int32_t button;
        uint8_t edge;
    };
    // The last four rows must find no entry and give button 0, edge 0. The combined row is 0x0001
    // | 0x0004 = 0x0005: flags are matched as a whole value, not bit by bit, so two buttons
    // pressed in one report are not split.
    constexpr std::array<Case, 14> cases = {{
        {RI_MOUSE_LEFT_BUTTON_DOWN, 1, 0xFF},
        {RI_MOUSE_LEFT_BUTTON_UP, 1, 0x01},
        {RI_MOUSE_RIGHT_BUTTON_DOWN, 2, 0xFF},
        {RI_MOUSE_RIGHT_BUTTON_UP, 2, 0x01},
        {RI_MOUSE_MIDDLE_BUTTON_DOWN, 3, 0xFF},
        {RI_MOUSE_MIDDLE_BUTTON_UP, 3, 0x01},
        {RI_MOUSE_BUTTON_4_DOWN, 4, 0xFF},
        {RI_MOUSE_BUTTON_4_UP, 4, 0x01},
        {RI_MOUSE_BUTTON_5_DOWN, 5, 0xFF},
        {RI_MOUSE_BUTTON_5_UP, 5, 0x01},
        {RI_MOUSE_WHEEL, 0, 0},
        {RI_MOUSE_LEFT_BUTTON_DOWN | RI_MOUSE_RIGHT_BUTTON_DOWN, 0, 0},
        {0, 0, 0},
        {0x8000, 0, 0},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flag " << std::hex << c.flag);
        const RawMouseButton& entry = LookupRawMouseButton(c.flag);
        EXPECT_EQ(entry.button, c.button);
        EXPECT_EQ(entry.edge, c.edge);
    }
    FillRawMouseButtonMap();
    EXPECT_EQ(RawMouseButtonMap.size(), 10u);  // lookups and a second fill added nothing
}

class RawInputRegistrarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hwnd = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hwnd, nullptr);
    }
    void TearDown() override { ::DestroyWindow(m_hwnd); }

    // With a null buffer the call only stores the number of registered devices in count. That list
    // belongs to the whole process, so a registration left by another registrar would be counted
    // too.
    UINT RegisteredDeviceCount()
    {
        UINT count = 0;
        ::GetRegisteredRawInputDevices(nullptr, &count, sizeof(RAWINPUTDEVICE));
        return count;
    }

    HWND m_hwnd = nullptr;
    CRawInputRegistrar m_registrar;
};

TEST_F(RawInputRegistrarTest, RegistersEachUsageOnceForOneWindowAtATime)
{
    EXPECT_FALSE(m_registrar.Register(m_hwnd));  // no usage yet
    EXPECT_TRUE(m_registrar.AddUsage(RAWINPUT_USAGE_KEYBOARD));
    EXPECT_FALSE(m_registrar.AddUsage(RAWINPUT_USAGE_KEYBOARD));
    EXPECT_TRUE(m_registrar.AddUsage(RAWINPUT_USAGE_MOUSE));
    EXPECT_FALSE(m_registrar.Register(nullptr));
    ASSERT_TRUE(m_registrar.Register(m_hwnd));
    EXPECT_TRUE(m_registrar.IsRegistered());
    EXPECT_EQ(RegisteredDeviceCount(), 2u);
    std::array<RAWINPUTDEVICE, 2> devices{};
    UINT count = 2;
    ASSERT_EQ(::GetRegisteredRawInputDevices(devices.data(), &count, sizeof(RAWINPUTDEVICE)), 2u);
    // Both entries must carry the window given to Register, whichever order the system returns
    // them in.
    for (const RAWINPUTDEVICE& d : devices) {
        EXPECT_EQ(d.usUsagePage, 1);
        EXPECT_EQ(d.hwndTarget, m_hwnd);
    }

    // The refusal leaves the first registration in place; Unregister must come before another
    // Register, and the usages must then be added again.
    EXPECT_FALSE(m_registrar.Register(m_hwnd));  // one registration at a time
    m_registrar.Unregister();
    EXPECT_FALSE(m_registrar.IsRegistered());
    EXPECT_EQ(RegisteredDeviceCount(), 0u);
    EXPECT_FALSE(m_registrar.Register(m_hwnd));  // the usage list was emptied
    EXPECT_TRUE(m_registrar.AddUsage(RAWINPUT_USAGE_KEYBOARD));
    EXPECT_TRUE(m_registrar.Register(m_hwnd));
}

TEST_F(RawInputRegistrarTest, UnregisterWhenIdleOnlyEmptiesTheList)
{
    m_registrar.Unregister();
    EXPECT_TRUE(m_registrar.AddUsage(RAWINPUT_USAGE_MOUSE));
    m_registrar.Unregister();
    EXPECT_TRUE(m_registrar.AddUsage(RAWINPUT_USAGE_MOUSE));  // listed again: the list had been emptied
    EXPECT_FALSE(m_registrar.IsRegistered());
}

TEST_F(RawInputRegistrarTest, OnlyTheHolderCancelsItsRegistration)
{
    HWND other = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(m_registrar.AddUsage(RAWINPUT_USAGE_KEYBOARD));
    ASSERT_TRUE(m_registrar.Register(m_hwnd));
    // The failed attempt must not move the registration to the other window, which the two calls
    // below rely on: neither that window nor null matches the holder.
    EXPECT_FALSE(m_registrar.Register(other));
    m_registrar.UnregisterIfHeldBy(other);
    m_registrar.UnregisterIfHeldBy(nullptr);
    EXPECT_TRUE(m_registrar.IsRegistered());
    EXPECT_EQ(RegisteredDeviceCount(), 1u);
    m_registrar.UnregisterIfHeldBy(m_hwnd);
    EXPECT_FALSE(m_registrar.IsRegistered());
    EXPECT_EQ(RegisteredDeviceCount(), 0u);
    ::DestroyWindow(other);
}

}  // namespace
