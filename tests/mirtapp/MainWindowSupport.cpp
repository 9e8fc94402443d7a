#include "tests/mirtapp/MainWindowSupport.h"
#include "tests/support/RealInput.h"

#include <dbt.h>
#include <wincodec.h>

#include <cstring>
#include <filesystem>

#include "MirtApp/Resource.h"
#include "gui/base/AppDir.h"
#include "gui/GUIItems.h"
#include "gui/widgets/DrawnItems.h"
#include "gui/widgets/ProgressPanel.h"
#include "gui/widgets/ProgressPanelItem.h"
#include "gui/widgets/ProgressPanelThread.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/LanguageTables.h"
#include "gui/layout/LayoutLoader.h"
#include "devsim/DevSimControl.h"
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
    prepared = true;
    (void)CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // the screenshots' picture encoder
    SetAppDir(VESK_DIST_DIR);
    BuildLanguageIdMap();
    BuildGuiVocabulary();
    static CGUIItems languageItems;  // the language tables live as long as the process
    (void)LoadLayoutXml(&languageItems, L"Language.xml", nullptr, false);
    g_pLangTable = g_languageTables.count(0) ? g_languageTables[0] : nullptr;
    RegisterMainWindowClass();
}

void MainWindowDesktop::SetUp()
{
    m_config = std::make_unique<CMirtConfig>();
    m_config->AddProfile(L"Default");
}

void MainWindowDesktop::TearDown()
{
    if (m_window && m_window->GetSafeHwnd())
        m_window->DestroyWindow();
    m_window.reset();
}

bool MainWindowDesktop::Open()
{
    m_window = std::make_unique<CTestMainWindow>(&m_devicePtr, m_config.get());
    if (!m_window->Create(IDD_MIRTAPP_DIALOG))
        return false;
    PumpFor(20);
    return true;
}

bool MainWindowDesktop::Visible(const CGUIItem* item)
{
    return item != nullptr && item->IsShown();
}

bool MainWindowDesktop::OnScreen(const CGUIItem* item)
{
    auto* drawn = dynamic_cast<const CDrawnItem*>(item);
    return item != nullptr && (item->HasWindow() || (drawn != nullptr && drawn->IsDrawnByPanel()));
}

void MainWindowDesktop::Click(const CGUIItem* item)
{
    ASSERT_NE(item, nullptr);
    int id = GetDlgCtrlID(item->m_hItemWnd);
    m_window->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(item->m_hItemWnd));
}

void MainWindowDesktop::PumpFor(DWORD milliseconds)
{
    PumpMessagesFor(milliseconds);
}

InterfaceNotice::InterfaceNotice(const wchar_t* name)
{
    size_t nameBytes = (wcslen(name) + 1) * sizeof(wchar_t);
    size_t size = offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + nameBytes;
    bytes.assign(size, 0);
    auto* notice = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(bytes.data());
    notice->dbcc_size = static_cast<DWORD>(size);
    notice->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    std::memcpy(notice->dbcc_name, name, nameBytes);
}

std::vector<HWND> OtherVisibleWindows(HWND except)
{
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
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICBitmap> bitmap;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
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
    DeleteObject(shot);
    return saved;
}

bool ProgressPanelState(const CGUIItem* item, std::wstring& heading, int& percent)
{
    auto* panelItem = static_cast<const CProgressPanelItem*>(item);
    CProgressPanel* panel = panelItem && panelItem->GetThread() ? panelItem->GetThread()->GetPanel() : nullptr;
    if (panel == nullptr || !panel->GetSafeHwnd())
        return false;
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
    for (uint32_t other = 0; other < DeviceTable::kModelCount; ++other)
        if (FAILED(control->SetAttached(other, other == static_cast<uint32_t>(model))))
            return false;
    return true;
}

std::wstring TempLayoutFile(const wchar_t* name, const char* content)
{
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    std::wstring path = std::wstring(folder) + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, content, static_cast<DWORD>(strlen(content)), &written, nullptr);
    CloseHandle(file);
    return path;
}
