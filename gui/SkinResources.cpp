#include "gui/SkinResources.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "gui/base/AppDir.h"
#include "gui/BitmapRegion.h"
#include "gui/base/NoCase.h"
#include "gui/PictureFile.h"
#include "platform/CString.h"

namespace {

// The cache: entries in creation order, each loaded by the thread that created it. Another thread asking for an
// entry that is still loading waits for it (the condition), so that every file is read once.
struct SkinCache {
    std::mutex lock;
    std::condition_variable loaded;
    std::vector<std::unique_ptr<SkinResource>> entries;
    std::vector<const SkinResource*> loading;
};

SkinCache& Cache()
{
    static SkinCache cache;
    return cache;
}

bool IsLoading(const SkinCache& cache, const SkinResource* entry)
{
    return std::find(cache.loading.begin(), cache.loading.end(), entry) != cache.loading.end();
}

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

// The loaded entry that holds the picture; null for a picture that is not the cache's. The caller holds the lock.
SkinResource* FindLoadedPicture(SkinCache& cache, const CBitmap* picture)
{
    if (picture == nullptr)
        return nullptr;
    for (const auto& each : cache.entries)
        if (!IsLoading(cache, each.get()) && each->picture.get() == picture)
            return each.get();
    return nullptr;
}

const SkinShape* FindShape(const SkinResource& entry, const RECT& part)
{
    for (const SkinShape& shape : entry.shapes)
        if (::EqualRect(&shape.part, &part))
            return &shape;
    return nullptr;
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
    SkinCache& cache = Cache();
    std::unique_lock hold(cache.lock);
    // Found entries are held by their address: the vector may grow while this thread waits.
    for (const auto& each : cache.entries) {
        if (each->kind == kind && EqualNoCase(each->name, name)) {
            SkinResource* entry = each.get();
            cache.loaded.wait(hold, [&] { return !IsLoading(cache, entry); });
            return entry;
        }
    }
    SkinResource* entry = cache.entries.emplace_back(std::make_unique<SkinResource>()).get();
    entry->name = name;
    entry->kind = kind;
    entry->path = AppPath(FolderOf(kind), name);
    cache.loading.push_back(entry);
    hold.unlock();  // other names load meanwhile, on other threads
    Load(*entry);
    hold.lock();
    std::erase(cache.loading, entry);
    cache.loaded.notify_all();
    return entry;
}

int GetSkinResourceSize(std::wstring_view name)
{
    SkinCache& cache = Cache();
    std::unique_lock hold(cache.lock);
    for (const auto& each : cache.entries) {
        if (EqualNoCase(each->name, name)) {
            const SkinResource* entry = each.get();
            cache.loaded.wait(hold, [&] { return !IsLoading(cache, entry); });
            return entry->size;
        }
    }
    return 0;
}

size_t SkinResourceCount()
{
    std::lock_guard hold(Cache().lock);
    return Cache().entries.size();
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
    SkinCache& cache = Cache();
    SkinResource* entry = nullptr;
    {
        std::lock_guard hold(cache.lock);
        entry = FindLoadedPicture(cache, mask);
        if (entry == nullptr)
            return nullptr;
        if (const SkinShape* shape = FindShape(*entry, part))
            return shape->region;
    }
    // Built without the lock, which other threads' requests need meanwhile.
    HRGN built = CreateRegionFromBitmapPart(*mask, part);
    std::lock_guard hold(cache.lock);
    if (const SkinShape* shape = FindShape(*entry, part)) {  // another thread built it meanwhile
        if (built != nullptr)
            ::DeleteObject(built);
        return shape->region;
    }
    entry->shapes.push_back({part, built});
    return built;
}

void FreeSkinResources()
{
    SkinCache& cache = Cache();
    std::unique_lock hold(cache.lock);
    cache.loaded.wait(hold, [&] { return cache.loading.empty(); });
    while (!cache.entries.empty())
        cache.entries.pop_back();
}
