/*
 * Checks the reference counting and interface lookup of IUnknownImpl through a small sink class.
 * The sink is created on the heap and deletes itself on the last release, reporting that through a
 * flag owned by the test.
 */
#include "platform/ComPtr.h"
#include "platform/UnknownImpl.h"

#include <gtest/gtest.h>

// An event-sink-like interface of the tests' own.
MIDL_INTERFACE("5A0C3E1B-7D2F-4B8E-9C41-2E6F0D9A7B13")
ITestSink : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE OnValue(LONG value) = 0;
};
// Repeats the id given to MIDL_INTERFACE above; the two must stay the same.
__CRT_UUID_DECL(ITestSink, 0x5a0c3e1b, 0x7d2f, 0x4b8e, 0x9c, 0x41, 0x2e, 0x6f, 0x0d, 0x9a, 0x7b, 0x13)

namespace {

class CTestSink : public IUnknownImpl<ITestSink> {
public:
    explicit CTestSink(bool& deleted) : m_deleted(deleted) {}
    HRESULT STDMETHODCALLTYPE OnValue(LONG value) override
    {
        last = value;
        return S_OK;
    }
    LONG last = 0;

private:
    // Private, so outside code can neither delete a sink nor put one on the stack; Release has to
    // end it.
    ~CTestSink() override { m_deleted = true; }
    bool& m_deleted;
};

TEST(IUnknownImpl, AnswersItsInterfacesAndDeletesOnTheLastRelease)
{
    bool deleted = false;
    auto* sink = new CTestSink(deleted);
    {
        ComPtr<ITestSink> held(sink);  // takes the first reference
        ComPtr<IUnknown> unknown;
        EXPECT_EQ(S_OK, held.As(unknown));
        ComPtr<IStream> stream;
        EXPECT_EQ(E_NOINTERFACE, held.As(stream));
        EXPECT_FALSE(stream);
        EXPECT_EQ(S_OK, held->OnValue(12));
        EXPECT_EQ(12, sink->last);
        // A null output pointer must be answered with an error and not written through.
        EXPECT_EQ(E_POINTER, held->QueryInterface(IID_IUnknown, nullptr));
    }
    EXPECT_TRUE(deleted);
}

}  // namespace
