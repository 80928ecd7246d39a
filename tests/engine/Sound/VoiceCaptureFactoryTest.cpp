#include "Sound/VoiceCaptureFactory.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

namespace
{

TEST(VoiceCaptureFactory, OtherNamesThanOpenALAndSDLMakeNoBackEnd)
{
    for (const char* const name : {"", "DirectX", "openal", "sdl", "SDL2", "OpenAL "})
    {
        EXPECT_EQ(Corvath::CreateVoiceCapture(name), nullptr) << '"' << name << '"';
    }
}

// SDL's dummy audio driver records silence in real time, so the back end named "SDL" is the one that
// records here.
TEST(VoiceCaptureFactory, TheSDLBackEndIsChosenByNameAndRecords)
{
    const std::unique_ptr<Corvath::IVoiceCapture> capture = Corvath::CreateVoiceCapture("SDL");
    ASSERT_NE(capture, nullptr);
    ASSERT_TRUE(capture->Start());
    std::vector<uint8_t> out(4096);
    int total = 0;
    for (int attempt = 0; attempt < 200 && total < 1000; ++attempt)
    {
        SDL_Delay(10);
        total += capture->Read(out.data(), static_cast<int>(out.size()));
    }
    EXPECT_GE(total, 1000);
    EXPECT_TRUE(capture->Stop());
}

} // namespace
