#pragma once
// CImageList: an owned image list (HIMAGELIST), destroyed when the object goes. Move-only.
#include <windows.h>

#include "platform/CommonControls.h"

#include <utility>

class CBitmap;
class CDC;

class CImageList {
public:
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    CImageList(CImageList&& other) noexcept : m_hImageList(std::exchange(other.m_hImageList, nullptr)) {}
    CImageList& operator=(CImageList&& other) noexcept
    {
        if (this != &other) {
            DeleteImageList();
            m_hImageList = std::exchange(other.m_hImageList, nullptr);
        }
        return *this;
    }
    ~CImageList() { DeleteImageList(); }

    HIMAGELIST m_hImageList = nullptr;

    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    // Images of cx x cy pixels (ILC_* flags); room for initial images, growing by grow. What was held before
    // is destroyed first.
    bool Create(int cx, int cy, UINT flags, int initial, int grow);
    bool DeleteImageList();
    // Gives up the list: for a list view without LVS_SHAREIMAGELISTS, which destroys its image lists with itself.
    HIMAGELIST Detach() { return std::exchange(m_hImageList, nullptr); }

    int GetImageCount() const { return m_hImageList ? ImageListGetImageCount(m_hImageList) : 0; }
    // Adds the bitmap (cut into images of the list's width) with an optional mask; the index of the first
    // image added, or -1. The list copies the pictures.
    int Add(CBitmap* bitmap, CBitmap* mask);
    // Draws image at point with ILD_* style.
    bool Draw(CDC* dc, int image, POINT point, UINT style) const;
    // The width and height of one image; false without a list.
    bool GetIconSize(int& cx, int& cy) const;
};
