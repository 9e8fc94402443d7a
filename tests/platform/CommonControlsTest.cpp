// comctl32.dll and other system DLLs loaded when first needed. ctest runs each test in a process of its own, so
// the control of each first-use case is the first common control of its process.
#include "platform/ImageList.h"
#include "platform/ListCtrl.h"
#include "platform/SystemLibrary.h"
#include "platform/ToolTipCtrl.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

bool ToolTipWorks(CWnd& owner)
{
    CToolTipCtrl tip;
    // The order matters: the window must exist before a tool is added, and the text is then read
    // back by the same owner and id.
    return tip.Create(&owner) && tip.AddTool(&owner, L"Tip", CRect(0, 0, 10, 10), 1) &&
           tip.GetText(&owner, 1) == L"Tip";
}

bool ListViewWorks(CWnd& owner)
{
    CListCtrl list;
    // Both insert calls return the index of the new entry, so 0 means first place and a failure
    // gives -1.
    return list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 100, 100), &owner, 1) &&
           list.InsertColumn(0, L"", LVCFMT_LEFT, 50) == 0 && list.InsertItem(0, L"Row") == 0 &&
           list.GetItemText(0, 0) == L"Row";
}

// An image list needs no window; the parameter is there to fit the function pointer in the table.
bool ImageListWorks(CWnd&)
{
    CImageList images;
    int cx = 0, cy = 0;
    // Width and height differ, so swapping them would be noticed.
    return images.Create(28, 18, ILC_COLOR32, 1, 1) && images.GetIconSize(cx, cy) && cx == 28 && cy == 18;
}

struct FirstUse {
    const char* name;
    bool (*works)(CWnd& owner);
};

// The test framework finds this by argument type and uses it to show the parameter by name instead
// of as raw bytes.
void PrintTo(const FirstUse& use, std::ostream* out)
{
    *out << use.name;
}

constexpr FirstUse kFirstUses[] = {
    {"ToolTip", &ToolTipWorks},
    {"ListView", &ListViewWorks},
    {"ImageList", &ImageListWorks},
};

class CommonControlsFirstUse : public testing::TestWithParam<FirstUse> {};

TEST_P(CommonControlsFirstUse, WorksAsTheFirstCommonControlOfTheProcess)
{
    // With the library already in the process, the case could not show that the control loads it,
    // so it stops here.
    ASSERT_EQ(nullptr, GetModuleHandleW(L"comctl32.dll")) << "imported, or loaded before the first control";
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    EXPECT_TRUE(GetParam().works(owner));
}

INSTANTIATE_TEST_SUITE_P(Controls, CommonControlsFirstUse, testing::ValuesIn(kFirstUses),
                         [](const testing::TestParamInfo<FirstUse>& info) { return std::string(info.param.name); });

TEST(CSystemLibrary, AMissingDllOrFunctionGivesANullFunction)
{
    // The current folder holds devsim.dll, which a search beyond the system folder would find.
    ASSERT_TRUE(SetCurrentDirectoryW(VESK_DIST_DIR));
    // The file must really be there; otherwise a null result for it would not show that the search
    // stays out of this folder.
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(L"devsim.dll"));
    struct Case {
        const char* name;
        const wchar_t* dll;
        const char* function;
    };
    const Case cases[] = {
        {"function missing", L"comctl32.dll", "NoSuchFunction"},
        {"DLL missing", L"vesk-no-such.dll", "InitCommonControlsEx"},
        {"DLL outside the system folder", L"devsim.dll", "DllGetClassObject"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The library object is a temporary that ends with this statement, so the pointer is only
        // compared and never called.
        EXPECT_EQ(nullptr, CSystemLibrary(row.dll).Find<void (*)()>(row.function));
    }
    // A function that does exist is found, so the null results above do not come from a lookup
    // that fails for everything.
    EXPECT_NE(nullptr, CSystemLibrary(L"comctl32.dll").Find<void (*)()>("InitCommonControlsEx"));
}

}  // namespace
