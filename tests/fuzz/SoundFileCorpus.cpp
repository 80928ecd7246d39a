// Writes the seeds of the sound file fuzzer: small WAV files from the tests' own writer.

#include "SeedFolder.h"
#include "SoundFixtures.h"

int main(int argc, char** argv)
{
    const auto folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 1;
    }
    const bool written =
        WriteSeedFile(*folder / "stereo.wav", MakeWav(ToneSamples(440.0, 0.5, 8000, 2, 0.01), 8000, 2)) &&
        WriteSeedFile(*folder / "mono.wav", MakeWav(ToneSamples(440.0, 0.5, 11025, 1, 0.02), 11025, 1));
    return written ? 0 : 1;
}
