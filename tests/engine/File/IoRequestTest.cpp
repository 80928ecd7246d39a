/*
 * Follows single requests from creation to completion: byte counts, parents with children, who
 * frees a request, and failed transfers. The file in memory completes each request inside Submit,
 * so callbacks have run when it returns and their record can be checked without waiting.
 */
#include "File/IoRequest.h"

#include "MemoryIoFile.h"
#include "Toolbox/CountedPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using Corvath::IoRequest;

struct Completion
{
    uint32_t bytes;
    bool failed;
    bool inFlight;
};

// The test's record of callbacks; user 1 is the record, user 2 the request itself.
void RecordCompletion(uint8_t*, uint32_t bytes, uint32_t, uint32_t, bool failed, void* user1, void* user2)
{
    auto* const completions = static_cast<std::vector<Completion>*>(user1);
    completions->push_back({bytes, failed, static_cast<IoRequest*>(user2)->IsInFlight()});
}

class Requests : public testing::Test
{
protected:
    // Uses the file offset for the buffer as well, so requests for different parts do not overlap.
    // Offset and count together must stay within the 60 bytes.
    IoRequest* ReadRequest(uint64_t offset, uint32_t count)
    {
        IoRequest* const request = IoRequest::Create(m_File.Get());
        request->m_Buffer = m_Buffer.data() + offset;
        request->m_Count = count;
        request->m_Offset = offset;
        return request;
    }

    IoRequest* WithCallback(IoRequest* request, Corvath::IoRequestMark mark)
    {
        request->m_Callback = RecordCompletion;
        request->m_User1 = &m_Completions;
        // The callback asks the request whether it is in flight, so the request must not be freed
        // before the callback returns.
        request->m_User2 = request;
        request->m_Mark = mark;
        return request;
    }

    // Stands before the file, which is created from it.
    std::shared_ptr<std::string> m_Bytes = std::make_shared<std::string>(60, 'x');
    const Corvath::CountedPtr<MemoryIoFile> m_File =
        Corvath::CountedPtr<MemoryIoFile>::Share(MemoryIoFile::Create(m_Bytes));
    std::vector<uint8_t> m_Buffer = std::vector<uint8_t>(60);
    std::vector<Completion> m_Completions;
};

TEST_F(Requests, ParentCompletesOnceAfterItsLastChildWithTheCountedBytes)
{
    IoRequest* const parent =
        WithCallback(IoRequest::Create(m_File.Get()), Corvath::IO_MARK_FREE_AFTER_CALLBACK);
    IoRequest* const first = ReadRequest(0, 10);
    IoRequest* const uncounted = ReadRequest(10, 20);
    uncounted->m_Mark = Corvath::IO_MARK_NOT_COUNTED;
    IoRequest* const last = ReadRequest(30, 30);
    // All children are added before the first is submitted. As each completes at once, the parent
    // could otherwise finish after the first child.
    for (IoRequest* child : {first, uncounted, last})
    {
        parent->AddChild(child);
    }

    ASSERT_TRUE(m_File->Submit(first));
    ASSERT_TRUE(m_File->Submit(uncounted));
    // Two of three children are done, and the parent, which is never submitted itself, must still
    // wait.
    EXPECT_TRUE(m_Completions.empty());
    ASSERT_TRUE(m_File->Submit(last));

    ASSERT_EQ(m_Completions.size(), 1u);
    // 10 + 30 bytes; the 20 of the child marked as not counted are left out, though the parent
    // waited for it.
    EXPECT_EQ(m_Completions[0].bytes, 40u);
    EXPECT_FALSE(m_Completions[0].failed);
    EXPECT_FALSE(m_Completions[0].inFlight);
}

// Under ASan a request that is not freed leaks, and one freed twice fails.
TEST_F(Requests, CallbackOwnsTheRequestUnlessMarkedToBeFreed)
{
    IoRequest* const freedAfterCallback =
        WithCallback(ReadRequest(0, 8), Corvath::IO_MARK_FREE_AFTER_CALLBACK);
    IoRequest* const keptByCallback = WithCallback(ReadRequest(8, 8), Corvath::IO_MARK_NORMAL);
    ASSERT_TRUE(m_File->Submit(freedAfterCallback));
    ASSERT_TRUE(m_File->Submit(keptByCallback));
    EXPECT_FALSE(keptByCallback->IsInFlight());
    // With the normal mark the request outlives its callback, so it can be asked above and must be
    // deleted here. The other one is already gone and must not be touched.
    delete keptByCallback;
    EXPECT_EQ(m_Completions.size(), 2u);
}

TEST_F(Requests, ReadSyncReturnsWhatTheFileHad)
{
    // From 50 on the file has 10 of the 16 bytes, and at its end none. Writing 3 bytes at 60 then
    // extends it to 63, so the text from 58 on is two old bytes and "abc".
    EXPECT_EQ(IoRequest::ReadSync(m_File.Get(), m_Buffer.data(), 16, 50), 10u);
    EXPECT_EQ(IoRequest::ReadSync(m_File.Get(), m_Buffer.data(), 16, 60), 0u);
    EXPECT_EQ(IoRequest::WriteSync(m_File.Get(), "abc", 3, 60), 3u);
    EXPECT_EQ(m_Bytes->substr(58), "xxabc");
}

// The file copies all four bytes but rejects the transfer at completion, so the byte count alone
// does not prove success. The callback must get the failed flag, and a synchronous read must
// return 0.
TEST(RejectedRequests, AreReportedAsFailed)
{
    const auto file = Corvath::CountedPtr<MemoryIoFile>::Share(
        MemoryIoFile::Create(std::make_shared<std::string>("data"), {.rejectCompletions = true}));
    std::vector<Completion> completions;
    uint8_t buffer[4];
    IoRequest* const request = IoRequest::Create(file.Get());
    request->m_Buffer = buffer;
    request->m_Count = 4;
    request->m_Callback = RecordCompletion;
    request->m_User1 = &completions;
    request->m_User2 = request;
    request->m_Mark = Corvath::IO_MARK_FREE_AFTER_CALLBACK;
    ASSERT_TRUE(file->Submit(request));
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_TRUE(completions[0].failed);
    EXPECT_EQ(IoRequest::ReadSync(file.Get(), buffer, 4, 0), 0u)
        << "a waiter gets nothing from a rejected transfer";
}

} // namespace
