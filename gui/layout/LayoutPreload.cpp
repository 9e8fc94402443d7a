#include "gui/layout/LayoutPreload.h"

#include <windows.h>

#include <cwctype>
#include <string_view>

#include <pugixml.hpp>

#include "gui/SkinResources.h"
#include "gui/base/AppDir.h"
#include "platform/Bitmap.h"
#include "platform/CString.h"
#include "platform/ComInitGuard.h"
#include "platform/WinThread.h"

namespace {

bool EndsWithBmp(std::wstring_view name)
{
    constexpr std::wstring_view kExtension = L".bmp";
    if (name.size() <= kExtension.size())
        return false;
    std::wstring_view end = name.substr(name.size() - kExtension.size());
    for (size_t i = 0; i < kExtension.size(); ++i)
        if (std::towlower(end[i]) != kExtension[i])
            return false;
    return true;
}

// The text of an element without children of its own, as the loader reads a resource name.
std::wstring LeafText(pugi::xml_node element)
{
    if (element.first_child().type() != pugi::node_pcdata || element.first_child().next_sibling())
        return {};
    CString text = CString::FromUtf8(element.text().get());
    text.Trim();
    return text.Str();
}

// A panel's MASK picture is its window's shape: the shape is built too (the whole picture, as the panel takes it).
void ReadPanelShape(const std::wstring& maskName)
{
    const CBitmap* mask = GetSkinResource(maskName, SKINRES_PICTURE)->picture.get();
    if (mask == nullptr)
        return;
    CSize size = mask->GetSize();
    (void)GetSkinShape(mask, CRect(0, 0, size.cx, size.cy));
}

// A FONT element names a typeface file of "fonts\"; any other element whose text names a BMP file a picture of
// "skins\". (A slider's thumbs are bitmaps of their own kind: the loader reads those itself.) A panel's MASK is also
// named in masks, for its shape.
void ReadResourcesOf(pugi::xml_node node, std::vector<std::wstring>& masks)
{
    for (pugi::xml_node element : node.children()) {
        if (element.type() != pugi::node_element)
            continue;
        std::wstring name = LeafText(element);
        std::string_view tag = element.name();
        if (!name.empty() && tag == "FONT") {
            (void)GetSkinResource(name, SKINRES_FONT);
        } else if (EndsWithBmp(name)) {
            (void)GetSkinResource(name, SKINRES_PICTURE);
            if (tag == "MASK" && std::string_view(node.name()) == "GUIPANEL")
                masks.push_back(std::move(name));
        } else {
            ReadResourcesOf(element, masks);
        }
    }
}

}  // namespace

CLayoutPreload::CLayoutPreload(std::vector<std::wstring> layoutFiles)
    : m_files(std::move(layoutFiles)), m_thread(std::make_unique<CWinThread>(&Run, this))
{
    m_thread->m_bAutoDelete = false;  // waited for by the destructor
    if (!m_thread->CreateThread())
        m_thread.reset();  // the loader reads everything itself
}

CLayoutPreload::~CLayoutPreload()
{
    if (m_thread)
        ::WaitForSingleObject(m_thread->m_hThread, INFINITE);
}

UINT CLayoutPreload::Run(void* self)
{
    // A picture in another form than the skins' own is read through OLE, which wants COM on the thread.
    CComInitGuard com(COINIT_MULTITHREADED);
    static_cast<const CLayoutPreload*>(self)->ReadAll();
    return 0;
}

void CLayoutPreload::ReadAll() const
{
    std::vector<std::wstring> masks;
    for (const std::wstring& file : m_files) {
        pugi::xml_document document;
        if (document.load_file(AppPath(L"xml\\", file).c_str()))
            ReadResourcesOf(document, masks);
    }
    // The shapes come last: building one takes a memory DC, which waits for the process's display to be set up,
    // while the pictures and fonts need no display.
    for (const std::wstring& mask : masks)
        ReadPanelShape(mask);
}
