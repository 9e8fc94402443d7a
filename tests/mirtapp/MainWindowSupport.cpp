#include "tests/mirtapp/MainWindowSupport.h"
#include "tests/support/RealInput.h"

#include <dbt.h>
#include <wincodec.h>

#include <cstring>
#include <filesystem>

#include "MirtApp/DeviceStartup.h"
#include "MirtApp/Resource.h"
#include "gui/base/AppDir.h"
#include "gui/GUIItems.h"
#include "gui/widgets/DrawnItems.h"
#include "gui/widgets/ProgressPanel.h"
#include "gui/widgets/ProgressPanelItem.h"
#include "gui/widgets/ProgressPanelThread.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/LanguageTables.h"
#include "gui/layout/EmptyPopupTemplate.h"
#include "gui/layout/LayoutLoader.h"
#include "gui/widgets/ListPanel.h"
#include "devsim/DevSimControl.h"
#include "model/device/DeviceObjects.h"
#include "model/device/Mouse.h"
#include "platform/ComPtr.h"

namespace {

// The main window's dialog template names this class, as the application registers it at start-up.
void RegisterMainWindowClass()
{
    WNDCLASSW wc{};
    if (GetClassInfoW(GetModuleHandleW(nullptr), L"SINGLE_INSTANCE_APP_VESK", &wc))
        return;
    wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_BYTEALIGNWINDOW;
    wc.lpfnWndProc = DefDlgProcW;
    // DefDlgProcW keeps its dialog state in the window's extra bytes, so a class that uses it must
    // reserve DLGWINDOWEXTRA.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = L"SINGLE_INSTANCE_APP_VESK";
    RegisterClassW(&wc);
}

}  // namespace

void PrepareProgramEnvironment()
{
    static bool prepared = false;
    if (prepared)
        return;
    // Set before the work, so a step that fails is not tried again by a later suite.
    prepared = true;
    (void)CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // the screenshots' picture encoder
    SetAppDir(VESK_DIST_DIR);
    BuildLanguageIdMap();
    BuildGuiVocabulary();
    static CGUIItems languageItems;  // the language tables live as long as the process
    (void)LoadLayoutXml(&languageItems, L"Language.xml", nullptr, false);
    // count comes first because operator[] would add an entry for a missing key 0; without that
    // table the pointer is null.
    g_pLangTable = g_languageTables.count(0) ? g_languageTables[0] : nullptr;
    g_nDropdownTemplateId = IDD_EMPTY_POPUP;
    g_nListPanelTemplateId = IDD_EMPTY_POPUP;
    RegisterMainWindowClass();
}

void MainWindowDesktop::SetUp()
{
    // One profile is enough for Open over the fake. StartDeviceObject replaces this configuration
    // with an empty one for the device read to fill.
    m_config = std::make_unique<CMirtConfig>();
    m_config->AddProfile(L"Default");
}

void MainWindowDesktop::TearDown()
{
    Close();
}

bool MainWindowDesktop::Open()
{
    // The window gets the address of m_devicePtr and a plain pointer to the configuration, so both
    // must outlive it; Close destroys the window first.
    m_window = std::make_unique<CTestMainWindow>(&m_devicePtr, m_config.get());
    if (!m_window->Create(IDD_MIRTAPP_DIALOG))
        return false;
    PumpFor(20);
    return true;
}

bool MainWindowDesktop::StartWith(DeviceTable::Model model)
{
    Close();
    return PrepareStandIn(model) && Restart();
}

bool MainWindowDesktop::PrepareStandIn(DeviceTable::Model model)
{
    m_model = model;
    ComPtr<IDevSimControl> control;
    return AttachOnlyInService(model) &&
           SUCCEEDED(CoCreateInstance(CLSID_DevSimControl, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IDevSimControl),
                                      control.GetVoidAddress())) &&
           SUCCEEDED(control->SetDockReady(m_standIn.dockReady)) &&
           (!m_standIn.linkDelayMs || SUCCEEDED(control->SetLinkDelay(*m_standIn.linkDelayMs)));
}

bool MainWindowDesktop::Restart()
{
    Close();
    return StartDeviceObject() && Open() && ShowInFront() && m_config->GetCurrentProfile() != nullptr;
}

bool MainWindowDesktop::StartDeviceObject()
{
    m_config = std::make_unique<CMirtConfig>();
    // Cleared so that the check below passes only if OnModelChange ran for the new device object.
    // Under Restart, m_window is already null then, and the callback passes on a null window.
    m_mouse = nullptr;
    CreateDeviceObject(m_devicePtr, &OnModelChange, this, m_config.get());
    if (!HasMouse(*m_devicePtr) || m_mouse == nullptr)
        return false;
    // The device layer reads everything only at the first read of a process; a restart in this process asks the
    // new mouse object for that read.
    if (m_config->GetProfileCount() == 0 && !m_mouse->ReadAll(m_config.get()))
        return false;
    // The two waits add up: at worst 15 seconds for the read and 10 for the device to go idle
    // before this gives false.
    return ReadAtStart() && PumpUntil([this] { return !m_devicePtr->IsBusy(); }, 10000);
}

bool MainWindowDesktop::ReadAtStart()
{
    // The program's read (the dock's behind its splash: there is no splash here to close).
    CStartupRead read(*m_devicePtr, *m_config);
    return read.Start([] {}) && PumpUntil([&read] { return read.Finished(); }, 15000);
}

void MainWindowDesktop::OnModelChange(CMouse* mouse, void* fixture)
{
    // The void pointer is the `this` that StartDeviceObject handed to CreateDeviceObject.
    auto* self = static_cast<MainWindowDesktop*>(fixture);
    self->m_mouse = mouse;
    PostModelChange(mouse, self->m_window.get());
}

bool MainWindowDesktop::ShowInFront()
{
    // SWP_NOSIZE makes the two zeros for width and height count for nothing.
    m_window->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_window->ShowWindow(SW_SHOW);
    m_window->UpdateWindow();
    PumpFor(300);
    bool focused = FocusWindow(m_window->GetSafeHwnd());
    PumpFor(200);
    return focused;
}

void MainWindowDesktop::Close()
{
    const bool programDevice = m_devicePtr != &m_device;
    // A write still going ends before the window and the device object go.
    if (programDevice)
        (void)PumpUntil([this] { return !m_devicePtr->IsBusy(); }, 5000);
    // After a failed Create the object exists without a window, so the handle is checked as well.
    if (m_window && m_window->GetSafeHwnd())
        m_window->DestroyWindow();
    m_window.reset();
    if (!programDevice)
        return;
    (void)ReleaseDeviceObjects();
    // Pointing back at the fake makes a second Close return early, as when StartWith and then
    // Restart both call it. The configuration goes last because the window and the device object
    // were given pointers to it. Over the fake it is kept, so Open can follow Close directly.
    m_devicePtr = &m_device;
    m_mouse = nullptr;
    m_config.reset();
}

bool MainWindowDesktop::WaitIdle(DWORD timeoutMs)
{
    // Gives work that is still only posted time to start; otherwise the first check could find
    // everything idle too early.
    PumpFor(50);
    // With the fake, each check uses up one busyPolls: set to 2, the first two find it busy and
    // the third does not.
    return PumpUntil([this] { return !m_devicePtr->IsBusy() && m_window->ServiceThreads().GetThreadCount() == 0; },
                     timeoutMs);
}

bool MainWindowDesktop::Visible(const CGUIItem* item)
{
    return item != nullptr && item->IsShown();
}

bool MainWindowDesktop::OnScreen(const CGUIItem* item)
{
    // dynamic_cast of a null pointer gives null, so a null item reaches the test below and yields
    // false.
    auto* drawn = dynamic_cast<const CDrawnItem*>(item);
    return item != nullptr && (item->HasWindow() || (drawn != nullptr && drawn->IsDrawnByPanel()));
}

void MainWindowDesktop::Click(const CGUIItem* item)
{
    // A failed ASSERT leaves only Click, not the test that called it; the caller goes on unless it
    // checks for a fatal failure.
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->HasWindow()) << "an item a user clicks has a window";
    // A person clicks what is on the screen: the window shows first.
    if (!m_window->IsWindowVisible()) {
        m_window->ShowWindow(SW_SHOW);
        m_window->UpdateWindow();
        PumpFor(100);
    }
    // The window a person clicks in is in front (there is no window manager to bring it there).
    HWND top = ::GetAncestor(item->m_hItemWnd, GA_ROOT);
    if (::GetForegroundWindow() != top && FocusWindow(top))
        (void)PumpUntil([top] { return ::GetForegroundWindow() == top; }, 2000);
    RECT client{};
    ::GetClientRect(item->m_hItemWnd, &client);
    // A client rectangle starts at 0,0, so half of right and bottom is the middle: 81 by 25 gives
    // 40,12.
    const POINT centre{client.right / 2, client.bottom / 2};
    // Two clicks at one point within the double-click time are a double click: a person's next click is later.
    POINT screen = centre;
    ::ClientToScreen(item->m_hItemWnd, &screen);
    const ULONGLONG sinceLast = ::GetTickCount64() - m_lastClickTime;
    // With a double-click time of 500 ms and 120 ms gone, this waits 380 + 50 = 430 ms. The `<=`
    // test also keeps the unsigned subtraction from wrapping.
    if (screen.x == m_lastClickPoint.x && screen.y == m_lastClickPoint.y && sinceLast <= ::GetDoubleClickTime())
        PumpFor(static_cast<DWORD>(::GetDoubleClickTime() - sinceLast) + 50);
    m_lastClickPoint = screen;
    // The pointer comes first and its move is handled: the item that had the hover (and the capture, HoverCapture.h)
    // lets it go, and the press reaches the item under the pointer, as after a person's move.
    ASSERT_TRUE(MovePointerTo(item->m_hItemWnd, centre));
    PumpFor(150);
    ASSERT_TRUE(ClickAtPoint(item->m_hItemWnd, centre));
    // Taken after the press, so the next call measures its gap from the click itself and not from
    // the pointer's move.
    m_lastClickTime = ::GetTickCount64();
    // The click's messages, and the modal loop of a popup it opens, run here.
    PumpFor(300);
}

void MainWindowDesktop::PumpFor(DWORD milliseconds)
{
    PumpMessagesFor(milliseconds);
}

InterfaceNotice::InterfaceNotice(const wchar_t* name)
{
    size_t nameBytes = (wcslen(name) + 1) * sizeof(wchar_t);
    // dbcc_name is declared with one element, so the size is its offset plus the real name with
    // its terminator. For "AB" that is 28 + 6 = 34 bytes.
    size_t size = offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + nameBytes;
    bytes.assign(size, 0);
    auto* notice = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(bytes.data());
    notice->dbcc_size = static_cast<DWORD>(size);
    notice->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    std::memcpy(notice->dbcc_name, name, nameBytes);
}

std::vector<HWND> OtherVisibleWindows(HWND except)
{
    // A lambda used as a Windows callback cannot capture, so the search state travels through
    // LPARAM. A local is enough, as EnumThreadWindows returns after its last callback.
    struct Search {
        HWND except;
        std::vector<HWND> found;
    } search{except, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND wnd, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            if (wnd != s->except && IsWindowVisible(wnd))
                s->found.push_back(wnd);
            // TRUE keeps the enumeration going; FALSE would end it at this window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool SaveWindowPng(HWND window, const std::wstring& path)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP shot = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, shot);
    // Copies from the screen, not from the window, so whatever covers the window is in the picture
    // too.
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // The bitmap must be out of the device context before the context is deleted and before the
    // imaging factory reads it.
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    std::error_code error;
    // The error_code form does not throw; a folder that could not be made shows up as a failure to
    // open the stream below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICBitmap> bitmap;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    // Each step needs the one before it, and the first failure skips the rest. The frame must be
    // committed before the encoder, whose Commit finishes the file.
    bool saved =
        SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IWICImagingFactory),
                                   factory.GetVoidAddress())) &&
        SUCCEEDED(factory->CreateBitmapFromHBITMAP(shot, nullptr, WICBitmapIgnoreAlpha, bitmap.GetAddressOf())) &&
        SUCCEEDED(factory->CreateStream(stream.GetAddressOf())) &&
        SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
        SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.GetAddressOf())) &&
        SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(frame.GetAddressOf(), nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
        SUCCEEDED(frame->SetSize(width, height)) && SUCCEEDED(frame->SetPixelFormat(&format)) &&
        SUCCEEDED(frame->WriteSource(bitmap.Get(), nullptr)) && SUCCEEDED(frame->Commit()) &&
        SUCCEEDED(encoder->Commit());
    // Reached on success and failure alike, since the chain above only stops early and never
    // returns.
    DeleteObject(shot);
    return saved;
}

bool ProgressPanelState(const CGUIItem* item, std::wstring& heading, int& percent)
{
    // The cast is unchecked: the caller must pass a progress panel item or null.
    auto* panelItem = static_cast<const CProgressPanelItem*>(item);
    CProgressPanel* panel = panelItem && panelItem->GetThread() ? panelItem->GetThread()->GetPanel() : nullptr;
    if (panel == nullptr || !panel->GetSafeHwnd())
        return false;
    // heading keeps the caller's value when no text has this name. Both outputs may be filled
    // although the result is false, as for a panel that exists but is hidden.
    for (const ProgressTextInfo& text : panel->GetTextItems())
        if (text.name == L"PP_HEADING")
            heading = text.text.GetString();
    percent = panel->GetPercent();
    return ::IsWindowVisible(panel->GetSafeHwnd()) != FALSE;
}

bool AttachOnlyInService(DeviceTable::Model model)
{
    ComPtr<IDevSimControl> control;
    if (FAILED(CoCreateInstance(CLSID_DevSimControl, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IDevSimControl),
                                control.GetVoidAddress())) ||
        FAILED(control->Reset()))
        return false;
    // Sets each model explicitly: for model value 2, index 2 is attached and every other index
    // detached. A failure midway leaves the earlier settings in place.
    for (uint32_t other = 0; other < DeviceTable::kModelCount; ++other)
        if (FAILED(control->SetAttached(other, other == static_cast<uint32_t>(model))))
            return false;
    return true;
}

std::wstring TempLayoutFile(const wchar_t* name, const char* content)
{
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    // The temporary path ends with a backslash, so none is added. The process id keeps test
    // processes running side by side apart: process 4120 and "a.xml" give "4120-a.xml". The same
    // name used again in one process overwrites the file.
    std::wstring path = std::wstring(folder) + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    // Writes the bytes as given, without the terminator, so the encoding is the caller's choice.
    // The file stays on disk after the return.
    WriteFile(file, content, static_cast<DWORD>(strlen(content)), &written, nullptr);
    CloseHandle(file);
    return path;
}
