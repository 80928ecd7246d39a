#pragma once

#include "Graphics/OldMaterial.h"
#include "Math/Vector3.h"

#include <cstdint>
#include <map>
#include <string>

namespace Corvath
{
class IGraphics;
class ITexture;
class IVertexType;
} // namespace Corvath

// What a player's glow, reticle and rings are drawn with: flat quads in the play plane, textured or plain,
// blended by source alpha without depth writes. Textures are loaded from the first graphics that draws
// and kept until the player goes; a file that does not load is left out of every later drawing.
class CPlayerSprites
{
public:
    CPlayerSprites();
    ~CPlayerSprites();
    CPlayerSprites(const CPlayerSprites&) = delete;
    CPlayerSprites& operator=(const CPlayerSprites&) = delete;

    // Null when the file does not load (or the name is empty).
    Corvath::ITexture* Texture(Corvath::IGraphics& graphics, const std::string& name);
    // A square of half size around the centre turned by angle radians, its texture 0 to 1 over it.
    // Nothing is drawn without texture.
    void DrawSquare(Corvath::IGraphics& graphics, Corvath::ITexture* texture, const Corvath::Vector3& centre,
                    float halfSize, float angle, uint32_t colour);
    // A plain band of the width from one point to another, its colour running from the first to the second.
    void DrawBand(Corvath::IGraphics& graphics, const Corvath::Vector3& from, const Corvath::Vector3& to,
                  float width, uint32_t fromColour, uint32_t toColour);

private:
    bool Prepare(Corvath::IGraphics& graphics);

    Corvath::IGraphics* m_Owner = nullptr;
    Corvath::IVertexType* m_VertexType = nullptr;
    std::map<std::string, Corvath::ITexture*> m_Textures;
    Corvath::COldMaterial m_Material;
};
