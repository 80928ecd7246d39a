// Writes the seeds of the Ogg stream fuzzer: short mono and stereo tones from the tests' own encoder.

#include "SeedFolder.h"
#include "SoundFixtures.h"

int main(int argc, char** argv)
{
    const auto folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 1;
    }
    const std::string mono = MakeOggTone(8000, 1, 0.3);
    const bool written = WriteSeedFile(*folder / "stereo.ogg", MakeOggTone(11025, 2, 0.2)) &&
                         WriteSeedFile(*folder / "cut.ogg", mono.substr(0, mono.size() * 2 / 3)) &&
                         WriteSeedFile(*folder / "mono.ogg", mono);
    return written ? 0 : 1;
}
