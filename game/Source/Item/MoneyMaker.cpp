/*
 * Builds a coin as an ordinary item description with a mesh, a material, a round shape and one
 * money effect, then has CItem create the object from it. The index picks the model, the value and
 * the type id alike, so kModels and kValues must keep the same order.
 */
#include "Item/MoneyMaker.h"

#include "Item/Item.h"
#include "Item/ItemDesc.h"

#include "Physics/ShapeDesc.h"

#include <memory>
#include <string>

namespace
{
// The models of the coins, by denomination.
constexpr const char* kModels[CMoneyMaker::kKinds] = {
    "Data/Models/Items/material001",
    "Data/Models/Items/material002",
    "Data/Models/Items/material011",
    "Data/Models/Items/material012",
};
} // namespace

IGameObject* CMoneyMaker::MakeMoneyTemplate(const int32_t index)
{
    if (index < 0 || index >= kKinds)
    {
        return nullptr;
    }
    const size_t kind = static_cast<size_t>(index);
    SItemDesc desc;
    desc.m_Mesh = std::string(kModels[kind]) + ".xmsh";
    desc.m_Material = std::string(kModels[kind]) + ".xmat";
    desc.m_AIFunction = kNoAIScript;
    desc.m_Life = kLife;
    desc.m_SparkleColour = kSparkleColour;
    desc.m_SparkleSize = 1.0f;
    auto circle = std::make_unique<Corvath::SCircleShapeDesc>();
    circle->m_Radius = kRadius;
    desc.AddShape(std::move(circle));
    desc.m_Effects.push_back(std::make_unique<CMoneyEffect>(kValues[kind]));
    // Index 2 gives the model material011, a value of 10 and the id kFirstMoneyId + 2.
    return CItem::CreateFromDesc(kFirstMoneyId + static_cast<uint32_t>(index), desc);
}
