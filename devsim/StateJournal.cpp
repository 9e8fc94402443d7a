/*
 * Rebuilds a state payload from a framed base and the change records after it, and makes such
 * records. ChangeRecord stores only the bytes between the common start and the common end of two
 * payloads; ReadStateFile replays the records in file order, which matters because each one builds
 * on the payload left by the one before.
 */
#include "devsim/StateJournal.h"
#include "devsim/ByteStream.h"
#include "devsim/SimCodec.h"
#include <algorithm>

namespace devsim {
namespace {

constexpr uint32_t kRecordMagic = 0x4A534456;  // "VDSJ"
constexpr size_t kRecordHeader = 16;

// Applies the record at offset; false (payload untouched) when it is not a whole, matching record.
bool ApplyRecord(const std::vector<uint8_t>& file, size_t& offset, std::vector<uint8_t>& payload)
{
    if (file.size() - offset < kRecordHeader + 4)
        return false;
    CByteReader r(file.data() + offset, file.size() - offset);
    const uint32_t magic = r.U32(), length = r.U32(), kept = r.U32(), middle = r.U32();
    // The middle is checked against the length first, so that length - middle cannot wrap; a sum
    // of kept and middle could overflow.
    if (magic != kRecordMagic || length > kMaxFileBytes || middle > length || kept > length - middle)
        return false;
    const size_t keptEnd = length - kept - middle;
    // Both kept parts must fit in the old payload without overlapping: 6 and 5 bytes out of 10 are
    // refused.
    if (kept > payload.size() || keptEnd > payload.size() - kept)
        return false;
    const size_t size = kRecordHeader + middle;
    if (file.size() - offset < size + 4)
        return false;
    uint32_t crc = 0;
    std::memcpy(&crc, file.data() + offset + size, sizeof crc);
    if (crc != Crc32(file.data() + offset, size))
        return false;
    const uint8_t* bytes = file.data() + offset + kRecordHeader;
    const auto first = payload.begin() + static_cast<ptrdiff_t>(kept);
    // With ABCDEF, length 5, kept 2 and middle XY, one byte is kept at the end: CDE goes, XY comes
    // in, and ABXYF is left.
    payload.erase(first, payload.end() - static_cast<ptrdiff_t>(keptEnd));
    payload.insert(payload.begin() + static_cast<ptrdiff_t>(kept), bytes, bytes + middle);
    offset += size + 4;
    return true;
}

}  // namespace

std::optional<StateFileContent> ReadStateFile(const std::vector<uint8_t>& file)
{
    StateFileContent content;
    auto base = UnframeLeadingState(file, content.end, content.version);
    if (!base)
        return std::nullopt;
    content.payload = std::move(*base);
    while (ApplyRecord(file, content.end, content.payload))
        ++content.records;
    return content;
}

std::vector<uint8_t> ChangeRecord(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after)
{
    const size_t common = std::min(before.size(), after.size());
    const size_t kept =
        std::mismatch(before.begin(), before.begin() + static_cast<ptrdiff_t>(common), after.begin()).first -
        before.begin();
    // The end may match only bytes the start has not used. From AA to AAA the start takes 2, so
    // the tail is 0 and the middle 1; otherwise the end would count the same 2 again and the
    // middle would wrap.
    const size_t tail = common - kept;
    const size_t keptEnd =
        std::mismatch(before.rbegin(), before.rbegin() + static_cast<ptrdiff_t>(tail), after.rbegin()).first -
        before.rbegin();
    const size_t middle = after.size() - kept - keptEnd;
    CByteWriter w;
    w.Reserve(kRecordHeader + middle + 4);
    w.U32(kRecordMagic);
    w.U32(static_cast<uint32_t>(after.size()));
    w.U32(static_cast<uint32_t>(kept));
    w.U32(static_cast<uint32_t>(middle));
    w.Raw(after.data() + kept, middle);
    const uint32_t crc = Crc32(w.Bytes().data(), w.Bytes().size());
    w.U32(crc);
    return w.Take();
}

}  // namespace devsim
