// Key capture from real key strokes: xdotool types into the X display while the field's window has the focus, and
// the strokes arrive as WM_INPUT through the raw-input registration the reader made. These tests take the
// keyboard focus, so they run alone (the Desktop suites).
#include <gtest/gtest.h>

#include <string>

#include "EditsTestSupport.h"
#include "gui/layout/EditReaders.h"
#include "gui/GUIItems.h"
#include "gui/RawInputRegistrar.h"
#include "gui/widgets/EditItemSingleKeyInputMMO.h"
#include "tests/support/RealInput.h"

namespace {

class RealKeyStrokesDesktop : public testing::Test {
protected:
    void SetUp() override
    {
        g_rawInputRegistrar.Unregister();
        m_window.ShowWindow(SW_SHOW);
        m_window.UpdateWindow();
        PumpMessages(100);
        XmlFragment xml(R"(<EDITCTRLSKMMO name="EDITCTRL_POPUP_SINGLEKEYENTRY" bdrwidth="2">
            <RECT left="20" top="20" right="160" bottom="24"/></EDITCTRLSKMMO>)");
        m_field = CreateEditItemSingleKeyInputMMO(xml.Root(), &m_window, &m_items);
        ASSERT_NE(m_field, nullptr);
        ASSERT_TRUE(g_rawInputRegistrar.IsRegistered());
        m_xWindow = XWindowOf(m_window);
        if (m_xWindow == 0)
            GTEST_SKIP() << "the display driver names no X window";
        // Without a window manager nothing gives the focus to a new window. Not --sync: the focus is confirmed
        // only once Wine has handled it, which needs this thread's messages pumped.
        ASSERT_TRUE(RunXdotool(L"windowfocus " + std::to_wstring(m_xWindow)));
        PumpMessages(200);
    }
    void TearDown() override
    {
        m_field.reset();
        g_rawInputRegistrar.Unregister();
    }
    // Pumps until the field has captured the scan code, for up to two seconds.
    bool WaitForCapture(uint16_t scan)
    {
        for (int i = 0; i < 40 && m_field->m_capturedScan != scan; ++i)
            PumpMessages(50);
        return m_field->m_capturedScan == scan;
    }
    CNotifyLog m_window;
    CGUIItems m_items;
    std::unique_ptr<CEditItemSingleKeyInputMMO> m_field;
    uintptr_t m_xWindow = 0;
};

TEST_F(RealKeyStrokesDesktop, CtrlAIsCapturedFromRawInput)
{
    ASSERT_TRUE(RunXdotool(L"keydown ctrl key a"));
    ASSERT_TRUE(WaitForCapture(0x1E));
    EXPECT_EQ(m_field->m_capturedVk, 'A');
    EXPECT_EQ(m_field->m_captureFlags & KEYFLAG_CTRL, KEYFLAG_CTRL);
    EXPECT_EQ(m_field->m_captureState, CAPTURE_RELEASED);
    EXPECT_FALSE(m_field->GetWindowText().IsEmpty());
    EXPECT_GE(m_window.Count(UM_ITEM_CHANGED), 3u) << "Ctrl, A down, A up";
    ASSERT_TRUE(RunXdotool(L"keyup ctrl"));
    PumpMessages(200);
    EXPECT_EQ(m_field->m_captureFlags & KEYFLAG_CTRL, 0) << "the release of Ctrl clears its bit";
}

TEST_F(RealKeyStrokesDesktop, AnExtendedKeyCarriesItsFlag)
{
    ASSERT_TRUE(RunXdotool(L"key Right"));
    ASSERT_TRUE(WaitForCapture(0x4D));
    EXPECT_EQ(m_field->m_capturedVk, VK_RIGHT);
    EXPECT_EQ(m_field->m_captureFlags & KEYFLAG_EXTENDED, KEYFLAG_EXTENDED);
}

}  // namespace
