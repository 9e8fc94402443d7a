#pragma once
// IPageHost: what a page of the main window may use of the window. The main window implements it; tests drive a
// page through the real window.
#include <windows.h>

#include <cstddef>

#include "MirtApp/MainWindowPages.h"

class CGUIItem;
class CGUIItems;
class CServiceThreadContext;
class CWnd;
class IGenDevice;
class IMouseConfig;
class IMouseProfile;

class CMacro;

// How much of the frame a page's work leaves usable: all of it; all but the tabs, OK and Cancel (a macro
// preview); none of its buttons, Apply included (a macro recording).
enum class FrameLock {
    kNone,
    kButtons,
    kAll
};

class IPageHost {
public:
    virtual ~IPageHost() = default;

    virtual IMouseConfig& Config() const = 0;
    // The configuration's current profile; null only before the window has a device.
    IMouseProfile* CurrentProfile() const;
    // The application's current device object; null when there is none.
    virtual IGenDevice* Device() const = 0;
    // 0 none, MODEL_BIT_WIRELESS, MODEL_BIT_DOCK or MODEL_BIT_WIRED.
    virtual int ModelBit() const = 0;

    // The item bound to that id in that collection (a PageCollection or COLL_MAIN), or null.
    virtual CGUIItem* BoundItem(size_t collection, int id) const = 0;
    template <class T>
    T* Bound(size_t collection, int id) const
    {
        return static_cast<T*>(BoundItem(collection, id));
    }
    virtual CGUIItems& Collection(size_t collection) = 0;
    // The item whose window is sender: on the main page, the current page or the current-profile strip; or null.
    virtual CGUIItem* FindSender(HWND sender) const = 0;

    virtual PageCollection CurrentPage() const = 0;
    virtual void SwitchPage(unsigned bits) = 0;
    virtual void ApplyModelVisibility() = 0;
    // There are settings not yet written: Apply is enabled.
    virtual void MarkDirty() = 0;

    // The window itself: the owner of popups and file dialogs.
    virtual CWnd& Window() = 0;
    // Runs the warning or confirmation popup of that layout file, with message appended to its heading when
    // given; IDOK or IDCANCEL.
    virtual INT_PTR ShowWarning(const wchar_t* layoutFile, const wchar_t* message = nullptr) = 0;
    // The service threads and what they share with the window.
    virtual CServiceThreadContext& ServiceThreads() = 0;
    // The profile's defaults, with the model's default polling rate; nothing for no profile.
    virtual void ResetProfileToDefaults(IMouseProfile* profile) = 0;

    // The write path (MirtApp/WritePath.h): after a lighting edit, a restore of defaults or a profile switch the
    // current profile's lights go to the device at once (false when the device layer was busy just before); the
    // window's lighting snapshot is taken from, or put back into, the current profile around a profile switch.
    virtual bool StartLightingApplyThread() = 0;
    virtual void TakeLightingSnapshot() = 0;
    virtual void RestoreLightingSnapshot() = 0;

    // Unlocking leaves Apply as it is: it comes back with the next change (MarkDirty).
    virtual void LockFrame(FrameLock lock) = 0;

    // What a page does that the others must hear of: the window calls the hook on every page (CPage).
    // The current profile's settings are shown afresh on every page (OnProfileShown).
    virtual void ShowCurrentProfile() = 0;
    // The macro or profile is about to be removed; call before removing it (OnMacroRemoving, OnProfileRemoving).
    virtual void RemovingMacro(const CMacro& macro) = 0;
    virtual void RemovingProfile(const IMouseProfile& profile) = 0;

    // Questions only the window answers.
    // The key of the profile being looked at on the manage-profiles page: its selected row, the current profile's
    // before that page is loaded; -1 when none.
    virtual int LookedAtProfileKey() const = 0;
    // True when the user confirmed restoring the defaults of that profile.
    virtual bool ConfirmRestoreDefaults(const IMouseProfile& profile) = 0;
};
