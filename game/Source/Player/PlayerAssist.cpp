/*
 * Bends the aim toward objects around the range sensor, chooses a target at the tip sensor and
 * colours whatever is targeted or locked. The pull and the choice both walk a sensor's contacts
 * and share one candidate test, which changes with the current action. The raw aim stays
 * untouched, since the pull goes into a separate assisted aim. The chosen target is what the
 * highlighting later colours, unless a lock exists, which then takes its place.
 */
#include "Player/Player.h"
#include "Player/PlayerAimMath.h"

#include "GameObject/ObjectTypeTags.h"
#include "Interface/GuiMath.h"
#include "Physics/Body.h"

#include <cmath>

namespace
{
// Where the gravity beam reaches beyond its length.
constexpr float kGravityReachMargin = 0.5f;
// The nearest contact to the tip sensor is searched from this squared distance down.
constexpr float kFarthestTarget = 100000.0f;

// The object of the body a sensor's contact touches, with the contact point; null when the contact has
// no object.
IMatterObject* TouchedObject(const Corvath::CBody& sensor, const uint32_t index, Corvath::Vector3& point)
{
    const Corvath::SContactInfo contact = sensor.GetContactInfo(index);
    // The sensor can be on either side of a contact, so the other body is whichever one is not the
    // sensor.
    const Corvath::CBody* const other =
        contact.m_FirstBody == &sensor ? contact.m_SecondBody : contact.m_FirstBody;
    point = contact.m_Point;
    return other != nullptr ? static_cast<IMatterObject*>(other->GetUserValue()) : nullptr;
}

float SquaredDistance(const Corvath::Vector3& a, const Corvath::Vector3& b)
{
    const Corvath::Vector3 d = Minus(a, b);
    return d.x * d.x + d.y * d.y;
}

} // namespace

bool CPlayer::IsAssistCandidate(const IMatterObject& object, const Corvath::Vector3& contact) const
{
    const CPlayerShip& ship = *GetShip();
    if (&object == &ship || object.GetBody() == nullptr ||
        !Corvath::NearlyEqual(object.GetBody()->GetPosition().z, 0.0f) || !object.IsVisible() ||
        !object.GetAllowLock())
    {
        return false;
    }
    if (m_CurrentAction != kActionGravity)
    {
        const auto* const other = dynamic_cast<const CShip*>(&object);
        return other != nullptr && !other->IsPlayerShip();
    }
    // Reach is measured to the contact point, not the object's centre, so a large object qualifies
    // by its near edge. A beam length of 10 gives a reach of 10.5, compared squared as 110.25.
    const float reach = ship.GetStats().m_GravityLength + kGravityReachMargin;
    return object.IsGravityable() && (!object.IsGravityHeld() || object.GetMultiGravity()) &&
           SquaredDistance(contact, ship.GetPosition()) <= reach * reach;
}

void CPlayer::AssistAim()
{
    // Set before the early return, so that without assistance or a sensor the assisted aim equals
    // the raw one.
    m_AssistedAim = m_Aim;
    const bool gravity = m_CurrentAction == kActionGravity;
    const bool assisted =
        m_Profile != nullptr && (gravity ? m_Profile->m_LockGravity : m_Profile->m_LockAttack);
    const Corvath::CBody* const sensor = GetShip()->GetRangeSensor();
    if (!assisted || sensor == nullptr)
    {
        return;
    }
    const Corvath::Vector3 centre = sensor->GetPosition();
    float weights = 0.0f;
    Corvath::Vector3 pull;
    for (uint32_t i = 0; i < sensor->GetContacts().Count(); ++i)
    {
        Corvath::Vector3 point;
        const IMatterObject* const object = TouchedObject(*sensor, i, point);
        if (object == nullptr || !IsAssistCandidate(*object, point))
        {
            continue;
        }
        Corvath::Vector3 toward = Minus(object->GetPosition(), centre);
        toward.z = 0.0f;
        const float d = std::sqrt(toward.x * toward.x + toward.y * toward.y);
        // An object can touch the sensor while its centre lies farther out. Beyond 3 its weight
        // would be negative and spoil the average.
        if (d > kAimAssistReach)
        {
            continue;
        }
        toward.Normalize();
        const float weight = AimAssistWeight(d);
        weights += weight;
        pull = Plus(pull, Times(toward, AimAssistPull(d) * weight));
    }
    if (weights > 0.0f)
    {
        // The sum is divided by the weights, so a lone object at d = 1 pulls the full 0.95. With a
        // second one at d = 2 on the opposite side, weights 0.296 and 0.037 leave about 0.63
        // toward the nearer. The check above keeps an empty sum from dividing by zero.
        m_AssistedAim = Plus(m_AssistedAim, Times(pull, 1.0f / weights));
    }
}

void CPlayer::PickTarget()
{
    const Corvath::CBody* const sensor = GetShip()->GetTipSensor();
    IMatterObject* nearest = nullptr;
    float best = kFarthestTarget;
    for (uint32_t i = 0; sensor != nullptr && i < sensor->GetContacts().Count(); ++i)
    {
        Corvath::Vector3 point;
        IMatterObject* const object = TouchedObject(*sensor, i, point);
        const float distance = SquaredDistance(point, sensor->GetPosition());
        if (object != nullptr && IsAssistCandidate(*object, point) && distance < best)
        {
            best = distance;
            nearest = object;
        }
    }
    // The tag is tested after the search, so a nearest candidate that fails it clears the target
    // instead of yielding to the next nearest.
    SetTarget(nearest != nullptr && IsMatterTag(nearest->GetTypeTag()) ? nearest : nullptr);
}

void CPlayer::HighlightTargets()
{
    const Corvath::CBody* const sensor = GetShip()->GetTipSensor();
    if (m_Locked.Get() == nullptr)
    {
        // Without a lock, each object at the tip shows its health bar, candidate or not.
        for (uint32_t i = 0; sensor != nullptr && i < sensor->GetContacts().Count(); ++i)
        {
            Corvath::Vector3 point;
            if (IMatterObject* const object = TouchedObject(*sensor, i, point); object != nullptr)
            {
                object->ShowHealthBar();
            }
        }
        if (m_Target.Get() != nullptr && !m_Target->IsAlive())
        {
            m_Target.Reset();
        }
        else if (m_Target.Get() != nullptr)
        {
            m_Target->SetLockColor(GetColour1());
        }
        return;
    }
    if (!m_Locked->IsAlive())
    {
        ReleaseLock();
        m_Target.Reset();
        return;
    }
    m_Locked->SetLockColor(GetColour1());
    m_Locked->ShowHealthBar();
}
