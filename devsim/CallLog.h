#pragma once
// CCallLog: the calls the programs made on the stand-in, in order, so tests can assert what reached the device and
// what did not (an unchanged value never written, a profile never activated). One log per state file, shared by
// every process of the prefix in a ring of recent calls; it lives while any process has the service loaded and is
// emptied by Clear and by a reset of the state.
#include "model/service/DeviceTable.h"
#include <windows.h>

#include "platform/Handle.h"
#include <initializer_list>
#include <string>
#include <string_view>

namespace devsim {

// The "model" of calls on the service object itself, which belong to no model.
inline constexpr DeviceTable::Model kServiceCall = static_cast<DeviceTable::Model>(DeviceTable::kModelCount);

class CCallLog {
public:
    static CCallLog& Instance();

    CCallLog(const CCallLog&) = delete;
    CCallLog& operator=(const CCallLog&) = delete;

    // Records one finished call: the method's failure names (the qualified one is recorded), its arguments in
    // short and its result.
    void Record(DeviceTable::Model model, std::initializer_list<std::wstring_view> names, std::wstring_view args,
                HRESULT result);
    void Record(DeviceTable::Model model, std::wstring_view method, std::wstring_view args, HRESULT result);

    // One line per call still kept, oldest first: "<model> <Interface::Method>(<args>) = <result>".
    std::wstring Text() const;
    void Clear();

private:
    CCallLog();
    ~CCallLog();

    struct Entry;
    struct Block;

    CHandle m_mapping;
    Block* m_block = nullptr;
};

// A number argument in short (decimal).
std::wstring ArgNumber(uint32_t value);

}  // namespace devsim
