#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "gui/base/AppDir.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/LanguageTables.h"
#include "gui/SkinResources.h"

namespace fs = std::filesystem;

namespace {

// The process id in the name keeps test programs that run at the same time apart: process 1234
// gets a folder ending in _1234.
fs::path FolderPath()
{
    wchar_t temp[MAX_PATH] = L"";
    ::GetTempPathW(MAX_PATH, temp);
    return fs::path(temp) / (L"vesk_layout_tests_" + std::to_wstring(::GetCurrentProcessId()));
}

// The files of one folder (not its subfolders).
void CopyFolderFiles(const fs::path& from, const fs::path& to)
{
    // With an error code, a source folder that cannot be opened gives an empty iteration instead
    // of an exception, so nothing is copied from it.
    std::error_code error;
    fs::create_directories(to, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing, error);
}

// Sets up the folder once per process and removes it at the end.
class ProgramFolderEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        ::CoInitialize(nullptr);
        BuildLanguageIdMap();
        BuildGuiVocabulary();
        fs::path folder = FolderPath();
        std::error_code error;
        // An earlier process with the same id may have ended without TearDown, and its leftovers
        // would mix with the new files.
        fs::remove_all(folder, error);
        for (const wchar_t* sub : {L"skins", L"fonts", L"lang", L"bin", L"xml"})
            CopyFolderFiles(fs::path(VESK_DIST_DIR) / sub, folder / sub);
        // Copied after the program's own xml files into the same folder, so a test layout replaces
        // a file of the same name.
        CopyFolderFiles(fs::path(VESK_SOURCE_DIR) / L"tests" / L"gui" / L"layouts", folder / L"xml");
        // A fatal failure here makes GoogleTest skip the tests, so none runs without a program
        // folder.
        ASSERT_TRUE(SetAppDir(folder.wstring()));
        // Read back from g_szAppDir so that the tests build on the path in the form the program
        // itself keeps.
        Folder() = g_szAppDir;
    }
    void TearDown() override
    {
        // The cached pictures and fonts are released before their folder is deleted and before COM
        // is closed.
        FreeSkinResources();
        std::error_code error;
        fs::remove_all(FolderPath(), error);
        ::CoUninitialize();
    }
    static std::wstring& Folder()
    {
        // A local static is made on first use, so it does not depend on the order in which globals
        // are initialized.
        static std::wstring folder;
        return folder;
    }
};

// Registered while globals are initialized, before the tests are run. GoogleTest takes ownership,
// so nothing here deletes the object.
testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new ProgramFolderEnvironment);

void WriteBytes(const fs::path& path, const void* data, size_t size)
{
    // Binary mode keeps line ends as given, and an existing file is replaced. The folder must
    // exist already, as none is created here.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

const std::wstring& TestProgramFolder()
{
    return ProgramFolderEnvironment::Folder();
}

void WriteTestPicture(const wchar_t* name, int width, int height, const std::function<COLORREF(int, int)>& colorAt)
{
    // Rows of a BMP are padded to a multiple of 4 bytes. A width of 6 needs 18 bytes and gets 20;
    // the padding stays zero.
    int stride = (width * 3 + 3) & ~3;
    std::vector<uint8_t> pixels(static_cast<size_t>(stride) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            COLORREF color = colorAt(x, y);
            uint8_t* p = &pixels[static_cast<size_t>(height - 1 - y) * stride + x * 3];  // bottom-up rows
            // BMP stores a pixel as blue, green, red, the reverse of the order in RGB().
            p[0] = GetBValue(color);
            p[1] = GetGValue(color);
            p[2] = GetRValue(color);
        }
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = static_cast<DWORD>(pixels.size());
    file.bfType = 0x4D42;
    // A 24-bit picture has no palette, so the pixels follow directly on the two headers. They
    // start at 14 + 40 = 54, and a 40 by 30 picture takes 54 + 3600 = 3654 bytes.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::vector<uint8_t> bytes(file.bfSize);
    memcpy(bytes.data(), &file, sizeof(file));
    memcpy(bytes.data() + sizeof(file), &info, sizeof(info));
    memcpy(bytes.data() + file.bfOffBits, pixels.data(), pixels.size());
    WriteBytes(fs::path(TestProgramFolder()) / L"skins" / name, bytes.data(), bytes.size());
}

void WriteProgramFile(const wchar_t* relativePath, std::string_view content)
{
    WriteBytes(fs::path(TestProgramFolder()) / relativePath, content.data(), content.size());
}

void WriteLanguageFile(const wchar_t* name, const std::wstring& lines)
{
    // The size is given in bytes, two for each wchar_t on Windows, without the terminating null.
    WriteBytes(fs::path(TestProgramFolder()) / L"lang" / name, lines.data(), lines.size() * sizeof(wchar_t));
}

XmlFragment::XmlFragment(const char* text)
{
    m_document.load_string(text);
}

// A popup has no frame, so its client area also starts at (0, 0), and the client coordinates of
// its children equal screen coordinates. It stays hidden until a test calls ShowWindow.
CTestParent::CTestParent()
{
    (void)CreateEx(0, nullptr, L"layout test", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr);
}

void PumpMessages(DWORD milliseconds)
{
    // The loop below tests the signed difference to this value, which stays right when the tick
    // count wraps. With end at 0x10 and the clock at 0xFFFFFFF0, 32 ms are left. One round runs
    // even for 0 milliseconds.
    DWORD end = ::GetTickCount() + milliseconds;
    MSG msg;
    do {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        CWnd::DeleteTempMap();
        ::Sleep(1);
    } while (static_cast<int>(end - ::GetTickCount()) > 0);
}

CBitmap MakeCanvas(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run from the top down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CBitmap canvas;
    // From here the CBitmap owns the handle and goes to the caller with it.
    canvas.Attach(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    return canvas;
}

// Copies from the screen and not from the window, so whatever covers the window is in the picture.
// A window without area gives false and no file.
bool SaveWindowScreenshot(HWND window, const std::wstring& path)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return false;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as a BMP file stores its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP shot = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Kept because a bitmap cannot be deleted while it is selected; it is put back before
    // DeleteObject.
    HGDIOBJ old = ::SelectObject(memory, shot);
    ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
    // The same padding that the DIB section uses, so its memory can be written out in one piece.
    int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
    file.bfSize = file.bfOffBits + stride * height;
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    std::ofstream out(fs::path(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(info.bmiHeader));
    out.write(static_cast<const char*>(bits), static_cast<std::streamsize>(stride) * height);
    ::SelectObject(memory, old);
    ::DeleteObject(shot);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return out.good();
}

void RelayMouseMove(CWnd& item)
{
    MSG move{item.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2)};
    (void)item.PreTranslateMessage(&move);
}

CCaptureLosses::CCaptureLosses(HWND window)
{
    s_window = window;
    s_takers.clear();
    m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, Record, nullptr, ::GetCurrentThreadId());
}

CCaptureLosses::~CCaptureLosses()
{
    ::UnhookWindowsHookEx(m_hook);
    s_window = nullptr;
}

LRESULT CALLBACK CCaptureLosses::Record(int code, WPARAM wp, LPARAM lp)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && message->message == WM_CAPTURECHANGED && message->hwnd == s_window)
        s_takers.push_back(reinterpret_cast<HWND>(message->lParam));
    return ::CallNextHookEx(nullptr, code, wp, lp);
}
