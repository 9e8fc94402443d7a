#include "gui/SkinResources.h"

#include <algorithm>
#include <cstdio>

#include "gui/base/AppDir.h"
#include "gui/BitmapRegion.h"
#include "gui/base/NoCase.h"
#include "gui/PictureFile.h"
#include "platform/CString.h"

std::vector<std::unique_ptr<SkinResource>> g_skinResources;

namespace {

// Files above this size are refused rather than read into memory whole.
constexpr long kMaxFileBytes = 64L << 20;

const wchar_t* FolderOf(int kind)
{
    switch (kind) {
    case SKINRES_FONT: return L"fonts\\";
    case SKINRES_LANGTEXT: return L"lang\\";
    case SKINRES_BINARY: return L"bin\\";
    default: return L"skins\\";
    }
}

// The whole file, plus two zero bytes that no consumer counts; empty for a missing, empty or huge file.
std::vector<uint8_t> ReadWholeFile(const std::wstring& path, int& size)
{
    std::vector<uint8_t> bytes;
    size = 0;
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (f == nullptr)
        return bytes;
    long length = fseek(f, 0, SEEK_END) == 0 ? ftell(f) : -1;
    if (length > 0 && length <= kMaxFileBytes && fseek(f, 0, SEEK_SET) == 0) {
        bytes.assign(static_cast<size_t>(length) + 2, 0);
        size = static_cast<int>(fread(bytes.data(), 1, static_cast<size_t>(length), f));
        if (size == 0)
            bytes.clear();
        else
            bytes.resize(static_cast<size_t>(size) + 2);
    }
    fclose(f);
    return bytes;
}

void Load(SkinResource& entry)
{
    switch (entry.kind) {
    case SKINRES_PICTURE: {
        auto picture = std::make_unique<CBitmap>();
        if (LoadPictureFile(entry.path.c_str(), *picture))
            entry.picture = std::move(picture);
        break;
    }
    case SKINRES_BITMAP: entry.bitmap = LoadBitmapFile(entry.path.c_str()); break;
    case SKINRES_FONT: {
        int count = ::AddFontResourceW(entry.path.c_str());
        entry.fontCount = count > 0 ? count : 0;
        break;
    }
    case SKINRES_LANGTEXT:
    case SKINRES_BINARY: entry.bytes = ReadWholeFile(entry.path, entry.size); break;
    default: break;
    }
}

std::wstring TrimmedWide(std::string_view utf8Name)
{
    CString name = CString::FromUtf8(utf8Name);
    name.Trim();
    return name.Str();
}

std::span<const uint8_t> BytesOf(const SkinResource& entry)
{
    return entry.bytes.empty() ? std::span<const uint8_t>() : std::span(entry.bytes.data(), entry.bytes.size() - 2);
}

}  // namespace

SkinResource::~SkinResource()
{
    if (kind == SKINRES_FONT && fontCount > 0)
        ::RemoveFontResourceW(path.c_str());
    for (const SkinShape& shape : shapes)
        if (shape.region != nullptr)
            ::DeleteObject(shape.region);
}

bool SkinResource::HasData() const
{
    return picture != nullptr || bitmap != nullptr || fontCount > 0 || !bytes.empty();
}

SkinResource* GetSkinResource(std::wstring_view name, int kind)
{
    for (const auto& entry : g_skinResources)
        if (entry->kind == kind && EqualNoCase(entry->name, name))
            return entry.get();
    auto entry = std::make_unique<SkinResource>();
    entry->name = name;
    entry->kind = kind;
    entry->path = AppPath(FolderOf(kind), name);
    Load(*entry);
    g_skinResources.push_back(std::move(entry));
    return g_skinResources.back().get();
}

int GetSkinResourceSize(std::wstring_view name)
{
    for (const auto& entry : g_skinResources)
        if (EqualNoCase(entry->name, name))
            return entry->size;
    return 0;
}

CBitmap* GetSkinPicture(std::string_view utf8Name)
{
    return GetSkinResource(TrimmedWide(utf8Name), SKINRES_PICTURE)->picture.get();
}

HBITMAP GetSkinBitmap(std::string_view utf8Name)
{
    return GetSkinResource(TrimmedWide(utf8Name), SKINRES_BITMAP)->bitmap;
}

std::span<const uint8_t> GetSkinLangText(std::string_view utf8Name)
{
    return BytesOf(*GetSkinResource(TrimmedWide(utf8Name), SKINRES_LANGTEXT));
}

std::span<const uint8_t> GetSkinBinary(std::wstring_view name)
{
    return BytesOf(*GetSkinResource(name, SKINRES_BINARY));
}

HRGN GetSkinShape(const CBitmap* mask, const RECT& part)
{
    auto entry = std::find_if(g_skinResources.begin(), g_skinResources.end(),
                              [mask](const auto& e) { return mask != nullptr && e->picture.get() == mask; });
    if (entry == g_skinResources.end())
        return nullptr;
    std::vector<SkinShape>& shapes = (*entry)->shapes;
    for (const SkinShape& shape : shapes)
        if (::EqualRect(&shape.part, &part))
            return shape.region;
    shapes.push_back({part, CreateRegionFromBitmapPart(*mask, part)});
    return shapes.back().region;
}

void FreeSkinResources()
{
    while (!g_skinResources.empty())
        g_skinResources.pop_back();
}
