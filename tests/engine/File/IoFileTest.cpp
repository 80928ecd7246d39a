/*
 * Wraps a file in memory in another file and checks that questions, transfers and lifetime pass
 * through to the inner one. The shared string's use count shows when the inner file is gone.
 */
#include "File/IoFile.h"
#include "File/FsFile.h"

#include "MemoryIoFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// A wrapper in the way stream files wrap their target: everything goes to the inner file.
class PassThroughFile final : public Corvath::IoFile
{
public:
    // The base class keeps the inner file, and releasing the wrapper releases it too.
    explicit PassThroughFile(Corvath::IoFile* inner) : IoFile(inner) {}
    ~PassThroughFile() override = default;

    bool Submit(Corvath::IoRequest* request) override { return m_Inner->Submit(request); }
    uint64_t GetSize() override { return m_Inner->GetSize(); }
    bool CheckCompletion(Corvath::IoRequest* request, uint32_t reserved) override
    {
        return m_Inner->CheckCompletion(request, reserved);
    }
};

TEST(WrappedFile, AsksItsInnerFileAndReleasesItWithItself)
{
    const auto bytes = std::make_shared<std::string>("inner");
    Corvath::IoFile* const inner = MemoryIoFile::Create(bytes, {.seekable = false});
    inner->AddRef(); // the test's own reference
    Corvath::IoFile* const wrapper = new PassThroughFile(inner);
    EXPECT_TRUE(wrapper->CanRead());
    // The wrapper does not override this, so false shows that the inner file was asked.
    EXPECT_FALSE(wrapper->CanSeek());

    Corvath::FsFile* const file = new Corvath::FsFile(wrapper);
    char read[6] = {};
    EXPECT_EQ(file->Read(read, 5), 5u);
    EXPECT_STREQ(read, "inner");
    EXPECT_TRUE(file->Close());
    // The two holders are this test and the inner file; Close has given back the wrapper's
    // reference but not the test's own.
    EXPECT_EQ(bytes.use_count(), 2) << "the inner file lives on while the test holds it";

    inner->Release();
    EXPECT_EQ(bytes.use_count(), 1) << "the last release deleted the inner file";
}

} // namespace
