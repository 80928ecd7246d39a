// An interface that mirrors another computer's: its pointers take the states that arrive.
#include "Input/GamePointer.h"
#include "Interface/Interface.h"
#include "Network/NetPacket.h"

#include <cmath>

namespace Corvath
{

namespace
{

bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// One pointer's state read whole into a pointer of no consequence; a peer's pointer stays on the screen.
bool ReadsWhole(NetPacket& packet)
{
    CGamePointer scratch;
    if (!scratch.ReadState(packet))
    {
        return false;
    }
    const SPointerBlock& block = scratch.GetPointer();
    return IsFinite(block.m_Position) && IsFinite(block.m_Delta) && IsFinite(block.m_Normalized) &&
           IsFinite(block.m_NormalizedDelta);
}

} // namespace

bool CInterface::ApplyRemotePointers(NetPacket& packet)
{
    const size_t start = packet.GetCursor();
    uint32_t count = 0;
    bool whole = packet.ReadUint32(count) && count <= m_Pointers.size();
    const size_t states = packet.GetCursor();
    for (uint32_t i = 0; whole && i < count; ++i)
    {
        whole = ReadsWhole(packet);
    }
    if (!whole || packet.GetRemaining() != 0)
    {
        packet.SetCursor(start);
        return false;
    }
    packet.SetCursor(states);
    for (uint32_t i = 0; i < count; ++i)
    {
        m_Pointers[i]->ReadState(packet);
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        ProcessPointer(*m_Pointers[i], *m_Cursors[i], false);
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        m_Children[i]->UpdateTree();
    }
    return true;
}

} // namespace Corvath
