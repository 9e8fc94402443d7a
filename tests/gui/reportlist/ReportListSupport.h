// Shared by the report-list tests: a page window that records the list's notifications, a list on it with the
// profile list's columns, and small pictures for its check boxes.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/XListCtrl.h"
#include "gui/widgets/XListNotify.h"
#include "platform/Bitmap.h"
#include "platform/Wnd.h"

// One notification as the owner saw it, copied while it was being sent.
struct ListNotification {
    UINT msg = 0;
    WPARAM wp = 0;
    int rowKey = -1;
    int column = -1;
    std::wstring text;  // UM_LIST_CELLTEXT, UM_LIST_MENUCMD and UM_LIST_EDITDONE
    int state = -1;     // UM_LIST_CHECK
};

// A hidden top-level window that keeps what its list tells it.
class CRecordingPage : public CWnd {
public:
    CRecordingPage();
    std::vector<ListNotification> m_received;
    // Called during each notification, after it was recorded (e.g. to rebuild rows as an owner would).
    std::function<void(const ListNotification&)> m_onNotify;

    std::vector<UINT> Messages() const;

protected:
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

// A solid 24-bit picture.
std::unique_ptr<CBitmap> MakeSolidPicture(int width, int height, COLORREF color);

// Column keys of the profile list.
constexpr int KEY_CURRENT = 0;
constexpr int KEY_ID = 1;
constexpr int KEY_NAME = 2;
constexpr int KEY_EXE = 3;
constexpr int KEY_AUTOSWITCH = 4;

// A report list on a recording page: columns name (100), application (120) and auto-switch check box (40),
// rows keyed 0..rows-1, named "Profile <key>". The list can be replaced by a derived class through Make.
class ReportListFixture {
public:
    explicit ReportListFixture(int rows = 3, bool exclusive = false, CXListCtrl* list = nullptr);
    ~ReportListFixture();

    // The middle of a cell, in list coordinates.
    CPoint CellCenter(int row, int column) const;
    void LeftClick(CPoint point);

    CRecordingPage m_page;
    std::unique_ptr<CXListCtrl> m_list;
    std::unique_ptr<CBitmap> m_unchecked;
    std::unique_ptr<CBitmap> m_checked;
};
