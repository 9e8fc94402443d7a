// Shared by the layout tests: a private program folder (the assembled skins, fonts, language and keyboard files,
// the layout fixtures of tests/gui/layouts, and pictures the tests draw), XML fragments, and a parent window.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/Bitmap.h"
#include "platform/Wnd.h"

// The program folder of this test process (with a trailing backslash); g_szAppDir points at it.
const std::wstring& TestProgramFolder();

// Writes a 24-bit picture skins\<name> whose pixel (x, y) is colorAt(x, y).
void WriteTestPicture(const wchar_t* name, int width, int height, const std::function<COLORREF(int, int)>& colorAt);
// Writes a text file (UTF-8 as given) under the program folder, e.g. L"xml\\Broken.xml".
void WriteProgramFile(const wchar_t* relativePath, std::string_view content);
// Writes lang\<name>: UTF-16LE lines joined by CR LF, no byte-order mark.
void WriteLanguageFile(const wchar_t* name, const std::wstring& lines);

// A parsed fragment; Root() is its first element.
class XmlFragment {
public:
    explicit XmlFragment(const char* text);
    pugi::xml_node Root() const { return m_document.first_child(); }

private:
    pugi::xml_document m_document;
};

// A hidden top-level window at (0, 0) to create items in.
class CTestParent : public CWnd {
public:
    CTestParent();
};

// A 32-bit picture to draw into (select it into a memory DC).
CBitmap MakeCanvas(int width, int height);
// Saves what the screen shows of a window (its whole rectangle) as a 24-bit BMP file.
bool SaveWindowScreenshot(HWND window, const std::wstring& path);

// Passes a mouse move over the item to its PreTranslateMessage, as the message loop does: the first such message
// makes an item's tooltip control.
void RelayMouseMove(CWnd& item);

// Handles every message that is waiting (and what it causes), for up to the given time.
void PumpMessages(DWORD milliseconds = 50);

// Records, while it lives, where the mouse capture went each time one window (of this thread) lost it:
// WM_CAPTURECHANGED names the window that took it, null when it was let go.
class CCaptureLosses {
public:
    explicit CCaptureLosses(HWND window);
    ~CCaptureLosses();
    CCaptureLosses(const CCaptureLosses&) = delete;
    CCaptureLosses& operator=(const CCaptureLosses&) = delete;
    const std::vector<HWND>& Takers() const { return s_takers; }

private:
    static LRESULT CALLBACK Record(int code, WPARAM wp, LPARAM lp);
    static inline HWND s_window = nullptr;
    static inline std::vector<HWND> s_takers;
    HHOOK m_hook;
};
