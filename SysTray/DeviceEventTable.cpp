/*
 * Keeps up to four event connections per product and makes or drops them for one product or the
 * whole table. Each connect asks a fresh CDeviceManager what is attached now, and the connections
 * it creates are owned by the entry.
 */
#include "SysTray/DeviceEventTable.h"

#include "SysTray/DeviceManager.h"
#include "platform/SingleLock.h"

void CDeviceEventTable::Subscribe(bool connect)
{
    CSingleLock lock(&m_lock, true);
    for (auto& [productId, entry] : m_entries) {
        // The key already exists, so the lookup in Connect or Disconnect adds nothing to the map
        // being walked.
        if (connect)
            Connect(productId);
        else
            Disconnect(productId);
    }
}

void CDeviceEventTable::Connect(int productId)
{
    DeviceEventConnections& entry = m_entries[productId];
    CDeviceManager client;
    client.CollectAttachedDevices();
    if (!client.IsAttached(productId)) {
        Sleep(100);
        entry.productId = 0;
        return;
    }
    // A connection that could not be made stays null, so a later Connect tries that one again and
    // leaves the others as they are.
    if (!entry.dpi)
        entry.dpi = client.CreateDpiConnection(productId, m_handlers.dpi);
    if (!entry.profile)
        entry.profile = client.CreateProfileConnection(productId, m_handlers.profile);
    if (!entry.launch)
        entry.launch = client.CreateLaunchAppConnection(productId, m_handlers.launch);
    if (!entry.macro)
        entry.macro = client.CreateMacroConnection(productId, m_handlers.macro);
    entry.productId = productId;
}

void CDeviceEventTable::Disconnect(int productId)
{
    DeviceEventConnections& entry = m_entries[productId];
    entry.dpi.reset();
    entry.profile.reset();
    entry.launch.reset();
    entry.macro.reset();
    entry.productId = 0;
}

const DeviceEventConnections* CDeviceEventTable::Find(int productId) const
{
    auto it = m_entries.find(productId);
    // Map nodes do not move, so the pointer survives later AddProduct calls.
    return it == m_entries.end() ? nullptr : &it->second;
}

int CDeviceEventTable::ConnectionCount() const
{
    int count = 0;
    for (const auto& [id, entry] : m_entries)
        count += !!entry.dpi + !!entry.profile + !!entry.launch + !!entry.macro;
    return count;
}
