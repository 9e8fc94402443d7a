// The name-entry popups: a new profile's or macro's name (CMirtNameEntryPopup), and a profile's new name with its
// current one in the heading (CSorlaNameEntryPopup). On OK the edit's first line (at most 20 characters, maybe
// empty: the caller tests it) is written into the caller's name and the popup ends with IDOK.
#pragma once

#include "MirtApp/popups/ItemCommandPopup.h"
#include "platform/CString.h"

class CEditItem;
class CTextItem;

class CMirtNameEntryPopup : public CItemCommandPopup {
public:
    static constexpr int kMaxNameChars = 20;

    CMirtNameEntryPopup(const wchar_t* layoutFile, CWnd* parent, CString& name);
    ~CMirtNameEntryPopup() override = default;

    void BindItems() override;
    CEditItem* GetEdit() const { return m_pEdit; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    CString& m_name;
    CEditItem* m_pEdit = nullptr;  // in m_items
};

class CSorlaNameEntryPopup : public CMirtNameEntryPopup {
public:
    // name holds the current name when the popup opens.
    CSorlaNameEntryPopup(const wchar_t* layoutFile, CWnd* parent, CString& name);

    // Also the heading: "<layout text>: <current name>" when there is a current name.
    void BindItems() override;
    CTextItem* GetHeading() const { return m_pHeading; }

private:
    CTextItem* m_pHeading = nullptr;  // in m_items
};
