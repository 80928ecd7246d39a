/*
 * Turns a ship into a door: it is built and copied as a ship, then loses its bars and gets a model
 * that can animate. Hits and callers go through SetOpen, which lets only the authority change the
 * state and tells the other machines when hosting; a state from the host comes in through
 * ApplyHostState. Both end in ChangeOpen, which plays the animation, stores the state, renews the
 * collision filter and plays the sound.
 */
#include "Ship/Door.h"

#include "Core/Overlays/HealthBar.h"
#include "GameObject/CollisionCategories.h"
#include "GameObject/RunningMission.h"

#include "Graphics/AnimationTrack.h"
#include "Graphics/Material.h"
#include "Graphics/Mesh.h"
#include "Graphics/Model.h"
#include "Physics/Body.h"

CDoor::CDoor(const uint32_t creationKind, const uint32_t creationSource) : CShip(creationKind, creationSource)
{
    SetCollideGroup(kDoorCollideGroup);
    SetCollideTarget(kDoorCollideTarget);
}

CDoor* CDoor::CreateDoor(const SShipDesc& desc, const uint32_t definitionId)
{
    auto* const door = new CDoor(kMadeFromDefinition, definitionId);
    if (!door->Init(desc))
    {
        door->Release();
        return nullptr;
    }
    return door;
}

bool CDoor::Init(const SShipDesc& desc)
{
    if (!CShip::Init(desc))
    {
        return false;
    }
    // The ship's Init has just made a shield bar, so the bars can only be dropped after it.
    SetShieldBar(nullptr);
    SetBatteryBar(nullptr);
    AnimateModel();
    return true;
}

IGameObject* CDoor::Clone() const
{
    auto* const door = new CDoor(kClonedFromObject, GetID());
    door->CopyFrom(*this);
    return door;
}

void CDoor::CopyFrom(const IGameObject& source)
{
    // The ship's copy makes a new shield bar and a model that does not animate, so the steps of
    // Init are repeated. m_Open is not copied: a new clone starts closed.
    CShip::CopyFrom(source);
    SetShieldBar(nullptr);
    SetBatteryBar(nullptr);
    AnimateModel();
}

void CDoor::AnimateModel()
{
    Corvath::CModel* const model = GetModel();
    // A model that is already animated is left alone, so calling this again does no harm.
    if (model == nullptr || model->IsAnimated() || model->GetMesh() == nullptr ||
        model->GetMesh()->GetAnimations().empty())
    {
        return;
    }
    // Held while the model lets go of them and takes them again.
    const auto mesh = Corvath::CountedPtr<Corvath::CMesh>::Share(model->GetMesh());
    const auto material = Corvath::CountedPtr<Corvath::CMaterial>::Share(model->GetMaterial());
    model->SetMesh(mesh.Get(), true, true);
    model->SetMaterial(material.Get());
}

int32_t CDoor::GetKind() const
{
    // This is the maximum from the stats, not the current charge, so draining the battery does not
    // change the kind.
    const float battery = GetStats().m_Battery;
    return battery > 0.0f ? 1 : (battery < 0.0f ? -1 : 0);
}

uint32_t CDoor::GetSoundId() const
{
    const int32_t kind = GetKind();
    return kind > 0 ? kSoundOpensOnHit : (kind < 0 ? kSoundPassable : kSoundSolid);
}

void CDoor::ApplyCollisionFilter()
{
    Corvath::CBody* const body = GetBody();
    if (body == nullptr)
    {
        return;
    }
    const bool ghosted = IsGhosted();
    // An open door of kind 1 gets category 0 and mask 0 and touches nothing; closed, or of kind 0,
    // it gets its own group and target. A ghost keeps a category of its own but also has mask 0.
    body->SetCollisionCategory(ghosted ? kGhostCategory : (Passable() ? 0 : GetCollideGroup()));
    body->SetCollisionMask(ghosted || Passable() ? 0 : GetCollideTarget());
}

// Unlike a ship's, a door's turrets are not told to cease fire when it turns ghost.
void CDoor::SetGhost(const uint32_t mask)
{
    INetworkMatterObject::SetGhost(mask); // NOLINT(bugprone-parent-virtual-call): skips the ship's cease-fire
    ApplyCollisionFilter();
}

void CDoor::AddGhost(const int32_t n)
{
    INetworkMatterObject::AddGhost(n); // NOLINT(bugprone-parent-virtual-call): skips the ship's cease-fire
    ApplyCollisionFilter();
}

void CDoor::Update()
{
    // The ship's Update is not called; only the collected collision damage and the sparkles are
    // handled here.
    IRunningMission* const mission = GetRunningMission();
    FlushCollisionDamage(mission != nullptr ? mission->GetGameTime() : 0.0);
    FollowWithSparkles();
}

// Hits open a door of kind above 0; its shield never changes.
void CDoor::ChangeShield(const float amount, const Corvath::Vector3&, bool, const bool show)
{
    AddShield(amount, show);
}

void CDoor::AddShield(const float amount, const bool show)
{
    // The amount only serves as a trigger: with kind 1, -5 opens the door, while +5 or a loss that
    // is not shown does nothing.
    if (GetKind() > 0 && amount < 0.0f && show)
    {
        SetOpen(true);
    }
}

void CDoor::PlayDoorAnimation(const bool open)
{
    Corvath::CModel* const model = GetModel();
    if (model == nullptr)
    {
        return;
    }
    for (int32_t index = 0; index < model->GetAnimationTrackCount(); ++index)
    {
        // Ends whatever still runs, so that a door reversed halfway does not play both animations
        // at once.
        model->GetAnimationTrack(index)->m_Finished = true;
    }
    model->PlayAnimation(open ? "open" : "close", 0.0f, 1.0f, 1.0f, false);
}

bool CDoor::SetOpen(const bool open)
{
    IRunningMission* const mission = GetRunningMission();
    if (open != m_Open)
    {
        // Without authority a change is refused here and has to come from the host. A call that
        // asks for the present state passes on and just plays the sound again.
        if (mission != nullptr && !mission->IsAuthority())
        {
            return false;
        }
        if (mission != nullptr && mission->IsHosting())
        {
            mission->SendDoorState(GetNetworkId(), open);
        }
    }
    return ChangeOpen(open, mission);
}

void CDoor::ApplyHostState(const bool open)
{
    // Skips the authority check and sends nothing, since the host has already decided.
    ChangeOpen(open, GetRunningMission());
}

bool CDoor::ChangeOpen(const bool open, IRunningMission* const mission)
{
    // Compared before the state is stored, or the animation would never start.
    if (open != m_Open)
    {
        PlayDoorAnimation(open);
    }
    // Must come before the filter is renewed, because Passable reads it. Kind 0 needs no renewal,
    // as it is solid in both states.
    m_Open = open;
    if (GetKind() != 0)
    {
        ApplyCollisionFilter();
    }
    if (mission == nullptr)
    {
        return false;
    }
    const Corvath::Vector3 position = GetPosition();
    mission->PlaySoundAt(GetSoundId(), {position.x, position.y, 0.0f});
    return true;
}
