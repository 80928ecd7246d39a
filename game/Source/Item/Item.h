#pragma once

#include "GameObject/NetworkMatterObject.h"

#include "Math/Vector3.h"
#include "Physics/CollisionEvent.h"
#include "Physics/EventHandler.h"
#include "Toolbox/CountedPtr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvath
{
class CModel;
} // namespace Corvath

class CItemEffect;
struct SItemDesc;

// A pickup: power-ups, shield and battery refills, money, equipment and blueprints. The ship that touches
// it takes its effects; an item with a life fades out over its last second and is gone when it runs out.
class CItem : public INetworkMatterObject, public Corvath::CEventHandler<Corvath::CCollisionEvent>
{
public:
    // The creation record clients rebuild the item from: its definition id.
    static constexpr uint32_t kCreationRecordSize = 4;
    // An item with a life is always active.
    static constexpr float kAlwaysActiveDistance = 1000000.0f;
    // The floating pickup text.
    static constexpr float kPickupTextSize = 1.2f;

    CItem();
    ~CItem() override;

    // An item of the definition, or null (the item deleted) when Init fails. A non-zero id becomes its
    // definition id.
    static CItem* CreateFromDesc(uint32_t definitionId, const SItemDesc& desc);
    // A copy of the source item.
    static CItem* CloneFrom(const CItem& source);

    bool Init(const SItemDesc& desc);
    // Applies the effects to the target in order and shows the pickup text; remove takes the item out of
    // the game.
    void Apply(IMatterObject& target, bool remove);
    // The sound each effect plays when picked up, in effect order; silent effects are left out.
    std::vector<uint32_t> GetPickupSounds() const;
    // 0 (gone) to 1 (opaque): an item with a life fades out during its last second.
    float GetOpacity() const;

    // Only the simulation authority makes copies; null elsewhere.
    IGameObject* Clone() const override;
    void CopyFrom(const IGameObject& source) override;
    Corvath::CModel* GetModel() override { return m_Model.Get(); }
    void Draw(Corvath::IGraphics& graphics, float dt, bool force) override;
    void Update() override;
    void Expire() override;
    void OnEvent(const Corvath::CCollisionEvent&) override {}

    uint32_t GetKindCode() const override { return kNetKindItem; }
    bool WriteCreationRecord(uint8_t* buffer, uint32_t room) override;
    uint32_t GetCreationRecordSize() override { return kCreationRecordSize; }

    float GetAge() const { return m_Age; }
    float GetLife() const { return m_Life; }
    void SetLife(float life);
    const std::string& GetPickupText() const { return m_PickupText; }
    const std::vector<std::unique_ptr<CItemEffect>>& GetEffects() const { return m_Effects; }

private:
    void TakeDefinition(const SItemDesc& desc);
    void ShowPickupText();
    void Drift(float dt);

    float m_Age = 0.0f;
    // Seconds; 0 lives until picked up.
    float m_Life = 0.0f;
    // Radians per second of age about the model's own y axis.
    float m_SpinRate = 1.0f;
    std::string m_PickupText;
    std::vector<std::unique_ptr<CItemEffect>> m_Effects;
    // The camera's drift velocity of the last step.
    Corvath::Vector3 m_Drift;
    Corvath::CountedPtr<Corvath::CModel> m_Model;
};
