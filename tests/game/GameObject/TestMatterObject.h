#pragma once

#include "Core/Overlays/HealthBar.h"
#include "GameObject/MatterObject.h"

#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/ShapeDesc.h"

#include <memory>

// The smallest matter object: a unit circle body at a point, optionally with the two bars.
class CTestMatterObject : public IMatterObject
{
public:
    explicit CTestMatterObject(const Corvath::Vector3& position = {})
    {
        Corvath::SCircleShapeDesc circle;
        Corvath::SBodyDesc desc;
        desc.m_Position = position;
        desc.m_Shapes.Append(&circle);
        SetBody(std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc)));
    }

    IGameObject* Clone() const override
    {
        auto* const clone = new CTestMatterObject();
        clone->CopyFrom(*this);
        return clone;
    }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}

    // Some objects, such as a tile for a code its tileset lacks, have no body.
    void DropBody() { SetBody(nullptr); }
    // A body made from a definition, as ships and items make theirs.
    bool TakeBodyFrom(const Corvath::SBodyDesc& desc,
                      Corvath::CEventHandler<Corvath::CCollisionEvent>& handler)
    {
        return MakeBodyFrom(desc, handler);
    }

    void GiveBars()
    {
        SetShieldBar(std::make_unique<CHealthBar>(true, GetShield(), GetStats().m_Shield, 1.0f));
        SetBatteryBar(std::make_unique<CHealthBar>(false, GetBattery(), GetStats().m_Battery, 1.0f));
    }
};

// Objects are released, never deleted.
struct ReleaseObject
{
    void operator()(IGameObject* object) const { object->Release(); }
};
template <typename Object> using ObjectHolder = std::unique_ptr<Object, ReleaseObject>;

inline ObjectHolder<CTestMatterObject> MakeTestObject(const Corvath::Vector3& position = {})
{
    return ObjectHolder<CTestMatterObject>(new CTestMatterObject(position));
}
