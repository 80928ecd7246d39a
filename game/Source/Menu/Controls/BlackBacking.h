#pragma once

#include "Core/ColouredVertex.h"

#include "Graphics/OldMaterial.h"
#include "Graphics/VertexType.h"
#include "Toolbox/CountedPtr.h"

#include <array>

namespace Corvath
{
class IGraphics;
} // namespace Corvath

// The opaque black rectangle a list control draws under its children, centred on the frame's origin.
class CBlackBacking
{
public:
    CBlackBacking();

    // Nothing without a graphics device's vertex type.
    void Draw(Corvath::IGraphics& graphics, float width, float height);

private:
    Corvath::COldMaterial m_Material;
    Corvath::CountedPtr<Corvath::IVertexType> m_VertexType;
    std::array<SColouredVertex, 4> m_Vertices{};
};
