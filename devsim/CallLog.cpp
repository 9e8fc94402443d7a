/*
 * Keeps a ring of recent calls in named memory that processes with the same store prefix map
 * together, and prints it as text. Record takes the next number from a shared counter, fills the
 * slot that number maps to and stamps it last; Text walks the numbers from the clear mark up to
 * the counter and accepts a slot only if its stamp fits. No lock is taken, so order and
 * completeness rest on the interlocked counters and stamps. When the mapping fails, recording does
 * nothing and the text is empty.
 */
#include "devsim/CallLog.h"
#include "devsim/SharedStore.h"
#include <algorithm>
#include <cwchar>

namespace devsim {
namespace {

constexpr uint32_t kEntries = 4096;
constexpr size_t kMethodChars = 48;
constexpr size_t kArgsChars = 80;

const wchar_t* ModelWord(DWORD model)
{
    static const wchar_t* const kWords[] = {L"wireless", L"dock", L"wired"};
    return model < DeviceTable::kModelCount ? kWords[model] : L"service";
}

void CopyCut(wchar_t* out, size_t capacity, std::wstring_view text)
{
    const size_t n = std::min(text.size(), capacity - 1);
    std::wmemcpy(out, text.data(), n);
    out[n] = L'\0';
}

}  // namespace

// A slot is complete when its stamp is its sequence number + 1; a writer clears the stamp first, so a reader that
// meets a slot being rewritten skips it instead of showing half of two calls.
struct CCallLog::Entry {
    volatile LONG stamp;
    DWORD model;
    HRESULT result;
    wchar_t method[kMethodChars];
    wchar_t args[kArgsChars];
};

// Lives in shared memory, so it holds plain values and no pointers, and the processes that map it
// must agree on its layout. New pagefile-backed memory is zero, which already means no calls and
// no complete slot, since the first call's stamp is 1.
struct CCallLog::Block {
    volatile LONG next;       // calls ever recorded
    volatile LONG clearedAt;  // the first call Text shows
    Entry entries[kEntries];
};

CCallLog& CCallLog::Instance()
{
    static CCallLog log;
    return log;
}

CCallLog::CCallLog()
{
    const std::wstring name = CSharedStore::Instance().NamePrefix() + L"-calls";
    m_mapping.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Block), name.c_str()));
    if (m_mapping)
        m_block = static_cast<Block*>(MapViewOfFile(m_mapping.Get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Block)));
}

CCallLog::~CCallLog()
{
    if (m_block)
        UnmapViewOfFile(m_block);
}

void CCallLog::Record(DeviceTable::Model model, std::initializer_list<std::wstring_view> names, std::wstring_view args,
                      HRESULT result)
{
    if (names.size() == 0)
        return;
    auto qualified = std::find_if(names.begin(), names.end(),
                                  [](std::wstring_view n) { return n.find(L"::") != std::wstring_view::npos; });
    Record(model, qualified != names.end() ? *qualified : *names.begin(), args, result);
}

void CCallLog::Record(DeviceTable::Model model, std::wstring_view method, std::wstring_view args, HRESULT result)
{
    if (!m_block)
        return;
    const uint32_t sequence = static_cast<uint32_t>(InterlockedIncrement(&m_block->next)) - 1;
    // Number 4097 lands in slot 1 with stamp 4098, so a reader still looking for number 1 there
    // expects stamp 2 and skips it.
    Entry& e = m_block->entries[sequence % kEntries];
    InterlockedExchange(&e.stamp, 0);
    e.model = static_cast<DWORD>(model);
    e.result = result;
    CopyCut(e.method, kMethodChars, method);
    CopyCut(e.args, kArgsChars, args);
    InterlockedExchange(&e.stamp, static_cast<LONG>(sequence + 1));
}

std::wstring CCallLog::Text() const
{
    if (!m_block)
        return {};
    const uint32_t end = static_cast<uint32_t>(InterlockedCompareExchange(&m_block->next, 0, 0));
    uint32_t start = static_cast<uint32_t>(InterlockedCompareExchange(&m_block->clearedAt, 0, 0));
    // With 5000 calls and no clear, start becomes 904.
    if (end - start > kEntries)
        start = end - kEntries;  // only the newest are kept
    std::wstring text;
    for (uint32_t sequence = start; sequence != end; ++sequence) {
        const Entry& slot = m_block->entries[sequence % kEntries];
        const LONG stamp = static_cast<LONG>(sequence + 1);
        if (InterlockedCompareExchange(const_cast<volatile LONG*>(&slot.stamp), 0, 0) != stamp)
            continue;
        Entry copy = slot;
        // Keeps the copy ahead of the second stamp check; without that order, a slot rewritten
        // during the copy could pass.
        MemoryBarrier();
        if (slot.stamp != stamp)
            continue;
        wchar_t result[16];
        swprintf(result, 16, L"0x%08lX", static_cast<unsigned long>(copy.result));
        text += std::wstring(ModelWord(copy.model)) + L" " + copy.method + L"(" + copy.args + L") = " + result + L"\n";
    }
    return text;
}

void CCallLog::Clear()
{
    // Moves only the mark: numbering goes on and the slots stay, so writers in other processes are
    // not disturbed.
    if (m_block)
        InterlockedExchange(&m_block->clearedAt, InterlockedCompareExchange(&m_block->next, 0, 0));
}

std::wstring ArgNumber(uint32_t value)
{
    return std::to_wstring(value);
}

}  // namespace devsim
