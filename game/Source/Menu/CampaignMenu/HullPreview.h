#pragma once

#include "Menu/MainMenu/MenuSkin.h"

#include "Graphics/Texture.h"
#include "Interface/Frame.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Corvath
{
class CStaticImage;
} // namespace Corvath

class CHullComponent;

// The hull of the item property screen: its mesh in the player's two colours and, over each socket, the
// icon of a kind the socket takes with a badge of the socket's size. A socket that takes several kinds
// steps through their icons once a second of the interface's clock. The hull is not owned.
class CHullPreview : public Corvath::IControl
{
public:
    static constexpr uint32_t kDefaultPrimary = 0xFFFF0000u;
    static constexpr uint32_t kDefaultSecondary = 0xFFFFFFFFu;
    // Seconds each kind icon stays.
    static constexpr double kStepSeconds = 1.0;
    // Icon sides of small, medium and large sockets; the size badge's side.
    static constexpr std::array<float, 3> kIconSides{0.8f, 1.0f, 1.2f};
    static constexpr float kBadgeSide = 1.0f;

    // Placed at (0, 0) of the parent's client frame; the images are read through the loader.
    CHullPreview(Corvath::IFrame* parent, float width, float height, const MenuTextureLoader& load);
    // Null for a null parent; otherwise made under the parent and moved into the container when one is
    // given.
    static CHullPreview* Create(Corvath::IFrame* container, Corvath::IFrame* parent, float width,
                                float height, const MenuTextureLoader& load);
    ~CHullPreview() override;

    // Replaces every image of the previous hull; null shows nothing.
    void SetHull(CHullComponent* hull, uint32_t primary, uint32_t secondary);
    // Steps the kind icons.
    void Update() override;
    void Draw(Corvath::IGraphics& graphics) override;

    CHullComponent* GetHull() const { return m_Hull; }
    size_t GetSocketCount() const { return m_Sockets.size(); }
    // Null out of range.
    Corvath::CStaticImage* GetSocketImage(size_t socket) const;
    Corvath::CStaticImage* GetSizeBadge(size_t socket) const;

private:
    // The kind images in the order hull, engine, shield, battery, turret, active and passive artifact.
    static constexpr size_t kKindCount = 7;

    struct SSocketImages
    {
        Corvath::CStaticImage* m_Icon = nullptr;
        Corvath::CStaticImage* m_Badge = nullptr;
        // Indices into the kind images; the one shown now.
        std::vector<size_t> m_Cycle;
        size_t m_Shown = 0;
    };

    void ClearSockets();
    void AddSocket(int32_t index);

    CHullComponent* m_Hull = nullptr;
    uint32_t m_Primary = kDefaultPrimary;
    uint32_t m_Secondary = kDefaultSecondary;
    double m_LastStep = 0.0;
    std::vector<SSocketImages> m_Sockets;
    std::array<Corvath::CountedPtr<Corvath::ITexture>, kKindCount> m_KindImages;
    std::array<Corvath::CountedPtr<Corvath::ITexture>, 3> m_SizeBadges;
};
