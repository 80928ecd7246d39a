// Any bytes as the payload of a game message from a peer: the first byte picks the message, the rest is
// its payload. A reader must refuse or take the payload without crashing or allocating beyond it; what a
// reader with a writer takes must write back into the very same bytes, so nothing is accepted that the
// layout does not describe.

#include "FuzzMemoryBound.h"
#include "Network/NetCampaignInfo.h"
#include "Network/NetMessageLayouts.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>
#include <vector>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "net_message_fuzz: %s\n", what);
    std::abort();
}

// Reads the payload and, when it is taken, writes it again.
template <typename Reader, typename Writer>
void RoundTrip(std::span<const uint8_t> payload, Reader reader, Writer writer)
{
    Corvath::NetPacket packet(std::vector<uint8_t>(payload.begin(), payload.end()));
    const auto value = reader(packet);
    if (!value)
    {
        return;
    }
    Corvath::NetPacket written;
    writer(written, *value);
    const std::span<const uint8_t> bytes = written.GetBytes();
    if (!std::equal(bytes.begin(), bytes.end(), payload.begin(), payload.end()))
    {
        Fail("an accepted payload did not write back the same");
    }
}

template <typename Reader> void ReadOnly(std::span<const uint8_t> payload, Reader reader)
{
    Corvath::NetPacket packet(std::vector<uint8_t>(payload.begin(), payload.end()));
    const auto value = reader(packet);
    if (value && packet.GetRemaining() != 0)
    {
        Fail("a payload was taken with bytes left over");
    }
}

using Check = std::function<void(std::span<const uint8_t>)>;

const std::vector<Check>& Checks()
{
    static const std::vector<Check> checks = {
        [](auto p) { RoundTrip(p, ReadCampaignSettings, WriteCampaignSettings); },
        [](auto p) { RoundTrip(p, ReadCampaignPlayers, WriteCampaignPlayers); },
        [](auto p) { RoundTrip(p, ReadPlayerProfile, WritePlayerProfile); },
        [](auto p) { ReadOnly(p, ReadPlayerData); },
        [](auto p) { ReadOnly(p, ReadSlotOnly); },
        [](auto p) { ReadOnly(p, ReadSlotValue); },
        [](auto p) { ReadOnly(p, ReadWord); },
        [](auto p) { ReadOnly(p, ReadMoneyUpdate); },
        [](auto p) { RoundTrip(p, ReadCursors, WriteCursors); },
        [](auto p) { RoundTrip(p, ReadMenuState, WriteMenuState); },
        [](auto p) { ReadOnly(p, ReadVoiceActive); },
        [](auto p) { RoundTrip(p, ReadLatencies, WriteLatencies); },
        [](auto p) { ReadOnly(p, ReadKillObject); },
        [](auto p) { RoundTrip(p, ReadExitMission, WriteExitMission); },
        [](auto p) { RoundTrip(p, ReadGravityTarget, WriteGravityTarget); },
        [](auto p) { RoundTrip(p, ReadTeleport, WriteTeleport); },
        [](auto p) { ReadOnly(p, ReadDoorState); },
        [](auto p) { RoundTrip(p, ReadTeleportEffect, WriteTeleportEffect); },
        [](auto p) { RoundTrip(p, ReadHubRequest, WriteHubRequest); },
        [](auto p) { RoundTrip(p, ReadHubAnswer, WriteHubAnswer); },
        [](auto p) { RoundTrip(p, ReadCampaignInfo, WriteCampaignInfo); },
    };
    return checks;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound bound(size);
    if (size == 0)
    {
        return 0;
    }
    const std::vector<Check>& checks = Checks();
    checks[data[0] % checks.size()](std::span<const uint8_t>(data + 1, size - 1));
    return 0;
}
