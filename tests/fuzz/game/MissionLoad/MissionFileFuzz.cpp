// Any bytes as a mission file. A refused file must not crash or allocate beyond a multiple of its size; an
// accepted one must keep the mission within its limits, and the mission must write a file that reads back
// and writes the same bytes again.

#include "File/FsFile.h"
#include "FuzzMemoryBound.h"
#include "Mission/Mission.h"

#include "MemoryIoFile.h"
#include "TestGame.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "mission_file_fuzz: %s\n", what);
    std::abort();
}

bool ReadInto(CMission& mission, const std::string& bytes)
{
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
    const bool read = mission.ReadFrom(*file);
    file->Close();
    return read;
}

std::string Written(CMission& mission)
{
    auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    const bool written = mission.WriteTo(*file);
    if (!file->Close() || !written)
    {
        Fail("a mission could not be written to memory");
    }
    return *bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GameTesting::SGameFixture game;
    CMission mission(game.Setup(), SMissionServices{});
    const FuzzMemoryBound memory(size);
    if (!ReadInto(mission, std::string(reinterpret_cast<const char*>(data), size)))
    {
        return 0;
    }
    if (mission.GetObjectiveCount() > static_cast<int32_t>(CMission::kObjectiveLimit) ||
        mission.GetCameraPathCount() > static_cast<int32_t>(CMission::kCameraPathLimit))
    {
        Fail("more objectives or camera paths than a mission holds");
    }
    for (int32_t i = 0; i < mission.GetElementCount(); ++i)
    {
        const SGameElement& element = *mission.GetElement(i);
        if (element.m_Type > GAME_ELEMENT_BOX || element.m_Anchor > ELEMENT_ANCHOR_TOP_LEFT ||
            element.m_Mapping > ELEMENT_MAPS_OBJECT)
        {
            Fail("an element index outside its table was kept");
        }
    }
    const std::string written = Written(mission);
    CMission copy(game.Setup(), SMissionServices{});
    if (!ReadInto(copy, written))
    {
        Fail("the mission's own file was refused");
    }
    if (Written(copy) != written)
    {
        Fail("the file did not read back the same");
    }
    return 0;
}
