// The reader of whole sound files (WAV, AU and the other formats ALUT knows) that become sound buffers.

#include "FuzzMemoryBound.h"
#include "Sound/ALSound.h"
#include "Sound/SoundBuffer.h"

#include <cstdint>
#include <cstdlib>

namespace
{
// One sound system for the run, on OpenAL's null output.
struct SoundForTheRun
{
    SoundForTheRun()
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
        if (!sound.Init(0))
        {
            std::abort();
        }
    }
    ~SoundForTheRun() { sound.Shutdown(); }
    SoundForTheRun(const SoundForTheRun&) = delete;
    SoundForTheRun& operator=(const SoundForTheRun&) = delete;

    Corvath::CALSound sound;
};

Corvath::CALSound& Sound()
{
    static SoundForTheRun run;
    return run.sound;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    Corvath::ISoundBuffer* const buffer = Sound().CreateBufferFromImage(data, size);
    if (buffer != nullptr)
    {
        buffer->GetSize();
        buffer->Release();
    }
    return 0;
}
