// Writes the seed states of the controller state fuzzer into the folder given: controller and pointer
// states written by the engine itself, idle and busy, each after the byte that chooses the receiver.

#include "SeedFolder.h"

#include "Input/GamePointer.h"
#include "Network/NetPacket.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

using namespace Corvath;

std::vector<uint8_t> Seed(uint8_t receiver, const CGameController& sender, bool force)
{
    NetPacket packet;
    sender.WriteState(packet, force);
    std::vector<uint8_t> bytes(1 + packet.GetSize());
    bytes[0] = receiver;
    std::copy(packet.GetBytes().begin(), packet.GetBytes().end(), bytes.begin() + 1);
    return bytes;
}

void Hold(SGameControl& control, float value)
{
    control.m_PreviousValue = control.m_Value;
    control.m_Value = value;
    control.m_TriggerCount = 3;
    control.m_Triggered = true;
    control.m_Repeating = true;
}

// The receiver byte: bit 0 a pointer, bits 1 to 5 its controls before.
constexpr uint8_t Receiver(bool pointer, uint8_t controls)
{
    return static_cast<uint8_t>((controls << 1) | (pointer ? 1 : 0));
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }

    CGameController idle;
    idle.SetControlCount(20);

    CGameController busy;
    busy.SetControlCount(32);
    Hold(*busy.GetControl(0), 1.0f);
    Hold(*busy.GetControl(7), 0.9f);
    Hold(*busy.GetControl(31), 1000.0f);

    CGamePointer still;
    still.SetControlCount(7);

    CGamePointer moving;
    moving.SetControlCount(3);
    moving.SetBounds({800, 600, 100}, {0, 0, -100});
    moving.ResetNormalizedPosition({0, 0, 0});
    Hold(*moving.GetControl(0), 1000.0f);
    Hold(*moving.GetDirectionControl(CGamePointer::POINTER_RIGHT), 1.0f);
    moving.AddBinding(CGamePointer::POINTER_RIGHT, 0, 205);

    const bool written =
        WriteSeedFile(*folder / "idle.state", Seed(Receiver(false, 20), idle, false)) &&
        WriteSeedFile(*folder / "busy.state", Seed(Receiver(false, 4), busy, false)) &&
        WriteSeedFile(*folder / "forced.state", Seed(Receiver(false, 31), busy, true)) &&
        WriteSeedFile(*folder / "still-pointer.state", Seed(Receiver(true, 7), still, false)) &&
        WriteSeedFile(*folder / "moving-pointer.state", Seed(Receiver(true, 1), moving, true));
    return written ? 0 : 1;
}
