/*
 * Covers macros and the two lists that own named objects, CMacroList and CTkAppList. Both refuse a
 * name that differs from an existing one only in letter case, and return null instead of a
 * pointer. The pointers returned by Add identify entries in later calls to Delete or Remove.
 */
#include "model/MacroList.h"
#include "model/TkAppList.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

// Builds a key event whose last value tells the direction: 0xFF for down, 0x01 for up.
MacroEvent Key(int32_t scan, bool down)
{
    return MacroEvent{MACROEVENT_KEY, scan, down ? 0xFF : 0x01};
}

TEST(Macro, NameFieldKeepsAtMost255Characters)
{
    // 300 characters are cut to the first 255, without failing.
    const std::wstring longName(300, L'm');
    const CMacro macro(longName.c_str(), {});
    EXPECT_EQ(wcslen(macro.GetName()), 255u);
    EXPECT_EQ(std::wstring(macro.GetName()), longName.substr(0, 255));

    CMacro renamed;
    renamed.SetName(L"Short");
    EXPECT_STREQ(renamed.GetName(), L"Short");
    // A null name clears the field instead of being ignored.
    renamed.SetName(nullptr);
    EXPECT_STREQ(renamed.GetName(), L"");
    EXPECT_TRUE(renamed.GetId().IsZero());
}

TEST(Macro, EqualsIgnoresNameCaseButNotEventOrder)
{
    CMacro a(L"Combo", {Key(30, true), Key(30, false)});
    CMacro b(L"COMBO", {Key(30, true), Key(30, false)});
    a.SetId(1, 2, 3, 4);
    b.SetId(1, 2, 3, 4);
    EXPECT_TRUE(a.Equals(b));

    // Same id, name and number of events, so only the swapped order can make the comparison fail.
    CMacro reordered(L"Combo", {Key(30, false), Key(30, true)});
    reordered.SetId(1, 2, 3, 4);
    EXPECT_FALSE(a.Equals(reordered));

    // Its id stays zero, which alone makes it unequal to a.
    CMacro otherId(L"Combo", a.GetEvents());
    EXPECT_FALSE(a.Equals(otherId));
    CMacro shorter(L"Combo", {Key(30, true)});
    shorter.SetId(1, 2, 3, 4);
    EXPECT_FALSE(a.Equals(shorter));
}

TEST(MacroList, NamesAreUniqueIgnoringCase)
{
    CMacroList list;
    CMacro* first = list.Add(L"Combo", {Key(1, true)});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(list.Add(L"cOMBO", {}), nullptr);
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.FindByName(L"COMBO"), first);
    EXPECT_EQ(list.FindByName(L"Other"), nullptr);
    // The refused Add carried an empty event list; the existing macro must keep its one event.
    EXPECT_EQ(first->GetEvents().size(), 1u);

    CMacro* second = list.Add(L"Second", {});
    list.Delete(first);
    EXPECT_EQ(list.GetAt(0), second);
    list.DeleteAll();
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(TkAppList, RemoveOnlyTouchesItsOwnEntries)
{
    CTkAppList list;
    CTkApp* a = list.Add(L"a.exe");
    CTkApp* b = list.Add(L"b.exe");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(list.Add(L"A.EXE"), nullptr);
    EXPECT_TRUE(a->m_id.IsZero());

    // This object has the name of an entry but is not in the list. Remove goes by the object's
    // address, so the entry named a.exe must stay.
    CTkApp stranger(L"a.exe");
    list.Remove(&stranger);
    list.Remove(nullptr);
    EXPECT_EQ(list.GetCount(), 2u);

    list.Remove(a);
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetAt(0), b);
    EXPECT_EQ(list.FindByName(L"B.exe"), b);
}

}  // namespace
