/*
 * Turns a creation record into a projectile, or logs one reason and returns null. A reader walks
 * the bytes front to back: first the fixed fields, then a hit count with its ids, then two
 * zero-terminated texts, so the order of the reads is the layout of the record. The whole record
 * is read and checked before the projectile is created, so a refusal has nothing to release. Only
 * then are the path values, hit list and equations set on the new projectile.
 */
#include "Projectile/ProjectileFactory.h"

#include "GameObject/RunningMission.h"
#include "GameScript/EquationSolver.h"
#include "Projectile/Projectile.h"

#include "Toolbox/Log.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

namespace
{
const Corvath::LogSource kLog{0x1D8, "Source/Projectile/ProjectileFactory"};

// Gives back null so that a check can log and return in one statement. The caller passes its own
// __LINE__, which gives the refusals different message ids.
CProjectile* Refuse(const int line, const char* const what, const uint32_t networkId)
{
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(line), kLog.Path(), "Projectile %u not created: %s",
                       networkId, what);
    return nullptr;
}

// Reads the record front to back; every read is checked against the bytes left.
class CRecordReader
{
public:
    explicit CRecordReader(const std::span<const uint8_t> record) : m_Record(record) {}

    // A read that does not fit returns zero, leaves the position alone and sets a flag that is
    // never cleared, so a caller can take a run of fields and ask Failed() once. With 3 bytes
    // left, a four-byte read gives 0 and the 3 bytes remain.
    template <typename Value> Value Take()
    {
        Value value{};
        // The position never passes the end, so this subtraction cannot wrap.
        if (sizeof(value) > m_Record.size() - m_At)
        {
            m_Failed = true;
            return value;
        }
        // Copied rather than cast, because a field may start at an address that is not aligned for
        // its type.
        std::memcpy(&value, m_Record.data() + m_At, sizeof(value));
        m_At += sizeof(value);
        if constexpr (std::is_same_v<Value, float>)
        {
            // Infinity fails here as well as NaN.
            m_Failed = m_Failed || !std::isfinite(value);
        }
        return value;
    }
    // A zero-terminated text inside the record; none when the zero is missing.
    std::optional<std::string_view> TakeText()
    {
        const auto* const start = m_Record.data() + m_At;
        const void* const end = std::memchr(start, 0, m_Record.size() - m_At);
        if (end == nullptr)
        {
            m_Failed = true;
            return std::nullopt;
        }
        const size_t length = static_cast<size_t>(static_cast<const uint8_t*>(end) - start);
        // The extra one steps over the zero, so the next text starts right behind it. The returned
        // view points into the record and lives no longer than its bytes.
        m_At += length + 1;
        return std::string_view(reinterpret_cast<const char*>(start), length);
    }
    size_t Left() const { return m_Record.size() - m_At; }
    bool Failed() const { return m_Failed; }

private:
    const std::span<const uint8_t> m_Record;
    size_t m_At = 0;
    bool m_Failed = false;
};

// Path values that SShotSpec does not carry here; they are set on the projectile after it exists.
// The record holds no z for the follow offset.
struct SPathFields
{
    Corvath::Vector3 m_FollowOffset;
    float m_FollowAngle = 0.0f;
    float m_TimeFactor = 1.0f;
    float m_PathAngle = 0.0f;
    Corvath::Vector3 m_Origin;
};

// Reads 34 four-byte values, 136 bytes. The order inside the brace lists is the byte order:
// swapping two names gives wrong values without any failure.
SShotSpec ReadSpec(CRecordReader& in, int32_t& ownerId, SPathFields& path)
{
    SShotSpec s;
    ownerId = in.Take<int32_t>();
    s.m_Forces = in.Take<uint32_t>();
    s.m_WeaponType = in.Take<int32_t>();
    for (float* const v :
         {&s.m_Position.x, &s.m_Position.y, &s.m_Position.z, &s.m_Angle, &s.m_Velocity.x, &s.m_Velocity.y,
          &s.m_Life, &s.m_Strength, &s.m_Size1, &s.m_Size2, &s.m_MaxVelocity, &s.m_MinVelocity})
    {
        *v = in.Take<float>();
    }
    for (uint32_t* const v : {&s.m_Colour1, &s.m_Colour2, &s.m_ControlColour1, &s.m_ControlColour2})
    {
        *v = in.Take<uint32_t>();
    }
    s.m_Gravity = in.Take<uint32_t>() != 0;
    s.m_ExplodeAllies = in.Take<uint32_t>() != 0;
    s.m_AdjustSize = in.Take<uint32_t>() != 0;
    for (float* const v :
         {&s.m_ExplosionSize, &s.m_ExplosionLife, &s.m_Scale, &s.m_Weight, &path.m_FollowOffset.x,
          &path.m_FollowOffset.y, &path.m_FollowAngle, &path.m_TimeFactor, &path.m_PathAngle,
          &path.m_Origin.x, &path.m_Origin.y, &path.m_Origin.z})
    {
        *v = in.Take<float>();
    }
    return s;
}
} // namespace

CProjectile* CreateNetProjectile(IRunningMission& game, const CEquationSolver* const solver,
                                 const uint32_t networkId, const std::span<const uint8_t> record)
{
    if (record.size() < CProjectile::kMinCreationRecordSize)
    {
        return Refuse(__LINE__, "short creation record", networkId);
    }
    CRecordReader in(record);
    int32_t ownerId = -1;
    SPathFields path;
    SShotSpec spec = ReadSpec(in, ownerId, path);
    if (in.Failed())
    {
        return Refuse(__LINE__, "a value is not a number", networkId);
    }
    if (spec.m_WeaponType < kWeaponExplosion || spec.m_WeaponType > kWeaponWaveRemnant)
    {
        return Refuse(__LINE__, "unknown weapon type", networkId);
    }
    // A missing count byte reads as 0; the record is then refused at the texts, since no byte is
    // left for them.
    const uint8_t hits = in.Take<uint8_t>();
    // Checked before the ids are read: a count of 3 needs 12 bytes.
    if (static_cast<size_t>(hits) * 4 > in.Left())
    {
        return Refuse(__LINE__, "more hits than bytes", networkId);
    }
    std::vector<uint32_t> hitIds(hits);
    for (uint32_t& id : hitIds)
    {
        id = in.Take<uint32_t>();
    }
    const std::optional<std::string_view> textX = in.TakeText();
    const std::optional<std::string_view> textY = textX ? in.TakeText() : std::nullopt;
    if (!textX || !textY)
    {
        return Refuse(__LINE__, "unterminated equation text", networkId);
    }
    spec.m_Number = networkId;
    IGameObject* const owner = ownerId >= 0 ? game.FindObject(static_cast<uint32_t>(ownerId)) : nullptr;
    // The cast is valid only after IsMatterObject() has said yes. An object of another kind leaves
    // the shot without an owner.
    spec.m_Owner = owner != nullptr && owner->IsMatterObject() ? static_cast<IMatterObject*>(owner) : nullptr;
    CProjectile* const projectile = CProjectile::Create(spec);
    if (projectile == nullptr)
    {
        return Refuse(__LINE__, "no body", networkId);
    }
    projectile->SetFollowOffset(path.m_FollowOffset, path.m_FollowAngle);
    projectile->SetTimeFactor(path.m_TimeFactor);
    projectile->SetPathAngle(path.m_PathAngle);
    projectile->SetOrigin(path.m_Origin);
    for (const uint32_t id : hitIds)
    {
        if (game.FindObject(id) != nullptr)
        {
            projectile->AddToHitList(id);
        }
    }
    if (solver != nullptr)
    {
        projectile->SetEquationX(textX->empty() ? Corvath::CountedPtr<CEquation>() : solver->Find(*textX));
        projectile->SetEquationY(textY->empty() ? Corvath::CountedPtr<CEquation>() : solver->Find(*textY));
    }
    return projectile;
}
