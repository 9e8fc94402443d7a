/*
 * Gives the report list tests a real window that writes down each list notification, and a ready
 * list placed on it. The list's messages reach OnUserMessage, which copies their contents into
 * m_received and then calls the test's hook; tests compare the order through Messages and the
 * details through the records. The fixture builds the list on that page with solid coloured
 * pictures for its check boxes, and removes it before the page and the pictures go.
 */
#include "ReportListSupport.h"

#include <gtest/gtest.h>

#include "platform/DC.h"
#include "platform/SelectGuard.h"

CRecordingPage::CRecordingPage()
{
    (void)CreateEx(0, nullptr, L"report list test", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr);
}

std::vector<UINT> CRecordingPage::Messages() const
{
    std::vector<UINT> messages;
    for (const ListNotification& n : m_received)
        messages.push_back(n.msg);
    return messages;
}

bool CRecordingPage::OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    ListNotification n;
    n.msg = msg;
    n.wp = wp;
    switch (msg) {
    case UM_LIST_ROWCLICK: n.rowKey = static_cast<int>(wp); break;
    case UM_LIST_CELLTEXT:
    case UM_LIST_MENUCMD:
    case UM_LIST_EDITDONE:
    case UM_LIST_CHECK:
    case UM_LIST_DBLCLK:
    case UM_LIST_MENU: {
        const auto* notify = reinterpret_cast<const XListNotify*>(lp);
        n.rowKey = notify->rowKey;
        n.column = notify->column;
        // What data points to depends on the message: one byte for a check, wide text for a cell
        // text, menu command or finished edit. For a double click or an opening menu it is not
        // read at all.
        if (msg == UM_LIST_CHECK)
            n.state = *reinterpret_cast<const BYTE*>(notify->data);
        else if (msg != UM_LIST_DBLCLK && msg != UM_LIST_MENU)
            n.text = reinterpret_cast<const wchar_t*>(notify->data);
        break;
    }
    default: return false;
    }
    // Recording comes first so that the hook already finds the entry in m_received. The hook gets
    // the local copy, so it may even clear the vector.
    m_received.push_back(n);
    if (m_onNotify)
        m_onNotify(n);
    result = 0;
    return true;
}

std::unique_ptr<CBitmap> MakeSolidPicture(int width, int height, COLORREF color)
{
    auto picture = std::make_unique<CBitmap>();
    CDC screen;
    // The bitmap is made to match the screen; one made to match a fresh memory DC would be
    // monochrome.
    screen.Attach(::GetDC(nullptr));
    picture->CreateCompatibleBitmap(&screen, width, height);
    ::ReleaseDC(nullptr, screen.Detach());
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    // Declared after the memory DC, so it is destroyed first, while that DC still exists.
    CSelectGuard select(memory, picture->GetSafeHandle());
    memory.FillSolidRect(0, 0, width, height, color);
    return picture;
}

ReportListFixture::ReportListFixture(int rows, bool exclusive, CXListCtrl* list)
    : m_list(list ? list : new CXListCtrl), m_unchecked(MakeSolidPicture(12, 12, RGB(200, 0, 0))),
      m_checked(MakeSolidPicture(12, 12, RGB(0, 0, 200)))
{
    constexpr DWORD STYLE = WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL;
    // The columns take 100 + 120 + 40 = 260 of the 262 pixels of width.
    EXPECT_TRUE(m_list->Create(&m_page, STYLE, 287, CRect(10, 10, 10 + 262, 210), nullptr, 1, nullptr));
    m_list->SetExtendedStyle(m_list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list->AddColumn(L"$Name", KEY_NAME, XLIST_COLUMN_STATIC, L"", 100, false, nullptr, nullptr, nullptr);
    m_list->AddColumn(L"$Application", KEY_EXE, XLIST_COLUMN_STATIC, L"", 120, false, nullptr, nullptr, nullptr);
    m_list->AddColumn(L"$Auto", KEY_AUTOSWITCH, XLIST_COLUMN_CHECKBOX, L"", 40, exclusive, m_unchecked.get(),
                      m_checked.get(), nullptr);
    for (int key = 0; key < rows; ++key) {
        m_list->InsertRow(key);
        m_list->SetCellText(key, KEY_NAME, (L"Profile " + std::to_wstring(key)).c_str());
        m_list->SetCheck(key, KEY_AUTOSWITCH, 0);
    }
}

ReportListFixture::~ReportListFixture()
{
    // Members are destroyed in reverse order, so without this the pictures, declared after m_list,
    // would go before the list that was given pointers to them.
    m_list.reset();  // before the page it lives on
}

CPoint ReportListFixture::CellCenter(int row, int column) const
{
    CRect rect;
    EXPECT_TRUE(m_list->GetCellRect(row, column, &rect));
    return rect.CenterPoint();
}

void ReportListFixture::LeftClick(CPoint point)
{
    LPARAM at = MAKELPARAM(point.x, point.y);
    m_list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    m_list->SendMessage(WM_LBUTTONUP, 0, at);
}
