/*
 * Checks the manager that shares loaded sounds by file name. Each successful request hands the
 * caller a reference, to be released by hand or through Held, and requests for a name already
 * loaded return the same object. The entry goes with the last reference, and a failed load leaves
 * none. The last test builds a pack, mounts it and loads through the same calls, which shows that
 * names may lead into packs as well as to plain files.
 */
#include "SoundFixtures.h"
#include "SoundTest.h"

#include "Sound/SoundBuffer.h"
#include "Sound/SoundManager.h"
#include "Sound/StreamBuffer.h"

#include "File/FsFile.h"
#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"

namespace
{

using Corvath::CSoundManager;
using Corvath::ISoundBuffer;
using Corvath::IStreamBuffer;

std::string Beep()
{
    return MakeWav(ToneSamples(440.0, 0.5, 22050, 1, 0.05), 22050, 1);
}

TEST_F(SoundTest, TheSoundManagerIsTheSoundSystemsOwn)
{
    EXPECT_EQ(CSoundManager::Instance(), &Sound().Manager());
}

TEST_F(SoundTest, AFileLoadedTwiceIsOneBufferWithTwoReferences)
{
    const std::string name = File("beep.wav", Beep());
    ISoundBuffer* const first = Sound().Manager().GetBuffer(name);
    ASSERT_NE(first, nullptr);
    ISoundBuffer* const second = Sound().Manager().GetBuffer(name);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->RefCount(), 2u);
    // Both names mean one object, but two references were handed out, so both must be given back.
    first->Release();
    second->Release();

    // The last release removed the entry: the next request loads the file again.
    m_Files.WriteFile(name, "changed into something that is no sound");
    // The rewritten file tells the two cases apart: an entry that was still kept would answer with
    // the old buffer instead of null.
    EXPECT_EQ(Sound().Manager().GetBuffer(name), nullptr);
}

TEST_F(SoundTest, AMissingFileGivesNullAndCachesNothing)
{
    EXPECT_EQ(Sound().Manager().GetBuffer("missing.wav"), nullptr);
    EXPECT_EQ(Sound().Manager().GetStreamBuffer("missing.ogg"), nullptr);
    // The file appears only after the failed request; a remembered failure would make the next
    // call answer null again.
    File("missing.wav", Beep());
    const auto buffer = Held<ISoundBuffer>::Adopt(Sound().Manager().GetBuffer("missing.wav"));
    ASSERT_NE(buffer, nullptr);
    EXPECT_GT(buffer->GetSize(), 0);
}

TEST_F(SoundTest, StreamBuffersAreSharedByName)
{
    const std::string name = File("music.ogg", MakeOggTone(22050, 1, 0.1));
    const auto first = Held<IStreamBuffer>::Adopt(Sound().Manager().GetStreamBuffer(name));
    ASSERT_NE(first, nullptr);
    const auto second = Held<IStreamBuffer>::Adopt(Sound().Manager().GetStreamBuffer(name));
    EXPECT_EQ(second.Get(), first.Get());
    EXPECT_EQ(first->RefCount(), 2u);
}

TEST_F(SoundTest, ASoundInsideAMountedPackLoads)
{
    const std::string packPath = m_Files.Path("Data.pak");
    {
        const auto pack =
            Corvath::FsOpenPackFile(Corvath::FsMountTable::Global(), packPath.c_str(), false, true);
        ASSERT_NE(pack, nullptr);
        // A table of its own keeps the writing mount out of the global one. It is declared after
        // the pack, so it is destroyed first, and the block ends both before the pack is opened
        // again for reading.
        Corvath::FsMountTable writing;
        writing.Mount("Build", pack.get());
        for (const auto& [path, content] : {std::pair{"Build/Sounds/beep.wav", Beep()},
                                            std::pair{"Build/Music/theme.ogg", MakeOggTone(22050, 2, 0.1)}})
        {
            Corvath::FsFile* const file = writing.OpenFile(path, true, true);
            ASSERT_NE(file, nullptr);
            file->Write(content.data(), static_cast<uint32_t>(content.size()));
            ASSERT_TRUE(file->Close());
        }
    }
    const auto pack = Corvath::FsOpenPackFile(Corvath::FsMountTable::Global(), packPath.c_str(), true, false);
    ASSERT_NE(pack, nullptr);
    // Written under Build and read under Data: the mount name is not part of the paths stored in
    // the pack.
    Corvath::FsMountTable::Global().Mount("Data", pack.get());

    const auto buffer = Held<ISoundBuffer>::Adopt(Sound().Manager().GetBuffer("Data/Sounds/beep.wav"));
    ASSERT_NE(buffer, nullptr);
    // The cast truncates to 1102 frames before doubling, giving 2204 bytes; doubling first would
    // give 2205.
    EXPECT_EQ(buffer->GetSize(), static_cast<int>(0.05 * 22050) * 2);
    // Backslashes must work as separators too.
    const auto stream =
        Held<IStreamBuffer>::Adopt(Sound().Manager().GetStreamBuffer("Data\\Music\\theme.ogg"));
    ASSERT_NE(stream, nullptr);
    // The stream buffer holds the encoded file, beginning with its OggS mark, not decoded samples.
    EXPECT_EQ(stream->GetData()[0], 'O');
    // Whole-file decoding reads plain files only.
    EXPECT_EQ(Sound().CreateDecodedBuffer("Data/Music/theme.ogg"), nullptr);
}

} // namespace
