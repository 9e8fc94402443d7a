/*
 * Checks the owning holders for COM pointers and task memory against what the system reports: a
 * stream's reference count and the allocator's own answer about a block. Ownership is copied,
 * moved, detached and taken back, and the counts show whether a reference was lost or added on the
 * way.
 */
#include "platform/ComInitGuard.h"
#include "platform/ComPtr.h"
#include "platform/TaskMem.h"

#include <gtest/gtest.h>

namespace {

// The reference count an object reports after one extra AddRef/Release pair.
ULONG RefCount(IUnknown* p)
{
    p->AddRef();
    return p->Release();
}

ComPtr<IStream> NewStream()
{
    ComPtr<IStream> stream;
    EXPECT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, stream.GetAddressOf()));
    return stream;
}

TEST(ComPtr, CopiesAddAReferenceAndScopesReleaseIt)
{
    // Declared before the pointers, so it is destroyed after them and the stream is released while
    // COM is still initialised.
    CComInitGuard com;
    ASSERT_TRUE(com.Succeeded());
    ComPtr<IStream> stream = NewStream();
    ASSERT_TRUE(stream);
    EXPECT_EQ(1u, RefCount(stream.Get()));
    {
        ComPtr<IStream> copy = stream;
        EXPECT_EQ(2u, RefCount(stream.Get()));
        ComPtr<IUnknown> unknown;
        EXPECT_EQ(S_OK, copy.As(unknown));
        // The stream, its copy and the queried interface hold one reference each; leaving the
        // block drops two.
        EXPECT_EQ(3u, RefCount(stream.Get()));
    }
    EXPECT_EQ(1u, RefCount(stream.Get()));
}

TEST(ComPtr, MoveDetachAndResetKeepTheCountBalanced)
{
    CComInitGuard com;
    ComPtr<IStream> stream = NewStream();
    ComPtr<IStream> moved = std::move(stream);
    EXPECT_FALSE(stream);
    EXPECT_EQ(1u, RefCount(moved.Get()));

    // Detach gives up the reference without releasing it and Attach takes it without adding one,
    // so the count stays 1.
    IStream* raw = moved.Detach();
    EXPECT_FALSE(moved);
    moved.Attach(raw);
    EXPECT_EQ(1u, RefCount(moved.Get()));
    moved.Reset();
    EXPECT_FALSE(moved);
    EXPECT_EQ(E_POINTER, moved.As(stream));
}

TEST(CTaskMem, OwnsABlockOfTheTaskAllocator)
{
    ComPtr<IMalloc> allocator;
    ASSERT_EQ(S_OK, CoGetMalloc(1, allocator.GetAddressOf()));

    CTaskMem<wchar_t> text;
    ASSERT_TRUE(text.Allocate(16));
    EXPECT_EQ(1, allocator->DidAlloc(text.Get()));

    CTaskMem<wchar_t> moved = std::move(text);
    EXPECT_FALSE(text);
    EXPECT_TRUE(moved);

    wchar_t* raw = moved.Detach();
    EXPECT_EQ(1, allocator->DidAlloc(raw));
    // After Detach the caller owns the block and has to free it.
    CoTaskMemFree(raw);
}

}  // namespace
