/*
 * Checks how long AsyncFileCopy keeps its two files alive: it holds a reference to each until it
 * is destroyed, and references held elsewhere are unaffected. The destroyed flag sits in a shared
 * Record, so it can be read after the file is gone.
 */
#include "Stream/AsyncFileCopy.h"

#include "RecordingFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using Corvath::AsyncFileCopy;

TEST(AsyncFileCopyTest, HoldsEachFileUntilItIsDeletedAndThenLetsGoOfItOnce)
{
    const auto source = std::make_shared<RecordingFile::Record>();
    const auto destination = std::make_shared<RecordingFile::Record>();
    auto copy =
        std::make_unique<AsyncFileCopy>(RecordingFile::Create(source), RecordingFile::Create(destination));
    EXPECT_FALSE(source->destroyed);
    EXPECT_FALSE(destination->destroyed);
    EXPECT_TRUE(copy->IsComplete()) << "a transfer that follows nothing finds its copy complete";

    copy.reset();
    EXPECT_TRUE(source->destroyed) << "the record held the only reference";
    EXPECT_TRUE(destination->destroyed);
}

TEST(AsyncFileCopyTest, TheCallersOwnReferencesOutliveTheRecord)
{
    const auto record = std::make_shared<RecordingFile::Record>();
    const auto source = Hold(RecordingFile::Create(record));
    {
        // A destination may be null and is handed back as null.
        const AsyncFileCopy copy(source.Get(), nullptr);
        EXPECT_EQ(copy.Source(), source.Get());
        EXPECT_EQ(copy.Destination(), nullptr);
    }
    EXPECT_FALSE(record->destroyed);
}

} // namespace
