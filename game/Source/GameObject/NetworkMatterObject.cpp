/*
 * Packs a matter object's body state and life for the network and applies what arrives. Velocity,
 * spin and life are taken at once where the mask names them, while position and angle come
 * separately as steps added to the body. Without a body the packed values are zeros.
 */
#include "GameObject/NetworkMatterObject.h"

#include "Physics/Body.h"

namespace
{

bool Has(const uint16_t mask, const ENetField field)
{
    // The enum index is the bit: kNetLife is 10, so it counts as sent when 0x0400 is set in the
    // mask.
    return (mask & (1u << field)) != 0;
}

} // namespace

void INetworkMatterObject::SetID(const uint32_t id)
{
    IMatterObject::SetID(id);
    SetNetworkId(id);
}

SNetObjectFields INetworkMatterObject::GetNetworkFields()
{
    SNetObjectFields fields;
    Corvath::CBody* const body = GetBody();
    if (body == nullptr)
    {
        return fields;
    }
    const Corvath::Vector3& position = body->GetPosition();
    const Corvath::Vector3& velocity = body->GetVelocity();
    const Corvath::Vector3& spin = body->GetAngularVelocity();
    // The order must match ENetField, because the receiver reads by index; state and cursor go out
    // as 0 here.
    fields.m_Values = {
        position.x, position.y, position.z, velocity.x,      velocity.y, velocity.z, body->GetAngle(),
        spin.x,     spin.y,     spin.z,     ShipLifeValue(), 0.0f,       0.0f,       0.0f};
    return fields;
}

void INetworkMatterObject::TakeNetworkFields(const SNetObjectFields& fields, const uint16_t mask)
{
    // Comes before the body check, so life is taken even without a body; an authoritative object
    // keeps its own shield.
    if (Has(mask, kNetLife) && !IsAuthoritative())
    {
        // Within the object's own shield: a peer's value never raises it past its maximum.
        SetShield(fields.m_Values[kNetLife], true);
    }
    Corvath::CBody* const body = GetBody();
    if (body == nullptr)
    {
        return;
    }
    const auto& v = fields.m_Values;
    Corvath::Vector3 velocity = body->GetVelocity();
    // A component whose bit is clear keeps the body's present value.
    velocity = {Has(mask, kNetVelocityX) ? v[kNetVelocityX] : velocity.x,
                Has(mask, kNetVelocityY) ? v[kNetVelocityY] : velocity.y,
                Has(mask, kNetVelocityZ) ? v[kNetVelocityZ] : velocity.z};
    body->SetVelocity(velocity);
    Corvath::Vector3 spin = body->GetAngularVelocity();
    spin = {Has(mask, kNetAngularX) ? v[kNetAngularX] : spin.x,
            Has(mask, kNetAngularY) ? v[kNetAngularY] : spin.y,
            Has(mask, kNetAngularZ) ? v[kNetAngularZ] : spin.z};
    body->SetAngularVelocity(spin);
}

void INetworkMatterObject::MoveByNetwork(const Corvath::Vector3& move, const float angle)
{
    Corvath::CBody* const body = GetBody();
    if (body == nullptr)
    {
        return;
    }
    const Corvath::Vector3& position = body->GetPosition();
    // The angle is a difference too: 0.5 on a body at 1.0 sets 1.5.
    body->SetAngle(body->GetAngle() + angle, true);
    body->SetPosition({position.x + move.x, position.y + move.y, position.z + move.z}, true);
}
