// Any bytes as the creation record of a ship that a host sent. A refused record must make nothing; an
// accepted one must name kind 0 or 1 and a source other than 0, and leave a ship placed at a finite point
// with exactly one more reference.

#include "Ship/ShipFactory.h"

#include "FuzzMemoryBound.h"
#include "ShipDoubles.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "ship_factory_fuzz: %s\n", what);
    std::abort();
}

// The game's object that kind 1 records clone.
constexpr uint32_t kOriginalId = 7;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SModelFiles files;
    static const std::unique_ptr<SShipDesc> desc = MakeShipDesc();
    static const ShipHolder original = MakeShip(*desc);
    const FuzzMemoryBound memory(size);
    CRecordingMission mission;
    ShipHolder made;
    mission.m_Create = [&](uint32_t definition, uint32_t)
    {
        // Odd definitions do not exist.
        made = (definition & 1u) != 0 ? nullptr : MakeShip(*desc, definition);
        return made.get();
    };
    mission.m_Find = [](uint32_t id) -> IGameObject* { return id == kOriginalId ? original.get() : nullptr; };
    mission.m_Spawn = [&](const IGameObject* source, uint32_t)
    {
        made.reset(static_cast<CShip*>(source->Clone()));
        return made.get();
    };

    NetworkControlledObject* const part = CreateNetShip(mission, 3, std::span<const uint8_t>(data, size));
    if (part == nullptr)
    {
        if (made != nullptr && made->RefCount() != 1)
        {
            Fail("a refused record kept a reference");
        }
        return 0;
    }
    if (size < CShip::kCreationRecordSize || made == nullptr || part != made.get())
    {
        Fail("an accepted record answered something other than the ship it made");
    }
    uint32_t words[2];
    std::memcpy(words, data, sizeof(words));
    if (words[0] > CShip::kClonedFromObject || words[1] == 0)
    {
        Fail("a record of another kind or without a source was accepted");
    }
    const Corvath::Vector3 at = made->GetPosition();
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z))
    {
        Fail("the ship stands at a point that is not a number");
    }
    if (made->RefCount() != 2)
    {
        Fail("the network layer's reference is not exactly one more");
    }
    made->Release();
    if (original->RefCount() != 1)
    {
        Fail("the cloned original gained a reference");
    }
    return 0;
}
