/*
 * Writes a shot's creation record into a caller's buffer as one packed run of bytes: the four-byte
 * values in fixed order, the hit list with its count, then the two path equations as text. The
 * size is worked out by a method of its own, which the writer checks against the room before it
 * touches the buffer. Both must agree on every field, so a value added to one has to be counted in
 * the other.
 */
#include "Projectile/Projectile.h"

#include <algorithm>
#include <cstring>

namespace
{
// Appends the bytes of a 32-bit value, little-endian as the machine stores it.
template <typename Value> uint8_t* Put(uint8_t* at, const Value value)
{
    // The size is checked at compile time because a bool or a double passed here would shift every
    // later field.
    static_assert(sizeof(Value) == 4);
    std::memcpy(at, &value, sizeof(value));
    return at + sizeof(value);
}

uint8_t* PutText(uint8_t* at, const std::string& text)
{
    // The extra byte is the terminating zero, which marks where the text ends since no length is
    // written.
    std::memcpy(at, text.c_str(), text.size() + 1);
    return at + text.size() + 1;
}

const std::string& ChunkText(const Corvath::CountedPtr<CEquation>& equation)
{
    // Static because the result is a reference, which must outlive the call when there is no
    // equation.
    static const std::string none;
    return equation != nullptr ? equation->GetChunkText() : none;
}
} // namespace

size_t CProjectile::CreationSize() const
{
    // The record gives the hit count one byte.
    const size_t hits = std::min<size_t>(m_HitList.size(), 255);
    // The writer puts out 34 four-byte values, the count byte and two terminating zeros, 139
    // bytes, besides what is added here. Two hits and texts of 5 and 3 characters add 8 + 8 bytes.
    return kMinCreationRecordSize + 4 * hits + ChunkText(m_EquationX).size() + ChunkText(m_EquationY).size();
}

bool CProjectile::WriteCreation(uint8_t* const buffer, const uint32_t room) const
{
    const std::string& textX = ChunkText(m_EquationX);
    const std::string& textY = ChunkText(m_EquationY);
    const size_t hits = std::min<size_t>(m_HitList.size(), 255);
    const size_t size = CreationSize();
    if (buffer == nullptr || room < size)
    {
        return false;
    }
    const SShotSpec& s = m_Spec;
    uint8_t* at = buffer;
    at = Put(at, m_OwnerNetworkId);
    at = Put(at, s.m_Forces);
    at = Put(at, s.m_WeaponType);
    for (const float v :
         {s.m_Position.x, s.m_Position.y, s.m_Position.z, s.m_Angle, s.m_Velocity.x, s.m_Velocity.y, s.m_Life,
          s.m_Strength, s.m_Size1, s.m_Size2, s.m_MaxVelocity, s.m_MinVelocity})
    {
        at = Put(at, v);
    }
    // The three flags are widened to four bytes each, the one width Put accepts.
    for (const uint32_t v : {s.m_Colour1, s.m_Colour2, s.m_ControlColour1, s.m_ControlColour2,
                             static_cast<uint32_t>(s.m_Gravity), static_cast<uint32_t>(s.m_ExplodeAllies),
                             static_cast<uint32_t>(s.m_AdjustSize)})
    {
        at = Put(at, v);
    }
    for (const float v :
         {s.m_ExplosionSize, s.m_ExplosionLife, s.m_Scale, s.m_Weight, m_FollowOffset.x, m_FollowOffset.y,
          m_FollowAngle, m_TimeFactor, m_PathAngle, m_Origin.x, m_Origin.y, m_Origin.z})
    {
        at = Put(at, v);
    }
    *at++ = static_cast<uint8_t>(hits);
    // Hits past the first 255 are left out, in step with the count byte and the size.
    for (size_t i = 0; i < hits; ++i)
    {
        at = Put(at, m_HitList[i]);
    }
    at = PutText(at, textX);
    PutText(at, textY);
    return true;
}
