// The on-screen displays: a line of text (the profile that became active) at the lower edge of the primary monitor,
// and one or two sensitivity bars near its lower right corner. Both are top-most, layered, click-through popups
// that never take the focus; each shows its content on UM_OSD_SHOW and hides itself 2 s after the last one, so a
// burst of changes keeps it up with the latest content. Everything runs on the thread that made the windows.
#pragma once
#include "SysTray/OsdLayout.h"
#include "platform/Font.h"
#include "platform/Wnd.h"

// The behaviour both windows share: creation with their class, showing, hiding and placement.
class COsdWindow : public CWnd {
public:
    // owner: the program's hidden window; it keeps the display off the taskbar of a shell that shows every window
    // without an owner (tool window or not).
    bool Create(const wchar_t* className, HINSTANCE instance, float factor, HWND owner);
    // Places the window on the primary monitor, without repainting.
    void Place();

protected:
    virtual RECT Placement(const RECT& monitor) const = 0;
    virtual void Paint(HDC dc) = 0;
    // The content is dropped as the window hides.
    virtual void OnHidden() = 0;

    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnTimer(UINT_PTR id) override;

    float m_factor = 1.0f;
};

class CTextOsdWindow : public COsdWindow {
public:
    // At most Osd::kTextChars characters are kept.
    void SetText(const wchar_t* text);
    const wchar_t* GetText() const { return m_text; }

protected:
    int OnCreate(CREATESTRUCTW* cs) override;
    RECT Placement(const RECT& monitor) const override;
    void Paint(HDC dc) override;
    void OnHidden() override { m_text[0] = L'\0'; }

private:
    wchar_t m_text[Osd::kTextChars + 1] = {};
    CFont m_font;
};

class CBarOsdWindow : public COsdWindow {
public:
    enum class Mode {
        None,
        One,
        Two
    };
    struct Bar {
        unsigned level = 0;
        wchar_t text[Osd::kMaxBarTextChars + 1] = {};
    };

    void SetSegments(int segments) { m_segments = segments; }
    void SetOne(unsigned level, const wchar_t* text);
    void SetTwo(unsigned levelX, const wchar_t* textX, unsigned levelY, const wchar_t* textY);
    Mode GetMode() const { return m_mode; }
    const Bar& GetRight() const { return m_right; }
    const Bar& GetLeft() const { return m_left; }
    const Osd::BarMetrics& GetMetrics() const { return m_metrics; }

protected:
    int OnCreate(CREATESTRUCTW* cs) override;
    RECT Placement(const RECT& monitor) const override;
    void Paint(HDC dc) override;
    void OnHidden() override { m_mode = Mode::None; }

private:
    void SetBar(Bar& bar, unsigned level, const wchar_t* text) const;

    int m_segments = Osd::kDefaultSegments;
    Osd::BarMetrics m_metrics{};
    Mode m_mode = Mode::None;
    Bar m_right;
    Bar m_left;
    CFont m_numbersFont;
    CFont m_labelFont;
};

// The two displays of the tray program.
class COnScreenDisplay {
public:
    // Registers "mvs_osd" and "mvs_osdslider" and creates both windows hidden, owned by owner (may be null);
    // S_OK only when both exist.
    HRESULT CreateOsdWindows(HINSTANCE instance, int segments, HWND owner);

    void ShowText(const wchar_t* text);
    // One bar; the level is kept to the segment count and the text to 4 characters.
    void ShowDpiOsd(unsigned level, const wchar_t* text);
    // Two bars, X left and Y right; nothing when textX is longer than 4 characters.
    void ShowDpiOsdXY(unsigned levelX, const wchar_t* textX, unsigned levelY, const wchar_t* textY);

    CTextOsdWindow& TextWindow() { return m_text; }
    CBarOsdWindow& BarWindow() { return m_bars; }

private:
    CTextOsdWindow m_text;
    CBarOsdWindow m_bars;
};
