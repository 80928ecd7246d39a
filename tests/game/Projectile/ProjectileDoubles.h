#pragma once

#include "Projectile/ProjectileDrawRecord.h"
#include "Projectile/ProjectileVertex.h"

#include "RecordingGraphics.h"

#include <string>
#include <vector>

namespace ProjectileTesting
{

// A projectile that shows the record a test gives it.
class CTestProjectile final : public IDrawnProjectile
{
public:
    explicit CTestProjectile(const SProjectileDrawRecord& record) : m_Record(record)
    {
        // m_Hits is empty here, so hit distances that came with the record are dropped.
        m_Record.m_HitDistances = m_Hits;
    }
    CTestProjectile(const SProjectileDrawRecord& record, std::vector<float> hits)
        : m_Record(record), m_Hits(std::move(hits))
    {
        // Set in the body because m_Record is declared, and so initialised, before m_Hits; the
        // initialiser list could not yet read the hits.
        m_Record.m_HitDistances = m_Hits;
    }

    int32_t GetWeaponType() const override { return m_Record.m_WeaponType; }
    float GetStrength() const override { return m_Record.m_Strength; }
    Corvath::Vector3 GetPosition() const override { return m_Record.m_Position; }
    bool Update(float) override { return true; }
    void EndAtNextUpdate() override {}
    void LimitAgeToHalfLife() override {}
    void TakeOwnersHold() override {}
    void AddToWorld(Corvath::CSimulation&) override {}
    void RemoveFromWorld(Corvath::CSimulation&) override {}
    // Returns the current m_Record, so a test may change it after the projectile was added and the
    // next frame shows the change.
    SProjectileDrawRecord GetDrawRecord() const override { return m_Record; }
    // Clears the colour in the public record, where a test can see whether the drawing took the
    // lock away.
    void ClearLockColour() override { m_Record.m_LockColour = 0; }

    SProjectileDrawRecord m_Record;
    std::vector<float> m_Hits;
};

// The position also goes into the anchor and the beam's start, because the weapon types place
// their quads by different fields. Sizes and life are 1, so a quad has an extent and a division by
// the life is defined.
inline SProjectileDrawRecord RecordOf(const int32_t type, const Corvath::Vector3& position = {})
{
    SProjectileDrawRecord record;
    record.m_WeaponType = type;
    record.m_Position = position;
    record.m_Anchor = position;
    record.m_BeamStart = position;
    record.m_Size1 = 1.0f;
    record.m_Size2 = 1.0f;
    record.m_Life = 1.0f;
    return record;
}

// The graphics object keeps a copy of every projectile batch it is asked to draw.
class CCapturingGraphics final : public Corvath::CDXGraphics
{
public:
    using CDXGraphics::CDXGraphics;

    void DrawUserPrimitives(const void* vertices, const int32_t primitiveType, const int32_t vertexSize,
                            const int32_t primitiveCount) override
    {
        // Other shapes pass through uncopied, such as the fan of a fireball's glow, which tests
        // must look for among the recorded calls.
        if (vertexSize == static_cast<int32_t>(sizeof(SProjectileVertex)) && primitiveType == 4)
        {
            const auto* const first = static_cast<const SProjectileVertex*>(vertices);
            // Copies the vertices, three to a triangle, as the caller may reuse its array after
            // the call.
            m_Batches.emplace_back(first, first + 3 * primitiveCount);
        }
        CDXGraphics::DrawUserPrimitives(vertices, primitiveType, vertexSize, primitiveCount);
    }

    std::vector<std::vector<SProjectileVertex>> m_Batches;
};

// Recorded calls through a graphics object that keeps the projectile batches.
class CapturingGraphics : public RecordingGraphics
{
protected:
    std::unique_ptr<Corvath::CDXGraphics> MakeGraphics(Corvath::SGraphicsPlatform platform) override
    {
        auto graphics = std::make_unique<CCapturingGraphics>(std::move(platform));
        // Ownership goes to the caller; this pointer is good for as long as the returned object
        // lives.
        m_Capturing = graphics.get();
        return graphics;
    }

    // MakeGraphics must have run first, since m_Capturing is null until then.
    const std::vector<std::vector<SProjectileVertex>>& Batches() const { return m_Capturing->m_Batches; }

    // The recorded calls whose text starts so.
    std::vector<std::string> CallsStarting(const std::string& start)
    {
        std::vector<std::string> found;
        for (const platform::gpu::CallRecord& call : Calls())
        {
            const std::string text = call.ToString();
            // Searching backwards from position 0 can match at the very start and nowhere else, so
            // this tests for a prefix.
            if (text.rfind(start, 0) == 0)
            {
                found.push_back(text);
            }
        }
        return found;
    }

    CCapturingGraphics* m_Capturing = nullptr;
};

} // namespace ProjectileTesting
