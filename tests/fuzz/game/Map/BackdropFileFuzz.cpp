// Any bytes as the backdrop file: a file never gives more descriptions than it has backdrop sections
// or than the reader keeps.

#include "FuzzMemoryBound.h"
#include "Map/BackdropFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SkyBoxDescList descriptions;
    CBackdropFile().LoadText("fuzz.txt", text, descriptions);
    if (descriptions.size() > CBackdropFile::kMaxBackdrops)
    {
        std::fprintf(stderr, "backdrop_file_fuzz: more descriptions than the reader keeps\n");
        std::abort();
    }
    // Each description comes from a section of its own.
    size_t sections = 0;
    for (size_t at = text.find("<backdrop"); at != std::string_view::npos;
         at = text.find("<backdrop", at + 1))
    {
        ++sections;
    }
    if (descriptions.size() > sections)
    {
        std::fprintf(stderr, "backdrop_file_fuzz: more descriptions than backdrop sections\n");
        std::abort();
    }
    return 0;
}
