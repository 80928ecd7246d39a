/*
 * Implements what ship parts have in common: copying, model creation, stat totals and the bonus
 * list. The definition in m_Desc drives nearly all of it, and the model is built from the mesh and
 * material it names. Bonuses are a plain vector searched by id, in which the same id may appear
 * more than once.
 */
#include "Component/Component.h"

#include "Map/MeshModel.h"

#include "Graphics/Model.h"

#include <array>

namespace
{
// The position is the type index, so the order must not change.
constexpr std::array<uint32_t, 7> kKindsByIndex{
    kComponentHull,   kComponentEngine,         kComponentShield,         kComponentBattery,
    kComponentTurret, kComponentActiveArtifact, kComponentPassiveArtifact};

Corvath::CountedPtr<Corvath::CModel> CopyModel(const Corvath::CModel* const source)
{
    if (source == nullptr)
    {
        return {};
    }
    // Each copy gets a model object of its own, set up with the source's mesh and material,
    // instead of loading them by name again.
    auto model = Corvath::CountedPtr<Corvath::CModel>::Adopt(new Corvath::CModel());
    model->SetMesh(source->GetMesh(), false, false);
    model->SetMaterial(source->GetMaterial());
    return model;
}
} // namespace

int32_t ComponentTypeIndex(const uint32_t kind)
{
    for (size_t i = 0; i < kKindsByIndex.size(); ++i)
    {
        if (kKindsByIndex[i] == kind)
        {
            return static_cast<int32_t>(i);
        }
    }
    // An unknown kind is indistinguishable from a hull, which is also 0.
    return 0;
}

CComponent::CComponent(const uint32_t kind)
{
    m_Desc.m_Kind = kind;
}

CComponent::CComponent(const SComponentDesc& desc, const uint32_t kind) : m_Desc(desc)
{
    // Overrides whatever kind the definition carries, because other code picks a downcast by the
    // kind.
    m_Desc.m_Kind = kind;
    LoadModel();
}

CComponent::CComponent(const CComponent& source)
    : m_Desc(source.m_Desc), m_Model(CopyModel(source.m_Model.Get()))
{
}

CComponent::~CComponent() = default;

void CComponent::LoadModel()
{
    if (!m_Desc.m_Mesh.empty())
    {
        m_Model = MakeMeshModel(m_Desc.m_Mesh, m_Desc.m_Material);
    }
}

void CComponent::Draw(Corvath::IGraphics& graphics)
{
    if (m_Model)
    {
        m_Model->Draw(graphics, nullptr);
    }
}

int32_t CComponent::GetTypeIndex(const uint32_t kind)
{
    return ComponentTypeIndex(kind);
}

// Adds to the totals without clearing them, so the caller starts from zeroed totals and calls this
// once per component.
void CComponent::AddStatsTo(SObjectStats& totals) const
{
    const SObjectStats& own = m_Desc.m_Stats;
    totals.m_Weight += own.m_Weight;
    totals.m_Engine += own.m_Engine;
    totals.m_ControlSpeed += own.m_ControlSpeed;
    totals.m_Shield += own.m_Shield;
    totals.m_Battery += own.m_Battery;
    totals.m_Gravity += own.m_Gravity;
    totals.m_GravityLength += own.m_GravityLength;
    totals.m_GravitySpring += own.m_GravitySpring;
    totals.m_ShieldRegen += own.m_ShieldRegen;
    totals.m_BatteryRegen += own.m_BatteryRegen;
}

void CComponent::AppendBonuses(std::vector<const SBonusEntry*>& bonuses) const
{
    for (const SBonusEntry& entry : m_Desc.m_Bonuses)
    {
        // These point into this component's own vector: they go stale when it is destroyed or when
        // AddBonusSlots makes the vector grow.
        bonuses.push_back(&entry);
    }
}

float CComponent::GetBonus(const int32_t id) const
{
    for (const SBonusEntry& entry : m_Desc.m_Bonuses)
    {
        if (entry.m_Id == id)
        {
            return entry.m_Value;
        }
    }
    return 0.0f;
}

// With two entries of one id holding 0.1 and 0.3, GetBonus gives 0.1, while setting 0.2 changes
// both. Without such an entry nothing happens; a slot has to be given the id through SetBonusId
// first.
void CComponent::SetBonus(const int32_t id, const float value)
{
    for (SBonusEntry& entry : m_Desc.m_Bonuses)
    {
        if (entry.m_Id == id)
        {
            entry.m_Value = value;
        }
    }
}

void CComponent::SetBonusId(const int32_t index, const int32_t id)
{
    if (index >= 0 && static_cast<size_t>(index) < m_Desc.m_Bonuses.size())
    {
        m_Desc.m_Bonuses[static_cast<size_t>(index)].m_Id = id;
    }
}

void CComponent::AddBonusSlots()
{
    m_Desc.m_Bonuses.resize(m_Desc.m_Bonuses.size() + 6);
}

const char* CComponent::SizeName(const int32_t size)
{
    if (size == kSizeSmall)
    {
        return "Small";
    }
    return size == kSizeMedium ? "Medium" : "Large";
}

const char* CComponent::GetSizeLetter() const
{
    // Tested before the size, so a hull shows no letter whatever size it has.
    if (m_Desc.m_Kind == kComponentHull)
    {
        return "-";
    }
    if (m_Desc.m_Size == kSizeSmall)
    {
        return "S";
    }
    return m_Desc.m_Size == kSizeMedium ? "M" : "L";
}
