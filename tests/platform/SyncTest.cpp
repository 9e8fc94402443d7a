/*
 * Checks the synchronization wrappers, both directly and through CSingleLock. Windows mutexes and
 * critical sections let their owning thread enter again, so exclusion can only be seen from a
 * second thread; OtherThreadCanLock and the critical section test start one for that. Waits have
 * short or zero timeouts, so a lock that stays taken shows up as a false result and not as a hang.
 */
#include "platform/CriticalSection.h"
#include "platform/Event.h"
#include "platform/Mutex.h"
#include "platform/SingleLock.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Whether another thread can take the lock within the time given.
bool OtherThreadCanLock(CSyncObject& object, DWORD timeoutMs)
{
    bool locked = false;
    // The join ends the thread before locked is read, so the captured local needs no protection of
    // its own. The lock is dropped when the lambda returns.
    std::thread([&] {
        CSingleLock lock(&object);
        locked = lock.Lock(timeoutMs);
    }).join();
    return locked;
}

TEST(CSingleLock, HoldsForItsScopeAndTimesOutElsewhere)
{
    CMutex mutex;
    {
        CSingleLock lock(&mutex, true);
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_FALSE(OtherThreadCanLock(mutex, 50));
        EXPECT_TRUE(lock.Unlock());
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_TRUE(OtherThreadCanLock(mutex, 50));
        // Locked again so that leaving the block has something to release, which the check after
        // it confirms.
        EXPECT_TRUE(lock.Lock(0));
    }
    EXPECT_TRUE(OtherThreadCanLock(mutex, 50));
}

TEST(CSingleLock, WorksOverACriticalSection)
{
    CCriticalSection section;
    CSingleLock lock(&section, true);
    EXPECT_TRUE(lock.IsLocked());
    bool entered = true;
    std::thread([&] { entered = TryEnterCriticalSection(section); }).join();
    EXPECT_FALSE(entered);
}

TEST(CMutex, NamedMutexTellsTheSecondOpenerItExisted)
{
    const wchar_t* name = L"VeskPlatformTestMutex";
    CMutex first(true, name);
    ASSERT_TRUE(first.m_hObject);
    EXPECT_FALSE(first.AlreadyExisted());
    CMutex second(false, name);
    EXPECT_TRUE(second.AlreadyExisted());
    // The constructor has to leave the last error as CreateMutex set it, for callers that test
    // GetLastError themselves.
    EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
    EXPECT_FALSE(OtherThreadCanLock(second, 20));  // the first is owned from the start
}

TEST(CEvent, AutoResetReleasesOneWaitManualResetStaysSignalled)
{
    CEvent autoReset;
    EXPECT_FALSE(autoReset.Lock(0));
    autoReset.SetEvent();
    EXPECT_TRUE(autoReset.Lock(0));
    // The successful wait above consumed the signal.
    EXPECT_FALSE(autoReset.Lock(0));

    CEvent manual(false, true);
    manual.SetEvent();
    EXPECT_TRUE(manual.Lock(0));
    EXPECT_TRUE(manual.Lock(0));
    manual.ResetEvent();
    EXPECT_FALSE(manual.Lock(0));

    CEvent signalled(true);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(signalled, 0));
}

}  // namespace
