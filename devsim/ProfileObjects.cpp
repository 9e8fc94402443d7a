// The profile manager, the profile objects and the profile-level features other than lights.
#include "devsim/EventSourceObject.h"
#include "devsim/FileIo.h"
#include "devsim/ObjectFactory.h"
#include "devsim/ProfileAccess.h"
#include "devsim/SimCodec.h"
#include <cstring>
#include <algorithm>

namespace devsim {

namespace {

// What ImportProfile returns for a file that cannot be read, is too large or does not decode.
const HRESULT kBadFile = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
const HRESULT kTooSmall = HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
// Bit by bit, 0x19F is 0x1F (bits 0 to 4, the five buttons) plus 0x180 (bits 7 and 8, the wheel).
constexpr DWORD kButtonMask = 0x19F;  // buttons 1..5 and the wheel's up and down

// The profile list of one model and the choice of the active one. Lookups go through Hand and
// additions through Add. The two calls that take a profile object first turn it into an id and
// then work on the state by that id, so objects made by another manager of the same model are
// accepted as well.
class CProfileManager final : public CEventSourceObject<EventSource::Profile, IProfileManager> {
public:
    using CEventSourceObject::CEventSourceObject;

    HRESULT STDMETHODCALLTYPE GetProfile(DWORD index, IDeviceProfile** profile) override
    {
        return Hand(
            profile, {L"GetProfile", L"IProfileManager::GetProfile"},
            [&](const MouseState& m, GUID& id) {
                if (index >= m.profiles.size())
                    return kNotFound;
                id = m.profiles[index].id;
                return S_OK;
            },
            ArgNumber(index));
    }
    HRESULT STDMETHODCALLTYPE FindProfile(DWORD id0, DWORD id1, DWORD id2, DWORD id3, IDeviceProfile** profile) override
    {
        const GUID wanted = WordsToGuid(id0, id1, id2, id3);
        return Hand(profile, {L"FindProfile", L"IProfileManager::FindProfile"}, [&](const MouseState& m, GUID& id) {
            // The devsim:: prefix reaches the free function, which this method would otherwise
            // hide.
            if (!devsim::FindProfile(m, wanted))
                return kNotFound;
            id = wanted;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE SetActiveProfile(IDeviceProfile* profile) override
    {
        GUID id{};
        // Null or a profile that is already gone ends the call before anything is modified.
        HRESULT hr = IdOfProfile(profile, id);
        if (FAILED(hr))
            return hr;
        return ModifyProfile(
            m_model, id, {L"SetActiveProfile", L"IProfileManager::SetActiveProfile"},
            [&](SimState& s, MouseState& m, ProfileState&, uint32_t index, std::vector<SimEvent>& events) {
                if (index == m.activeProfile)
                    return S_FALSE;  // nothing unapplied to apply
                SetActiveIndex(s, m, MouseOf(m_model), index, events);
                return S_OK;
            });
    }
    HRESULT STDMETHODCALLTYPE GetActiveProfile(IDeviceProfile** profile) override
    {
        return Hand(profile, {L"GetActiveProfile", L"IProfileManager::GetActiveProfile"},
                    [&](const MouseState& m, GUID& id) {
                        // activeProfile is 0 when the list is empty, so it may be used as an index
                        // only after this test.
                        if (m.profiles.empty())
                            return kNotFound;
                        id = m.profiles[m.activeProfile].id;
                        return S_OK;
                    });
    }
    HRESULT STDMETHODCALLTYPE CreateProfile(IDeviceProfile** profile) override
    {
        return Add(profile, {L"CreateProfile", L"IProfileManager::CreateProfile"}, [&](MouseState& m) {
            // The number is the count plus one: with three profiles present the new one is
            // "Profile 4". Names may therefore repeat after a deletion; it is the id that tells
            // profiles apart.
            return std::optional<ProfileState>(
                MakeDefaultProfile(m, MouseOf(m_model), L"Profile " + std::to_wstring(m.profiles.size() + 1)));
        });
    }
    HRESULT STDMETHODCALLTYPE DeleteProfile(IDeviceProfile* profile) override
    {
        GUID id{};
        HRESULT hr = IdOfProfile(profile, id);
        if (FAILED(hr))
            return hr;
        return ModifyProfile(
            m_model, id, {L"DeleteProfile", L"IProfileManager::DeleteProfile"},
            [&](SimState& s, MouseState& m, ProfileState&, uint32_t index, std::vector<SimEvent>& events) {
                // Erased first, so the sizes below are those of the shortened list. The reference
                // to the profile is dead from here on, which is why the callback leaves it
                // unnamed.
                m.profiles.erase(m.profiles.begin() + index);
                // A profile ahead of the active one shifts it down: with 3 active, deleting 1
                // makes it 2. No event is sent, since the active profile is still the same one.
                if (index < m.activeProfile) {
                    --m.activeProfile;  // the same profile stays active
                } else if (index == m.activeProfile) {
                    m.activeProfile = 0;
                    // The follower moves into the freed slot and becomes active, or the new last
                    // profile if there is none. Of four profiles, deleting active 1 gives min(1,
                    // 2) = 1 and deleting active 3 gives min(3, 2) = 2. When the list is now empty
                    // the subtraction wraps to the largest value and min gives 0, which the next
                    // test leaves unused.
                    const uint32_t next = std::min<uint32_t>(index, static_cast<uint32_t>(m.profiles.size()) - 1);
                    if (!m.profiles.empty()) {
                        m.activeProfile = next;
                        // Pushed directly instead of through SetActiveIndex, which stays silent
                        // when the index is unchanged. Here the index can stay the same while a
                        // different profile now sits there.
                        events.push_back(MakeEvent(EventKind::ActiveProfileChanged, s, MouseOf(m_model), next));
                    }
                }
                return S_OK;
            });
    }
    HRESULT STDMETHODCALLTYPE Unused7() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ImportProfile(LPCWSTR path, IDeviceProfile** profile) override
    {
        if (!path)
            return E_POINTER;
        std::vector<uint8_t> bytes;
        std::optional<ProfileState> imported;
        // Read and decoded before the state is opened; an empty result travels into Add and comes
        // out as kBadFile.
        if (ReadWholeFile(path, bytes, kMaxFileBytes))
            imported = DecodeProfile(bytes);
        return Add(profile, {L"ImportProfile", L"IProfileManager::ImportProfile"}, [&](MouseState& m) {
            if (imported)
                imported->id = MakeId(m, MouseOf(m_model));  // never a copy of an id already present
            return imported;
        });
    }

private:
    // Finds a profile id in the state, then hands out an object for it.
    template <class F>
    HRESULT Hand(IDeviceProfile** profile, std::initializer_list<std::wstring_view> names, F find,
                 const std::wstring& args = {})
    {
        if (!profile)
            return E_POINTER;
        *profile = nullptr;
        GUID id{};
        // The find callback writes the id only on success, and the object is built after the state
        // callback has ended.
        HRESULT hr = ReadModel(
            m_model, names, [&](const SimState&, const MouseState& m) { return find(m, id); }, &args);
        return FAILED(hr) ? hr : NewProfile(m_model, id, profile);
    }

    // Appends the profile make() gives (none: a bad file) and hands out an object for it.
    template <class F>
    HRESULT Add(IDeviceProfile** profile, std::initializer_list<std::wstring_view> names, F make)
    {
        if (!profile)
            return E_POINTER;
        *profile = nullptr;
        GUID id{};
        HRESULT hr = ModifyModel(m_model, names, [&](SimState&, MouseState& m, std::vector<SimEvent>&) {
            // Tested before make, so a full list is reported even when the import file is bad as
            // well.
            if (m.profiles.size() >= kMaxProfiles)
                return E_OUTOFMEMORY;
            std::optional<ProfileState> added = make(m);
            if (!added)
                return kBadFile;
            // Saved for the object created below, because the profile itself is moved into the
            // list.
            id = added->id;
            m.profiles.push_back(std::move(*added));
            return S_OK;
        });
        return FAILED(hr) ? hr : NewProfile(m_model, id, profile);
    }
};

// One profile, known by model and id. It handles the name, the id and the export itself;
// everything else is reached through GetFeature, which gives out separate objects bound to the
// same id.
class CDeviceProfile final : public CComObject<IDeviceProfile> {
public:
    CDeviceProfile(Model model, const GUID& id) : m_model(model), m_id(id) {}

    HRESULT STDMETHODCALLTYPE GetFeature(REFIID riid, void** feature) override
    {
        return NewProfileFeature(m_model, m_id, riid, feature);
    }
    HRESULT STDMETHODCALLTYPE GetId(GUID* id) override
    {
        if (!id)
            return E_POINTER;
        // The lookup is there for its failure: it makes GetId return kNotFound once the profile is
        // deleted, which IdOfProfile passes on to SetActiveProfile and DeleteProfile.
        return ReadProfile(m_model, m_id, {L"IDeviceProfile::GetId"}, [&](auto&, auto&, auto&, uint32_t) {
            *id = m_id;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetName(LPWSTR* name) override
    {
        if (!name)
            return E_POINTER;
        *name = nullptr;
        // The name is copied while the state is at hand, and the result of the copy becomes the
        // result of the call.
        return ReadProfile(m_model, m_id, {L"IDeviceProfile::GetName"},
                           [&](auto&, auto&, const ProfileState& p, uint32_t) { return TaskMemString(p.name, name); });
    }
    HRESULT STDMETHODCALLTYPE SetName(LPCWSTR name) override
    {
        // A null name is answered with E_INVALIDARG, not E_POINTER. The test also protects the log
        // text below, which is built from name before the state is opened.
        if (!name || wcslen(name) > kMaxNameChars)
            return E_INVALIDARG;
        return ModifyProfile(
            m_model, m_id, {L"IDeviceProfile::SetName"},
            [&](auto&, auto&, ProfileState& p, uint32_t, auto&) {
                if (p.name == name)
                    return S_FALSE;
                p.name = name;
                return S_OK;
            },
            std::wstring(L"\"") + name + L"\"");
    }
    HRESULT STDMETHODCALLTYPE Unused5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Export(LPCWSTR path) override
    {
        if (!path)
            return E_POINTER;
        std::vector<uint8_t> bytes;
        // Encodes inside the callback and writes the file after it. Since the write replaces the
        // file in one step, a failed export leaves an earlier file at that path as it was.
        HRESULT hr =
            ReadProfile(m_model, m_id, {L"IDeviceProfile::Export"}, [&](auto&, auto&, const ProfileState& p, uint32_t) {
                bytes = EncodeProfile(p);
                return S_OK;
            });
        if (FAILED(hr))
            return hr;
        return ReplaceFileAtomically(path, bytes) ? S_OK : HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
    }

private:
    const Model m_model;
    const GUID m_id;
};

// Button and key assignments share their record handling; only the list differs.
class CAssignmentList {
protected:
    using List = std::vector<DeviceAssignment> ProfileState::*;
    // The list is a pointer to a member of ProfileState, so it is applied afresh to whichever
    // profile the lookup returns and does not tie the object to one record.
    CAssignmentList(Model model, const GUID& id, List list) : m_model(model), m_id(id), m_list(list) {}

    HRESULT Get(std::wstring_view name, DWORD* count, DeviceAssignment** buffer)
    {
        // On entry count is the room in the caller's buffer. A null buffer is accepted only with a
        // count of 0.
        if (!count || !buffer || (*count > 0 && !*buffer))
            return E_POINTER;
        return ReadProfile(m_model, m_id, {L"GetAssignments", name},
                           [&](auto&, auto&, const ProfileState& p, uint32_t) {
                               const auto& records = p.*m_list;
                               // Copies what fits: with room for 5 and 7 records stored, 5 are
                               // copied and count becomes 5. The full number is available from
                               // GetButtonInfo or GetKeyInfo.
                               const DWORD n = std::min<DWORD>(*count, static_cast<DWORD>(records.size()));
                               std::copy_n(records.begin(), n, *buffer);
                               *count = n;
                               return S_OK;
                           });
    }
    HRESULT Set(std::wstring_view name, DWORD count, const DeviceAssignment* records)
    {
        if (count > 0 && !records)
            return E_POINTER;
        // All records are checked before the state is opened, so an invalid one at the end stops
        // the earlier ones too.
        for (DWORD i = 0; i < count; ++i)
            if (!IsValidAssignment(records[i]))
                return E_INVALIDARG;
        // Builds the log text, which lists the ids and not the contents of the records.
        std::wstring ids = L"ids";
        for (DWORD i = 0; i < count; ++i)
            ids += L" " + ArgNumber(records[i].id);
        return ModifyProfile(
            m_model, m_id, {L"SetAssignments", name},
            [&](auto&, auto&, ProfileState& p, uint32_t, auto&) {
                bool changed = false;
                for (DWORD i = 0; i < count; ++i) {
                    // Records are matched by id, not by position, so the caller may send a subset
                    // in any order. Slots that are not mentioned keep their assignment, and the
                    // list does not grow.
                    DeviceAssignment* slot = FindAssignment(p.*m_list, records[i].id);
                    if (!slot)
                        return E_INVALIDARG;  // no such button or key
                    // Once one record differs the comparison is skipped, but the assignment after
                    // it still runs for each record. With a repeated id the last record wins.
                    changed = changed || std::memcmp(slot, &records[i], sizeof *slot) != 0;
                    *slot = records[i];
                }
                return changed ? S_OK : S_FALSE;  // an unchanged record costs no commit
            },
            ids);
    }
    // Passes the number of slots to fill, which lets the button and key variants put it into their
    // own info structures.
    template <class F>
    HRESULT Count(std::wstring_view name, F fill)
    {
        return ReadProfile(m_model, m_id, {name}, [&](auto&, auto&, const ProfileState& p, uint32_t) {
            fill(static_cast<DWORD>((p.*m_list).size()));
            return S_OK;
        });
    }

    const Model m_model;
    const GUID m_id;
    const List m_list;
};

// The base is private because it only lends its code. It is told here to work on the buttons list,
// and CKeyAssignments does the same with keys.
class CButtonAssignments final : public CComObject<IButtonAssignments>, private CAssignmentList {
public:
    CButtonAssignments(Model model, const GUID& id) : CAssignmentList(model, id, &ProfileState::buttons) {}
    HRESULT STDMETHODCALLTYPE GetAssignments(DWORD* count, DeviceAssignment** buffer) override
    {
        return Get(L"IButtonAssignments::GetAssignments", count, buffer);
    }
    HRESULT STDMETHODCALLTYPE SetAssignments(DWORD count, const DeviceAssignment* records) override
    {
        return Set(L"IButtonAssignments::SetAssignments", count, records);
    }
    HRESULT STDMETHODCALLTYPE GetButtonInfo(ButtonInfo* info) override
    {
        if (!info)
            return E_POINTER;
        // The count comes from the profile, while the mask is the fixed kButtonMask.
        return Count(L"GetButtonInfo", [&](DWORD n) { *info = {n, 0, kButtonMask}; });
    }
};

class CKeyAssignments final : public CComObject<IKeyAssignments>, private CAssignmentList {
public:
    CKeyAssignments(Model model, const GUID& id) : CAssignmentList(model, id, &ProfileState::keys) {}
    HRESULT STDMETHODCALLTYPE GetKeyInfo(KeyInfo* info) override
    {
        if (!info)
            return E_POINTER;
        // The key count goes into the second field; GetButtonInfo puts its count into the first.
        return Count(L"GetKeyInfo", [&](DWORD n) { *info = {0, n}; });
    }
    HRESULT STDMETHODCALLTYPE GetAssignments(DWORD* count, DeviceAssignment** buffer) override
    {
        return Get(L"IKeyAssignments::GetAssignments", count, buffer);
    }
    HRESULT STDMETHODCALLTYPE SetAssignments(DWORD count, const DeviceAssignment* records) override
    {
        return Set(L"IKeyAssignments::SetAssignments", count, records);
    }
};

// Reads and writes the profile's linked application and its flags through untyped buffers. The
// property id decides how a buffer is read, and both kinds of write end in Modify.
class CProfileProperties final : public CComObject<IProfileProperties> {
public:
    CProfileProperties(Model model, const GUID& id) : m_model(model), m_id(id) {}

    // On entry size is the room in bytes and on success the bytes written. The two unnamed
    // arguments are ignored.
    HRESULT STDMETHODCALLTYPE GetProperty(DWORD propertyId, DWORD, void* buffer, DWORD, DWORD* size) override
    {
        if (!buffer || !size)
            return E_POINTER;
        return ReadProfile(m_model, m_id, {L"GetProperty", L"IProfileProperties::GetProperty"},
                           [&](auto&, auto&, const ProfileState& p, uint32_t) -> HRESULT {
                               if (propertyId == PROFILE_PROP_APPLICATION) {
                                   // Always a non-zero size, an empty string for no application.
                                   const DWORD bytes = static_cast<DWORD>((p.application.size() + 1) * sizeof(wchar_t));
                                   // The size counts bytes and includes the terminator: "a.exe"
                                   // needs (5 + 1) * 2 = 12. When the buffer is too small, size
                                   // stays as the caller set it.
                                   if (*size < bytes)
                                       return kTooSmall;
                                   std::memcpy(buffer, p.application.c_str(), bytes);
                                   *size = bytes;
                                   return S_OK;
                               }
                               if (propertyId == PROFILE_PROP_FLAGS) {
                                   if (*size < sizeof(WORD))
                                       return kTooSmall;
                                   // The flags are held in a wider field but handed out as 16
                                   // bits. They are copied bytewise, so the buffer needs no
                                   // particular alignment.
                                   const WORD flags = static_cast<WORD>(p.flags);
                                   std::memcpy(buffer, &flags, sizeof flags);
                                   *size = sizeof flags;
                                   return S_OK;
                               }
                               return E_INVALIDARG;
                           });
    }
    HRESULT STDMETHODCALLTYPE SetProperty(DWORD propertyId, const void* buffer, DWORD, DWORD size, DWORD) override
    {
        if (!buffer)
            return E_POINTER;
        if (propertyId == PROFILE_PROP_APPLICATION)
            return SetApplication(static_cast<const wchar_t*>(buffer), size);
        // A flag write that is too short fails this condition and ends in E_INVALIDARG below, as
        // an unknown property does. Longer buffers are accepted and the excess is ignored.
        if (propertyId == PROFILE_PROP_FLAGS && size >= sizeof(ProfileFlagWrite)) {
            ProfileFlagWrite write;
            std::memcpy(&write, buffer, sizeof write);
            return SetFlag(write);
        }
        return E_INVALIDARG;
    }

private:
    HRESULT SetApplication(const wchar_t* text, DWORD size)
    {
        // The size is in bytes and an odd one rounds down, so 7 gives 3 characters. The second
        // limit stops the search from going further than an application property may reach.
        const size_t chars = std::min<size_t>(size / sizeof(wchar_t), kProfileApplicationBytes / sizeof(wchar_t));
        // The text ends at the first null or at the limit, so the caller need not send a
        // terminator.
        const size_t length = std::find(text, text + chars, L'\0') - text;
        if (length > kProfileApplicationMaxChars)
            return E_INVALIDARG;
        // Copied into a string of its own, because the comparison, the stored value and the log
        // text need exactly these characters, without anything after the null.
        const std::wstring application(text, length);
        return Modify(
            [&](ProfileState& p) {
                if (p.application == application)
                    return S_FALSE;
                p.application = application;
                return S_OK;
            },
            L"application \"" + application + L"\"");
    }
    HRESULT SetFlag(const ProfileFlagWrite& write)
    {
        // A write must name exactly one of the three known flags. Combined masks are refused, so
        // each call switches one flag.
        const bool oneBit = write.mask == kFlagAppLink || write.mask == kFlagDpiOsd || write.mask == kFlagProfileOsd;
        if (!oneBit || write.value > 1)
            return E_INVALIDARG;
        return Modify(
            [&](ProfileState& p) {
                // Sets or clears the one bit and keeps the rest: flags 0x5 with mask 0x4 and value
                // 0 become 0x1. The mask is widened before it is inverted, so the upper bits of
                // the result are ones and higher flags survive.
                const uint32_t flags = write.value ? (p.flags | write.mask) : (p.flags & ~uint32_t{write.mask});
                if (flags == p.flags)
                    return S_FALSE;
                p.flags = flags;
                return S_OK;
            },
            L"flag " + ArgNumber(write.mask) + L" = " + ArgNumber(write.value));
    }
    // Cuts the callback down to the profile alone and gives both property writes the same method
    // names in the call.
    template <class F>
    HRESULT Modify(F change, const std::wstring& args)
    {
        return ModifyProfile(
            m_model, m_id, {L"SetProperty", L"IProfileProperties::SetProperty"},
            [&](auto&, auto&, ProfileState& p, uint32_t, auto&) { return change(p); }, args);
    }

    const Model m_model;
    const GUID m_id;
};

// The DPI values and stages of one profile, and also the container for DPI event sinks. Sinks are
// registered by model through the base class, not by profile, while the settings belong to the
// profile in m_id.
class CDpiSettings final : public CEventSourceObject<EventSource::Dpi, IDpiSettings> {
public:
    CDpiSettings(Model model, const GUID& id) : CEventSourceObject(model), m_id(id) {}

    HRESULT STDMETHODCALLTYPE GetCurrentDpi(DpiPair* dpi) override
    {
        if (!dpi)
            return E_POINTER;
        return Read(L"GetCurrentDpi", [&](const DpiState& d) { *dpi = d.current; });
    }
    HRESULT STDMETHODCALLTYPE SetCurrentDpi(DWORD x, DWORD y) override
    {
        return Change(
            L"SetCurrentDpi",
            [&](const SimState& s, MouseState& m, ProfileState& p, uint32_t index,
                std::vector<SimEvent>& events) -> HRESULT {
                // Each axis is tested on its own against this profile's range; the two values may
                // differ.
                if (!InRange(p.dpi, x) || !InRange(p.dpi, y))
                    return E_INVALIDARG;
                if (p.dpi.current.x == x && p.dpi.current.y == y)
                    return S_FALSE;  // unchanged: no commit, no event
                // Whether an event follows is decided in there, since a profile that is not active
                // can be edited too. The current stage is not touched by setting a DPI value
                // directly.
                SetCurrentDpiOf(s, m, MouseOf(m_model), p, index, {x, y}, events);
                return S_OK;
            },
            ArgNumber(x) + L"x" + ArgNumber(y));
    }
    HRESULT STDMETHODCALLTYPE GetStageCount(StageCountInfo* info) override
    {
        if (!info)
            return E_POINTER;
        // Reports the capacity, not the number of stages in use, which GetStages returns.
        return Read(L"GetStageCount", [&](const DpiState& d) { *info = {0, d.capacity}; });
    }
    HRESULT STDMETHODCALLTYPE GetCurrentStage(DWORD* stage) override
    {
        if (!stage)
            return E_POINTER;
        return Read(L"GetCurrentStage", [&](const DpiState& d) { *stage = d.currentStage; });
    }
    HRESULT STDMETHODCALLTYPE SetCurrentStage(DWORD stage) override
    {
        return Change(
            L"SetCurrentStage",
            [&](const SimState& s, MouseState& m, ProfileState& p, uint32_t index,
                std::vector<SimEvent>& events) -> HRESULT {
                // Stages are counted from 1, so stage 2 of three is stages[1] and 0 is refused.
                if (stage < 1 || stage > p.dpi.stages.size())
                    return E_INVALIDARG;
                p.dpi.currentStage = stage;
                // Selecting a stage also makes its DPI the current one. If two stages share the
                // same DPI, the stage number changes without an event.
                SetCurrentDpiOf(s, m, MouseOf(m_model), p, index, p.dpi.stages[stage - 1], events);
                return S_OK;
            },
            ArgNumber(stage));
    }
    HRESULT STDMETHODCALLTYPE GetStages(DWORD* count, DpiPair** stages) override
    {
        if (!count || !stages)
            return E_POINTER;
        *count = 0;
        *stages = nullptr;
        // Copied out so that the allocation happens after the state callback. Both outputs were
        // cleared above, so a failure leaves the caller with nothing to free.
        std::vector<DpiPair> copy;
        HRESULT hr = Read(L"GetStages", [&](const DpiState& d) { copy = d.stages; });
        if (FAILED(hr))
            return hr;
        *stages = static_cast<DpiPair*>(CoTaskMemAlloc(copy.size() * sizeof(DpiPair)));
        if (!*stages)
            return E_OUTOFMEMORY;
        // The caller takes over the array and frees it with CoTaskMemFree. The count is set last,
        // once the array is filled.
        std::copy(copy.begin(), copy.end(), *stages);
        *count = static_cast<DWORD>(copy.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetStages(DWORD count, const DpiPair* stages) override
    {
        if (count > 0 && !stages)
            return E_POINTER;
        // Joins the pairs with spaces for the log. It is built before validation, so a refused
        // list can be logged as well.
        std::wstring args;
        for (DWORD i = 0; i < count; ++i)
            args += (i ? L" " : L"") + ArgNumber(stages[i].x) + L"x" + ArgNumber(stages[i].y);
        return Change(
            L"SetStages",
            [&](const SimState&, MouseState&, ProfileState& p, uint32_t, std::vector<SimEvent>&) -> HRESULT {
                // The new list is assembled in a copy, so a refusal leaves the profile's own DPI
                // state as it was.
                DpiState next = p.dpi;
                next.stages.assign(stages, stages + count);
                // Keeps the selected stage inside the new list: stage 5 with three stages becomes
                // 3, and stage 0 becomes 1. The DPI in use is left alone, even if the selected
                // stage now has another value.
                next.currentStage = std::min<uint32_t>(std::max<uint32_t>(next.currentStage, 1), count);
                // Runs after the clamp because it judges the whole state, including the selected
                // stage.
                if (!IsValidStages(next))
                    return E_INVALIDARG;
                // The sizes must be compared before std::equal, which takes its length from the
                // first list and would run past a shorter second one.
                const bool same =
                    next.currentStage == p.dpi.currentStage && next.stages.size() == p.dpi.stages.size() &&
                    std::equal(next.stages.begin(), next.stages.end(), p.dpi.stages.begin(),
                               [](const DpiPair& a, const DpiPair& b) { return a.x == b.x && a.y == b.y; });
                if (same)
                    return S_FALSE;  // an unchanged stage list costs no commit
                p.dpi = next;
                return S_OK;
            },
            args);
    }
    HRESULT STDMETHODCALLTYPE GetDpiRange(DWORD* min, DWORD* max, DWORD* step) override
    {
        if (!min || !max || !step)
            return E_POINTER;
        return Read(L"GetDpiRange", [&](const DpiState& d) {
            *min = d.min;
            *max = d.max;
            *step = d.step;
        });
    }

private:
    static bool InRange(const DpiState& d, DWORD v) { return v >= d.min && v <= d.max; }

    // Wraps ReadProfile for the getters, which need nothing but the DPI part. The qualified name
    // is a local so that the string views in the list stay valid through the call.
    template <class F>
    HRESULT Read(const wchar_t* method, F read)
    {
        const std::wstring qualified = std::wstring(L"IDpiSettings::") + method;
        return ReadProfile(m_model, m_id, {method, qualified}, [&](auto&, auto&, const ProfileState& p, uint32_t) {
            read(p.dpi);
            return S_OK;
        });
    }
    // Passes the callback on unchanged, unlike Read, because the setters need the full state, the
    // profile index and the event list to raise DPI events.
    template <class F>
    HRESULT Change(const wchar_t* method, F change, const std::wstring& args)
    {
        const std::wstring qualified = std::wstring(L"IDpiSettings::") + method;
        return ModifyProfile(m_model, m_id, {method, qualified}, change, args);
    }

    const GUID m_id;
};

}  // namespace

// The one way to switch profiles that also reports it. The caller must have checked index against
// the list; an index that is already active adds no event.
void SetActiveIndex(const SimState& s, MouseState& m, uint32_t mouse, uint32_t index, std::vector<SimEvent>& events)
{
    if (index == m.activeProfile)
        return;
    m.activeProfile = index;
    events.push_back(MakeEvent(EventKind::ActiveProfileChanged, s, mouse, index));
}

void SetCurrentDpiOf(const SimState& s, MouseState& m, uint32_t mouse, ProfileState& p, uint32_t index, DpiPair dpi,
                     std::vector<SimEvent>& events)
{
    // Compared before the overwrite on the next line, which would otherwise hide the difference.
    const bool changed = p.dpi.current.x != dpi.x || p.dpi.current.y != dpi.y;
    p.dpi.current = dpi;
    // The event describes the DPI in effect, so editing an inactive profile stores the value
    // silently. The range is not tested here; SetCurrentDpi does that, and SetCurrentStage takes a
    // value from the stage list.
    if (changed && index == m.activeProfile)
        events.push_back(MakeEvent(EventKind::DpiChanged, s, mouse, dpi.x, dpi.y));
}

HRESULT NewProfileManager(Model model, IProfileManager** out)
{
    *out = new CProfileManager(model);
    return S_OK;
}

// No lookup is made here. Hand and Add pass an id they have just seen in the state, and the
// object's own calls notice if it has gone since.
HRESULT NewProfile(Model model, const GUID& id, IDeviceProfile** out)
{
    *out = new CDeviceProfile(model, id);
    return S_OK;
}

// Gives out the feature object for an interface id. An unknown interface is refused before the
// state is read; then one read proves that the profile exists, and only after that is the object
// made.
HRESULT NewProfileFeature(Model model, const GUID& profile, REFIID riid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    const wchar_t* name = nullptr;
    // This chain and the creating one below must list the same interfaces: the last branch there
    // takes whatever is left to be IDpiSettings.
    if (IsEqualIID(riid, __uuidof(IButtonAssignments)))
        name = L"IButtonAssignments";
    else if (IsEqualIID(riid, __uuidof(IKeyAssignments)))
        name = L"IKeyAssignments";
    else if (IsEqualIID(riid, __uuidof(ILedCollection)))
        name = L"ILedCollection";
    else if (IsEqualIID(riid, __uuidof(IProfileProperties)))
        name = L"IProfileProperties";
    else if (IsEqualIID(riid, __uuidof(IDpiSettings)))
        name = L"IDpiSettings";
    else
        return E_NOINTERFACE;
    // The callback has nothing to do, as finding the profile is the whole test. The interface name
    // goes in both as a call name and as the logged argument.
    HRESULT hr = ReadProfile(
        model, profile, {L"GetFeature", L"IDeviceProfile::GetFeature", name},
        [](auto&, auto&, auto&, uint32_t) { return S_OK; }, name);
    if (FAILED(hr))
        return hr;
    // The casts matter because the result is stored as void*: an object with several bases has a
    // different address for each, and the caller will use this one as the interface it asked for.
    if (IsEqualIID(riid, __uuidof(IButtonAssignments)))
        *out = static_cast<IButtonAssignments*>(new CButtonAssignments(model, profile));
    else if (IsEqualIID(riid, __uuidof(IKeyAssignments)))
        *out = static_cast<IKeyAssignments*>(new CKeyAssignments(model, profile));
    else if (IsEqualIID(riid, __uuidof(ILedCollection)))
        return NewLedCollection(model, profile, reinterpret_cast<ILedCollection**>(out));
    else if (IsEqualIID(riid, __uuidof(IProfileProperties)))
        *out = static_cast<IProfileProperties*>(new CProfileProperties(model, profile));
    else
        *out = static_cast<IDpiSettings*>(new CDpiSettings(model, profile));
    return S_OK;
}

// Fails with the result of GetId, so a profile that has been deleted is noticed here and not first
// when its id is used.
HRESULT IdOfProfile(IDeviceProfile* profile, GUID& id)
{
    if (!profile)
        return E_POINTER;
    return profile->GetId(&id);
}

}  // namespace devsim
