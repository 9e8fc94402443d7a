// The window classes our plain windows are made with.
#include "platform/Module.h"
#include "platform/Wnd.h"

#include <mutex>
#include <set>

const wchar_t* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    // One class per distinct set of arguments, named after them; the names live as long as the program.
    static std::mutex lock;
    static std::set<std::wstring> registered;
    CString name;
    name.Format(L"Vesk:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor), static_cast<void*>(background),
                static_cast<void*>(icon));
    std::lock_guard<std::mutex> guard(lock);
    auto found = registered.find(name.Str());
    if (found != registered.end())
        return found->c_str();

    WNDCLASSEXW wc{sizeof(wc)};
    wc.style = classStyle;
    wc.lpfnWndProc = DefWindowProcW;  // our objects subclass their windows at creation
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = name.GetString();
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    return registered.insert(name.Str()).first->c_str();
}

const wchar_t* AfxDefaultWndClass()
{
    static const wchar_t* name = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW));
    return name;
}
