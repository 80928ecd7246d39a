// Writes the seeds of the packet stream fuzzer into the folder given: streams of packets framed by the
// engine's own packet operations (the handshake, a packet of each side of the compression limit, several
// packets together, a large one), each behind the byte that seeds the read sizes.

#include "SeedFolder.h"

#include "Network/PacketOps.h"

#include <string>
#include <vector>

namespace
{

Corvath::NetPacketRef Packet(uint16_t id, size_t payload, uint8_t fill)
{
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(id, payload);
    for (size_t i = 0; i < payload; ++i)
    {
        packet->WriteUint8(static_cast<uint8_t>(fill + (i % 7 == 0 ? i : 0)));
    }
    Corvath::PacketOps::Finalize(*packet);
    return packet;
}

std::string Stream(uint8_t readSeed, const std::vector<Corvath::NetPacketRef>& packets)
{
    std::string stream(1, static_cast<char>(readSeed));
    for (const Corvath::NetPacketRef& packet : packets)
    {
        stream.append(reinterpret_cast<const char*>(packet->GetBytes().data()), packet->GetSize());
    }
    return stream;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }
    Corvath::NetPacketRef handshake = Corvath::PacketOps::NewPacket(0x0000, 20);
    handshake->WriteUint32(0xAA55FE1C);
    handshake->WriteUint32(0x01000703);
    for (int i = 0; i < 12; ++i)
    {
        handshake->WriteUint8(0);
    }
    Corvath::PacketOps::Finalize(*handshake);
    const bool written =
        WriteSeedFile(*folder / "handshake.stream", Stream(0, {handshake})) &&
        WriteSeedFile(*folder / "limit.stream",
                      Stream(3, {Packet(0x0010, 252, 1), Packet(0x0011, 253, 2)})) &&
        WriteSeedFile(*folder / "several.stream",
                      Stream(9, {Packet(0x0001, 0, 0), Packet(0x0002, 40, 3), Packet(0x0003, 900, 4)})) &&
        WriteSeedFile(*folder / "large.stream", Stream(200, {Packet(0x0020, 30000, 5)}));
    return written ? 0 : 1;
}
