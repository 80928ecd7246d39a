/*
 * Supplies the projectile tests with holders that release game objects, a touchable object with a
 * physics body, and shot specs with usable defaults.
 */
#pragma once

#include "GameObject/MatterObject.h"
#include "Projectile/Projectile.h"

#include "ShipDoubles.h"

#include <memory>

using ProjectileHolder = std::unique_ptr<CProjectile, ReleaseGameObject>;

// A plain world object of a chosen kind (a map tile, an item) for projectiles to touch.
class CTouchedObject : public IMatterObject
{
public:
    // Builds a real body with one circle at the given point and hands its ownership to the object.
    CTouchedObject(uint32_t typeTag, uint32_t id, const Corvath::Vector3& at) : IMatterObject(typeTag)
    {
        SetID(id);
        Corvath::SBodyDesc desc;
        desc.m_Position = at;
        Corvath::SCircleShapeDesc circle;
        desc.m_Shapes.Append(&circle);
        SetBody(std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc)));
    }
    // Clone and GetModel give null, so these objects can be touched but not copied or drawn.
    IGameObject* Clone() const override { return nullptr; }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
};
using TouchedHolder = std::unique_ptr<CTouchedObject, ReleaseGameObject>;

inline TouchedHolder MakeTouched(uint32_t typeTag, uint32_t id, const Corvath::Vector3& at = {})
{
    return TouchedHolder(new CTouchedObject(typeTag, id, at));
}

inline SShotSpec MakeSpec(int32_t type, float life = 10.0f, float strength = 8.0f, float size1 = 1.0f)
{
    SShotSpec spec;
    spec.m_WeaponType = type;
    spec.m_Life = life;
    spec.m_Strength = strength;
    spec.m_Size1 = size1;
    spec.m_Size2 = size1;
    spec.m_Forces = 2;
    return spec;
}

// Goes straight to CProjectile, without a maker or solver, so a test that needs equations sets
// them itself.
inline ProjectileHolder MakeProjectile(const SShotSpec& spec)
{
    return ProjectileHolder(CProjectile::Create(spec));
}
