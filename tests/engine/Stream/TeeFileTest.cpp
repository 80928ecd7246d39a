/*
 * Checks how a tee spreads one write over a primary file and its secondaries, and when it reports
 * the write as done. Recording files stand in for the children; their options make them refuse,
 * shorten or hold a write, and their shared records can be read after the files are gone.
 * SubmitWrite sends a request whose callback counts into a Completion, so a test can see both a
 * missing and a repeated completion. A short last case checks the null file's write counts.
 */
#include "Stream/TeeFile.h"
#include "Stream/NullFile.h"

#include "RecordingFile.h"

#include <gtest/gtest.h>

namespace
{

using Corvath::IoRequest;
using Corvath::TeeFile;
using Record = RecordingFile::Record;

struct Completion
{
    int calls = 0;
    uint32_t bytes = 0;
};

// The user pointer is the Completion set in SubmitWrite, which must outlive the request.
void CountCompletion(uint8_t*, uint32_t bytes, uint32_t, uint32_t, bool, void* completion, void*)
{
    auto* const record = static_cast<Completion*>(completion);
    ++record->calls;
    record->bytes = bytes;
}

// A write of the text to the tee whose completion the test reads.
bool SubmitWrite(TeeFile* tee, std::string& text, Completion& completion)
{
    IoRequest* const request = IoRequest::Create(tee);
    request->m_IsRead = false;
    request->m_Buffer = reinterpret_cast<uint8_t*>(text.data());
    request->m_Count = static_cast<uint32_t>(text.size());
    request->m_Callback = CountCompletion;
    request->m_User1 = &completion;
    // With this mark the request is freed once its callback has run, so nothing here may touch it
    // after an accepted Submit. A refused request gets no callback and is deleted by hand below.
    request->m_Mark = Corvath::IO_MARK_FREE_AFTER_CALLBACK;
    if (!tee->Submit(request))
    {
        delete request;
        return false;
    }
    return true;
}

TEST(TeeFile, CompletesAfterThePrimaryAndEverySecondaryWithThePrimarysCount)
{
    const auto primaryRecord = std::make_shared<Record>();
    // The options are refuse, hold and largest write: this primary accepts the write, holds its
    // completion and takes 3 bytes of the 5 in "hello".
    RecordingFile* const primary = RecordingFile::Create(primaryRecord, {false, true, 3});
    RecordingFile* const first = RecordingFile::Create(std::make_shared<Record>(), {false, true});
    RecordingFile* const second = RecordingFile::Create(std::make_shared<Record>(), {false, true});
    const auto tee = Hold(new TeeFile(primary));
    tee->AddSecondary(first);
    tee->AddSecondary(second);

    std::string text = "hello";
    Completion completion;
    ASSERT_TRUE(SubmitWrite(tee.Get(), text, completion));
    // Neither the order of adding nor the primary's own completion may decide the moment; the last
    // child to finish does, here the first secondary.
    for (RecordingFile* const file : {second, primary})
    {
        file->CompleteHeld();
        EXPECT_EQ(completion.calls, 0) << "a child is still out";
    }
    first->CompleteHeld();
    EXPECT_EQ(completion.calls, 1);
    EXPECT_EQ(completion.bytes, 3u) << "the secondaries' full counts are not added";
    EXPECT_EQ(primaryRecord->bytes, "hel");
}

TEST(TeeFile, ASecondaryThatRefusesEveryWriteDoesNotHoldTheOthersUp)
{
    const auto primaryRecord = std::make_shared<Record>();
    const auto viewerRecord = std::make_shared<Record>();
    const auto tee = Hold(new TeeFile(RecordingFile::Create(primaryRecord)));
    tee->AddSecondary(RecordingFile::Create(std::make_shared<Record>(), {true}));
    tee->AddSecondary(RecordingFile::Create(viewerRecord));

    for (const char* const piece : {"one", "two"})
    {
        std::string text = piece;
        // May live on the stack of one pass, since these children complete inside Submit and the
        // callback has run before the pass ends.
        Completion completion;
        ASSERT_TRUE(SubmitWrite(tee.Get(), text, completion));
        EXPECT_EQ(completion.calls, 1);
        EXPECT_EQ(completion.bytes, 3u);
    }
    EXPECT_EQ(primaryRecord->bytes, "onetwo");
    EXPECT_EQ(viewerRecord->bytes, "onetwo");
}

TEST(TeeFile, WithoutSecondariesOrForAReadTheRequestGoesToThePrimaryItself)
{
    const auto primaryRecord = std::make_shared<Record>();
    const auto tee = Hold(new TeeFile(RecordingFile::Create(primaryRecord)));
    std::string text = "abc";
    EXPECT_EQ(IoRequest::WriteSync(tee.Get(), text.data(), 3, 0), 3u);
    EXPECT_EQ(primaryRecord->bytes, "abc");

    // With a secondary present a write would be split, so the read below shows that reads still
    // bypass the secondaries.
    tee->AddSecondary(RecordingFile::Create(std::make_shared<Record>()));
    char read[3];
    EXPECT_EQ(IoRequest::ReadSync(tee.Get(), read, 3, 0), 0u) << "the primary refuses reads";
    EXPECT_EQ(tee->GetSize(), 3u) << "the size is the primary's";
}

TEST(TeeFile, ReleasesItsSecondariesAndThePrimaryWhenReleased)
{
    const auto primaryRecord = std::make_shared<Record>();
    const auto secondaryRecord = std::make_shared<Record>();
    TeeFile* const tee = new TeeFile(RecordingFile::Create(primaryRecord));
    // Takes the only counted reference, so the Release below is the one that destroys the tee.
    tee->AddRef();
    tee->AddSecondary(RecordingFile::Create(secondaryRecord));
    tee->Release();
    EXPECT_TRUE(primaryRecord->destroyed);
    EXPECT_TRUE(secondaryRecord->destroyed);
}

TEST(NullFile, ReportsEveryWriteAsFullyWritten)
{
    const auto file = Hold(new Corvath::NullFile());
    std::string text(5000, 'x');
    for (const uint32_t count : {0u, 1u, 5000u})
    {
        EXPECT_EQ(IoRequest::WriteSync(file.Get(), text.data(), count, 0), count);
    }
}

} // namespace
