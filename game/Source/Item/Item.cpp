/*
 * Builds pickups from definitions or from other items, then moves, ages, fades and draws them
 * until they are taken or run out. CreateFromDesc goes through Init, and CloneFrom through
 * CopyFrom. After that Update advances the age each step, and Apply hands the effects to a target.
 * Age and life together decide expiry and opacity, and the age also sets the drawn spin. The item
 * listens to its own body's collision events, so it has to be taken off a body before letting go
 * of it.
 */
#include "Item/Item.h"

#include "Core/GameMath.h"
#include "Core/Overlays/DamageText.h"
#include "GameObject/CollisionCategories.h"
#include "GameObject/LockHighlight.h"
#include "GameObject/RunningMission.h"
#include "Item/ItemDesc.h"
#include "Item/ItemEffects.h"
#include "Map/FadedModel.h"
#include "Map/MeshModel.h"

#include "Graphics/Graphics.h"
#include "Graphics/Model.h"
#include "Math/Matrix4.h"
#include "Physics/Body.h"

#include <algorithm>
#include <cstring>

namespace
{
// The synchronisation class of items in the network layer.
constexpr uint32_t kItemSyncClass = 2;

// Effects have a single owner, so each is cloned; the order is kept because Apply follows it.
std::vector<std::unique_ptr<CItemEffect>>
CloneEffects(const std::vector<std::unique_ptr<CItemEffect>>& source)
{
    std::vector<std::unique_ptr<CItemEffect>> effects;
    effects.reserve(source.size());
    for (const auto& effect : source)
    {
        effects.push_back(effect->Clone());
    }
    return effects;
}

platform::gpu::Matrix ToDeviceMatrix(const Corvath::Matrix4& matrix)
{
    platform::gpu::Matrix device;
    device.elements = matrix;
    return device;
}
} // namespace

CItem::CItem() : INetworkMatterObject(kTagItem, kItemSyncClass)
{
    // Items touch ships and tiles; ships and players look for items themselves.
    SetCollideGroup(kItemsCategory);
    SetCollideTarget(kItemsCategory | kTilesCategory);
}

CItem::~CItem()
{
    // The body holds a pointer to this item as its handler; a body that outlives the item would
    // otherwise call into a deleted object.
    if (GetBody() != nullptr)
    {
        GetBody()->RemoveHandler(this);
    }
}

CItem* CItem::CreateFromDesc(const uint32_t definitionId, const SItemDesc& desc)
{
    auto* const item = new CItem();
    if (!item->Init(desc))
    {
        item->Release();
        return nullptr;
    }
    // Has to follow Init, which sets the definition's own id. An id of 0 leaves that one in place.
    if (definitionId != 0)
    {
        item->SetDefinitionId(definitionId);
    }
    return item;
}

CItem* CItem::CloneFrom(const CItem& source)
{
    auto* const item = new CItem();
    item->CopyFrom(source);
    return item;
}

void CItem::TakeDefinition(const SItemDesc& desc)
{
    SetDefinitionId(desc.m_LocalId);
    SetName(desc.m_Name);
    SetTransparent(desc.m_Transparent);
    SetDynamic(desc.m_Dynamic);
    SetGravityable(desc.m_Gravityable);
    SetGravityCentre(desc.m_GravityCentre);
    SetMultiGravity(desc.m_MultiGravityable);
    SetInfiniteShield(desc.m_InfiniteShield);
    SetMaxSway(desc.m_MaxSway);
    SetSparkles(desc.m_Sparkles);
    SetSparkleColor(desc.m_SparkleColour);
    SetSparkleSize(desc.m_SparkleSize);
    SetMoneyDropRate(desc.m_MoneyDropRate);
    SetMoneyDropMin(desc.m_MoneyDropMin);
    SetMoneyDropMax(desc.m_MoneyDropMax);
}

// Stops at the first part that fails and returns false with the item half set up; CreateFromDesc
// then releases it.
bool CItem::Init(const SItemDesc& desc)
{
    TakeDefinition(desc);
    if (!MakeBodyFrom(desc.m_Body, *this))
    {
        return false;
    }
    SetStats(desc.m_Stats);
    // Shield and battery start at the values of the stats, so the stats must be set first.
    SetShield(GetStats().m_Shield, false);
    SetBattery(GetStats().m_Battery, false);
    m_Model = MakeMeshModel(desc.m_Mesh, desc.m_Material);
    if (m_Model->GetMesh() == nullptr || m_Model->GetMaterial() == nullptr)
    {
        return false;
    }
    // Goes through SetLife, not the field, so that a timed item also gets its activity distances.
    SetLife(desc.m_Life);
    m_PickupText = desc.m_PickupText;
    m_Effects = CloneEffects(desc.m_Effects);
    SetAIScript(desc.m_AIFunction);
    return true;
}

// A timed item stays active at a distance so that it keeps ageing. Setting the life back to 0 does
// not restore the earlier distances.
void CItem::SetLife(const float life)
{
    m_Life = life;
    if (life > 0.0f)
    {
        SetStartDistance(kAlwaysActiveDistance);
        SetEndDistance(kAlwaysActiveDistance);
    }
}

IGameObject* CItem::Clone() const
{
    const IRunningMission* const mission = GetRunningMission();
    // Without a running mission copying is allowed.
    if (mission != nullptr && !mission->IsAuthority())
    {
        return nullptr;
    }
    return CloneFrom(*this);
}

// A source that is not an item changes nothing. The age is not copied: a fresh copy of a 10 second
// item that is 8 seconds old has its full 10 seconds ahead.
void CItem::CopyFrom(const IGameObject& source)
{
    const auto* const item = dynamic_cast<const CItem*>(&source);
    if (item == nullptr)
    {
        return;
    }
    // Taken off before the base copies and put on whichever body is there afterwards, so the
    // handler follows the item if its body is replaced.
    if (GetBody() != nullptr)
    {
        GetBody()->RemoveHandler(this);
    }
    INetworkMatterObject::CopyFrom(source);
    if (GetBody() != nullptr)
    {
        GetBody()->AddHandler(this);
    }
    SetLife(item->m_Life);
    m_PickupText = item->m_PickupText;
    m_Effects = CloneEffects(item->m_Effects);
    m_Model = {};
    if (item->m_Model)
    {
        // The copy needs a model of its own because Draw advances the animation on it.
        m_Model = Corvath::CountedPtr<Corvath::CModel>::Adopt(new Corvath::CModel());
        m_Model->SetMesh(item->m_Model->GetMesh(), false, false);
        m_Model->SetMaterial(item->m_Model->GetMaterial());
    }
}

void CItem::Apply(IMatterObject& target, const bool remove)
{
    for (const auto& effect : m_Effects)
    {
        effect->Apply(target);
    }
    // Shown before the removal, as it uses the item's position and sparkle colour.
    ShowPickupText();
    if (!remove)
    {
        return;
    }
    RemoveSparkles();
    // With a life of 0, Update's expiry test fails, so it will not remove the item a second time.
    m_Life = 0.0f;
    Remove();
}

void CItem::ShowPickupText()
{
    IRunningMission* const mission = GetRunningMission();
    if (m_PickupText.empty() || mission == nullptr || !mission->EnablesDamageText() ||
        !mission->ShowsItemPickups())
    {
        return;
    }
    const std::shared_ptr<CDamageText> text =
        mission->SpawnDamageText(0, kPickupTextSize, GetSparkleColor(), GetPosition(), {});
    if (text != nullptr)
    {
        text->SetText(m_PickupText, GetSparkleColor());
    }
}

std::vector<uint32_t> CItem::GetPickupSounds() const
{
    std::vector<uint32_t> sounds;
    for (const auto& effect : m_Effects)
    {
        if (effect->GetPickupSound() != CItemEffect::kNoSound)
        {
            sounds.push_back(effect->GetPickupSound());
        }
    }
    return sounds;
}

float CItem::GetOpacity() const
{
    // With a life of 10, an age of 4 leaves 6, clamped to 1, and an age of 9.25 gives 0.75.
    return m_Life != 0.0f ? std::clamp(m_Life - m_Age, 0.0f, 1.0f) : 1.0f;
}

// Carries timed items along with the camera and slows whatever other motion they have.
void CItem::Drift(const float dt)
{
    const IRunningMission* const mission = GetRunningMission();
    Corvath::Vector3 drift;
    if (m_Life != 0.0f && mission != nullptr && dt > 0.0f)
    {
        // Camera movement per step becomes a velocity: 0.5 in 0.1 seconds is 5. The test above
        // keeps a step length of 0 from dividing.
        const Corvath::Vector3 moved = mission->GetCameraMovement();
        drift = {moved.x / dt, moved.y / dt, 0.0f};
    }
    const Corvath::Vector3 v = GetBody()->GetVelocity();
    const float keep = 1.0f - 2.0f * dt;
    // The last step's drift is taken out before damping and the new one added undamped; otherwise
    // camera speed would pile up. With velocity 5, drift 3 before and now, and a step of 0.1, this
    // is (5 - 3) * 0.8 + 3 = 4.6.
    SetVelocity((v.x - m_Drift.x) * keep + drift.x, (v.y - m_Drift.y) * keep + drift.y,
                (v.z - m_Drift.z) * keep + drift.z);
    // The body does not turn; the visible spin comes from the age in Draw.
    SetAngularVelocity(0.0f);
    m_Drift = drift;
}

void CItem::Update()
{
    const IRunningMission* const mission = GetRunningMission();
    const float dt = mission != nullptr ? mission->GetStepLength() : 0.0f;
    if (GetBody() != nullptr)
    {
        Drift(dt);
    }
    m_Age += dt;
    // An item with a life of 0 does not run out, however old it gets.
    if (m_Life > 0.0f && m_Age >= m_Life)
    {
        RemoveSparkles();
        Remove();
        return;
    }
    FollowWithSparkles();
}

void CItem::Expire()
{
    INetworkMatterObject::Expire();
    // A timed item is now fully transparent, and its next Update removes it.
    m_Age = m_Life;
}

void CItem::Draw(Corvath::IGraphics& graphics, const float dt, const bool force)
{
    // Force overrides invisibility but not a missing model or body.
    if ((!IsVisible() && !force) || !m_Model || GetBody() == nullptr)
    {
        return;
    }
    if (m_Model->GetAnimationTrackCount() == 0)
    {
        m_Model->PlayAnimation("Idle", 0.0f, 1.0f, 1.0f, false);
    }
    m_Model->Animate(dt);
    const IRunningMission* const mission = GetRunningMission();
    const float turn = mission != nullptr ? mission->GetCameraAngle() : 0.0f;
    // Turned by the camera, then about its own y axis by its spin.
    Corvath::Matrix4 world{};
    Corvath::Multiply(world, MakeRotationZ(turn), MakeRotationY(m_SpinRate * m_Age));
    const Corvath::Vector3 position = GetBody()->GetPosition();
    // The position is written after the rotations are multiplied, so they turn the item in place.
    world[12] = position.x;
    world[13] = position.y;
    world[14] = position.z;
    graphics.SetWorldMatrix(ToDeviceMatrix(world));
    // With its material: the first pass sets its textures and render options.
    DrawPassWithOpacity(graphics, *m_Model, 0, GetOpacity());
    DrawLockHighlight(graphics, *m_Model, GetLockColor(), kWholeModel);
    // The lock colour lasts for one draw and must be set again for the next.
    ClearLockColor();
}

// Writes nothing when the buffer is null or too small. The bytes are copied in the machine's own
// order, and the buffer needs no alignment.
bool CItem::WriteCreationRecord(uint8_t* const buffer, const uint32_t room)
{
    if (buffer == nullptr || room < kCreationRecordSize)
    {
        return false;
    }
    const uint32_t id = GetDefinitionId();
    std::memcpy(buffer, &id, sizeof(id));
    return true;
}
