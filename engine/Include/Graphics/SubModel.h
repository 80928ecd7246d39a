#pragma once

#include "Graphics/SubRenderable.h"

#include <cstdint>

namespace Corvath
{

class CTechnique;

// One group of a model: its draw range in the model's vertex buffer and the technique it is drawn with.
class CSubModel : public ISubRenderable
{
public:
    static constexpr int32_t kTriangleList = 4;

    CSubModel(const CVertexBinding& binding, int32_t startVertex, int32_t primitiveCount)
        : m_Binding(binding), m_StartVertex(startVertex), m_PrimitiveCount(primitiveCount)
    {
    }

    // The technique belongs to the model's material, which outlives it on the sub-model; null draws every
    // pass with the device state as it is.
    void SetTechnique(const CTechnique* technique) { m_Technique = technique; }
    const CTechnique* GetTechnique() const { return m_Technique; }

    void Draw(IGraphics& graphics, const CRenderOptionSet* options) override;
    // A pass the technique does not have draws with the device state as it is.
    void DrawPass(IGraphics& graphics, int32_t pass) override;
    void* GetExtraData() const override { return nullptr; }
    const CVertexBinding& GetVertexBinding() const override { return m_Binding; }
    int32_t GetPrimitiveType() const override { return kTriangleList; }
    int32_t GetStartVertex() const override { return m_StartVertex; }
    int32_t GetPrimitiveCount() const override { return m_PrimitiveCount; }

private:
    CVertexBinding m_Binding;
    const CTechnique* m_Technique = nullptr;
    int32_t m_StartVertex;
    int32_t m_PrimitiveCount;
};

} // namespace Corvath
