/*
 * Keeps the state that world objects share, with a reference count that decides when an object is
 * deleted and callbacks that report its changes. Activation and ghosting raise events; ghosting
 * also ends in the OnGhostChanged hook, through which a derived class follows the new mask.
 * Remove, Destroy and Expire only mark the life state: the object exists until its last reference
 * is released.
 */
#include "GameObject/GameObject.h"

#include "GameObject/ObjectMath.h"
#include "GameObject/ObjectTypeTags.h"

IGameObject::IGameObject(const uint32_t typeTag) : m_TypeTag(typeTag)
{
}

IGameObject::~IGameObject() = default;

// A count of 0 means that deletion has begun, so the reference is refused instead of reviving the
// object. A failed exchange reloads count, and the loop tests it for 0 again.
IGameObject* IGameObject::AddRef()
{
    uint32_t count = m_RefCount.load();
    do
    {
        if (count == 0)
        {
            return nullptr;
        }
    } while (!m_RefCount.compare_exchange_weak(count, count + 1));
    return this;
}

// Only the call that takes the count from 1 to 0 deletes, so the caller must not touch the object
// after true.
bool IGameObject::Release()
{
    uint32_t count = m_RefCount.load();
    do
    {
        // A stray release during the destruction does not destroy a second time.
        if (count == 0)
        {
            return false;
        }
    } while (!m_RefCount.compare_exchange_weak(count, count - 1));
    if (count != 1)
    {
        return false;
    }
    delete this;
    return true;
}

void IGameObject::AddEventCallback(const uint32_t subCode, const GameObjectCallback callback,
                                   void* const user)
{
    AddHandler(kGameObjectEvent, subCode, callback, user);
}

void IGameObject::RemoveEventCallback(const uint32_t subCode, const GameObjectCallback callback)
{
    RemoveHandler(kGameObjectEvent, subCode, callback);
}

void IGameObject::RaiseObjectEvent(const uint32_t subCode)
{
    RaiseEvent(this, Corvath::SEvent{kGameObjectEvent, subCode}, static_cast<void*>(nullptr));
}

bool IGameObject::IsMatterObject() const
{
    return IsMatterTag(m_TypeTag);
}

bool IGameObject::IsSupportObject() const
{
    return IsSupportTag(m_TypeTag);
}

void IGameObject::SetID(const uint32_t id)
{
    m_InstanceId = id;
}

void IGameObject::Remove()
{
    m_LifeState = ELifeState::Removed;
}

void IGameObject::Destroy()
{
    m_LifeState = ELifeState::Destroyed;
}

void IGameObject::Expire()
{
    m_LifeState = ELifeState::Expired;
}

void IGameObject::SetActive(const bool active)
{
    if (active == m_Active)
    {
        return;
    }
    m_Active = active;
    RaiseObjectEvent(active ? kObjectActivated : kObjectDeactivated);
}

void IGameObject::SetAutoActivation(const bool automatic)
{
    m_AutoActivation = automatic;
}

void IGameObject::SetStartDistance(const float distance)
{
    m_StartDistance = distance;
}

void IGameObject::SetEndDistance(const float distance)
{
    m_EndDistance = distance;
}

// The new mask is stored before the event and the hook, so both see it. Going from 1 to 3 raises
// no event, as the object stays ghosted, but still calls the hook.
void IGameObject::ChangeGhostMask(const uint32_t mask)
{
    const bool wasGhosted = m_GhostMask != 0;
    m_GhostMask = mask;
    if (!wasGhosted)
    {
        RaiseObjectEvent(kObjectGhosted);
    }
    else if (mask == 0)
    {
        RaiseObjectEvent(kObjectUnghosted);
    }
    OnGhostChanged();
}

void IGameObject::SetGhost(const uint32_t mask)
{
    if (mask != m_GhostMask)
    {
        ChangeGhostMask(mask);
    }
}

void IGameObject::AddGhost(const int32_t n)
{
    ChangeGhostMask(m_GhostMask | MaskBit(n));
}

// An unghosted object is skipped, because ChangeGhostMask would report it as ghosted.
void IGameObject::SubtractGhost(const int32_t n)
{
    if (m_GhostMask != 0)
    {
        ChangeGhostMask(m_GhostMask & ~MaskBit(n));
    }
}

void IGameObject::SetDifficulty(const uint32_t mask)
{
    m_DifficultyMask = mask;
}

void IGameObject::AddDifficulty(const int32_t n)
{
    m_DifficultyMask |= MaskBit(n);
}

void IGameObject::SubtractDifficulty(const int32_t n)
{
    m_DifficultyMask &= ~MaskBit(n);
}

void IGameObject::SetPlayers(const uint32_t mask)
{
    m_PlayersMask = mask;
}

void IGameObject::AddPlayers(const int32_t n)
{
    m_PlayersMask |= MaskBit(n);
}

void IGameObject::SubtractPlayers(const int32_t n)
{
    m_PlayersMask &= ~MaskBit(n);
}

uint32_t IGameObject::GetLockColor() const
{
    return m_LockColour;
}

// Red followed by green gives white, and white then stays, whatever colour comes next, until
// ClearLockColor.
void IGameObject::SetLockColor(const uint32_t colour)
{
    m_LockColour = m_LockColour != 0 && m_LockColour != colour ? 0xFFFFFFFF : colour;
}

void IGameObject::ClearLockColor()
{
    m_LockColour = 0;
}

void IGameObject::AddToWorld(Corvath::CSimulation&)
{
}

void IGameObject::RemoveFromWorld(Corvath::CSimulation&)
{
}

void IGameObject::Update()
{
}

// The ghost mask is copied without event or hook; a derived class must bring what depends on it up
// to date itself.
void IGameObject::CopyFrom(const IGameObject& source)
{
    m_DefinitionId = source.m_DefinitionId;
    m_Name = source.m_Name;
    m_LifeState = source.m_LifeState;
    m_AutoActivation = source.m_AutoActivation;
    m_StartDistance = source.m_StartDistance;
    m_EndDistance = source.m_EndDistance;
    m_GhostMask = source.m_GhostMask;
}
