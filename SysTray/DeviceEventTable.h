// CDeviceEventTable: the event connections of every supported device, by product id, walked in ascending order.
//
// Connect makes, for an attached product, each of its entry's sensitivity, profile, launch and macro-recording
// connections that the entry does not hold yet; for a product that is not attached it waits 100 ms (the device may still be settling)
// and keeps what the entry holds. Disconnect deletes an entry's connections. Used only on the thread whose
// handlers the connections call (the user-interface thread); every subscribe runs under the table's lock.
#pragma once
#include "SysTray/EventConnections.h"
#include "platform/CriticalSection.h"

#include <map>
#include <memory>

struct DeviceEventHandlers {
    IDpiEventHandler* dpi;
    IProfileEventHandler* profile;
    ILaunchAppEventHandler* launch;
    IMacroEventHandler* macro;
};

struct DeviceEventConnections {
    int productId = 0;  // the product, while its last connect found it attached; else 0
    std::unique_ptr<CDpiEventConnection> dpi;
    std::unique_ptr<CProfileEventConnection> profile;
    std::unique_ptr<CLaunchAppEventConnection> launch;
    std::unique_ptr<CMacroEventConnection> macro;
};

class CDeviceEventTable {
public:
    explicit CDeviceEventTable(DeviceEventHandlers handlers) : m_handlers(handlers) {}
    CDeviceEventTable(const CDeviceEventTable&) = delete;
    CDeviceEventTable& operator=(const CDeviceEventTable&) = delete;

    void AddProduct(int productId) { m_entries[productId]; }
    // Connect or disconnect every entry.
    void Subscribe(bool connect);
    void Connect(int productId);
    void Disconnect(int productId);

    const DeviceEventConnections* Find(int productId) const;
    // Connections held over all entries.
    int ConnectionCount() const;

private:
    DeviceEventHandlers m_handlers;
    std::map<int, DeviceEventConnections> m_entries;
    CCriticalSection m_lock;
};
