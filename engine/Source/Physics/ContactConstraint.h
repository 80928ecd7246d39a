#pragma once

namespace Corvath
{

struct Contact;

// Position correction leaves a contact this deep alone and works deeper ones down to it, so that a resting
// contact goes on touching from step to step. Circles touch only where they overlap: at half this depth, a
// pile of two thousand circles lost and remade its contacts each step and fell into itself.
constexpr float kAllowedPenetration = 0.0075f;

// The non-penetration and friction constraint of one contact. The island solver works it out with the
// other contacts of its island and stores here the step's accumulated normal and tangent impulses, which
// collision handlers read to judge an impact; a contact that goes on touching starts the next step from
// them.
class CContactConstraint final
{
public:
    explicit CContactConstraint(Contact& owner) : m_Owner(owner) {}
    CContactConstraint(const CContactConstraint&) = delete;
    CContactConstraint& operator=(const CContactConstraint&) = delete;

    Contact& GetOwner() const { return m_Owner; }
    float GetNormalImpulse() const { return m_NormalImpulse; }
    float GetTangentImpulse() const { return m_TangentImpulse; }
    void StoreImpulses(float normal, float tangent)
    {
        m_NormalImpulse = normal;
        m_TangentImpulse = tangent;
    }
    void ClearImpulses() { StoreImpulses(0.0f, 0.0f); }

private:
    Contact& m_Owner;
    float m_NormalImpulse = 0.0f;
    float m_TangentImpulse = 0.0f;
};

} // namespace Corvath
