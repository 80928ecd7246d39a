/*
 * Shows a hull's mesh with an icon and a size badge over each of its sockets. SetHull throws away
 * the images of the previous hull and makes a new pair per socket, Update moves the icons on
 * through the kinds a socket takes, and Draw renders the mesh itself. Mesh and images are scaled
 * by the same half height, which keeps the icons on their sockets. The textures are loaded once in
 * the constructor and shared by all sockets.
 */
#include "Menu/CampaignMenu/HullPreview.h"

#include "Component/HullComponent.h"
#include "Menu/CampaignMenu/HullDrawing.h"

#include "Interface/Control/StaticImage.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"
#include "System/SystemClock.h"

#include <algorithm>

namespace
{
// The position is the kind's bit number in a socket's type mask, so the order must not change
// without the masks: 0 is hull, 1 engine, up to 6 for the passive artifact.
constexpr std::array<const char*, 7> kKindImages{
    "Data/Menus/list_hull.png",     "Data/Menus/list_engine.png", "Data/Menus/list_shield.png",
    "Data/Menus/list_battery.png",  "Data/Menus/list_turret.png", "Data/Menus/list_aartifact.png",
    "Data/Menus/list_partifact.png"};
constexpr std::array<const char*, 3> kSizeImages{"Data/Menus/list_socket_small.png",
                                                 "Data/Menus/list_socket_medium.png",
                                                 "Data/Menus/list_socket_large.png"};

// Clamping keeps the result within the three sizes: a size below small uses the small entry and
// one above large the large entry.
size_t SizeIndex(const int32_t size)
{
    return static_cast<size_t>(std::clamp(size, kSizeSmall, kSizeLarge) - kSizeSmall);
}
} // namespace

// The base gets no parent, and the preview is added to the parent's client frame by hand. The
// parent must not be null; Create checks that.
CHullPreview::CHullPreview(Corvath::IFrame* const parent, const float width, const float height,
                           const MenuTextureLoader& load)
    : IControl(parent->GetInterface(), nullptr, 0.0f, 0.0f, width, height)
{
    parent->GetClientFrame()->AddChild(this);
    for (size_t kind = 0; kind < kKindCount; ++kind)
    {
        m_KindImages[kind] = load(kKindImages[kind]);
    }
    for (size_t size = 0; size < kSizeImages.size(); ++size)
    {
        m_SizeBadges[size] = load(kSizeImages[size]);
    }
}

CHullPreview* CHullPreview::Create(Corvath::IFrame* const container, Corvath::IFrame* const parent,
                                   const float width, const float height, const MenuTextureLoader& load)
{
    if (parent == nullptr)
    {
        return nullptr;
    }
    auto* const preview = new CHullPreview(parent, width, height, load);
    if (container != nullptr)
    {
        container->GetClientFrame()->AddChild(preview);
    }
    return preview;
}

// The images are children: the frame base deletes them with the preview.
CHullPreview::~CHullPreview() = default;

Corvath::CStaticImage* CHullPreview::GetSocketImage(const size_t socket) const
{
    return socket < m_Sockets.size() ? m_Sockets[socket].m_Icon : nullptr;
}

Corvath::CStaticImage* CHullPreview::GetSizeBadge(const size_t socket) const
{
    return socket < m_Sockets.size() ? m_Sockets[socket].m_Badge : nullptr;
}

// The pointer is kept and read again in every Draw, so the preview must be given another hull or
// null before this one is deleted.
void CHullPreview::SetHull(CHullComponent* const hull, const uint32_t primary, const uint32_t secondary)
{
    m_Hull = hull;
    m_Primary = primary;
    m_Secondary = secondary;
    ClearSockets();
    for (int32_t socket = 0; hull != nullptr && socket < hull->GetSocketCount(); ++socket)
    {
        AddSocket(socket);
    }
}

void CHullPreview::ClearSockets()
{
    // The images are children of the preview and would stay on it if only the list were emptied.
    // Either pointer may be null when its image could not be made.
    for (const SSocketImages& socket : m_Sockets)
    {
        for (Corvath::CStaticImage* const image : {socket.m_Icon, socket.m_Badge})
        {
            if (image != nullptr)
            {
                image->Delete();
            }
        }
    }
    m_Sockets.clear();
}

// Adds an entry even when an image could not be made, so that the position in m_Sockets stays
// equal to the hull's socket index. The index must be valid, as the description is used unchecked.
void CHullPreview::AddSocket(const int32_t index)
{
    const SSocketDesc& desc = *m_Hull->GetSocket(index);
    const float side = kIconSides[SizeIndex(desc.m_Size)];
    // The same factor as the mesh scale in Draw. With a height of 8, a preview position of 0.5
    // lands 2 units from the centre.
    const float x = desc.m_PreviewX * m_Height * 0.5f;
    const float y = desc.m_PreviewY * m_Height * 0.5f;
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    const Corvath::SFrameDesc record;
    SSocketImages images;
    images.m_Icon =
        static_cast<Corvath::CStaticImage*>(factory.CreateStaticImage(&record, this, x, y, side, side));
    // The badge moves right and down by a quarter of the icon's side, 0.25 for a medium socket,
    // but keeps one size for all sockets.
    images.m_Badge = static_cast<Corvath::CStaticImage*>(
        factory.CreateStaticImage(&record, this, x + side * 0.25f, y - side * 0.25f, kBadgeSide, kBadgeSide));
    // Starts at bit 1, so the hull kind never enters the cycle. A type of 18 has bits 1 and 4 set
    // and gives the cycle {1, 4}, engine and turret.
    for (size_t kind = 1; kind < kKindCount; ++kind)
    {
        if ((desc.m_Type & (1u << kind)) != 0)
        {
            images.m_Cycle.push_back(kind);
        }
    }
    if (images.m_Icon != nullptr)
    {
        // Image 0 stands in for a socket that takes none of the kinds 1 ... 6.
        images.m_Icon->SetTexture(m_KindImages[images.m_Cycle.empty() ? 0 : images.m_Cycle.front()].Get());
    }
    if (images.m_Badge != nullptr)
    {
        images.m_Badge->SetTexture(m_SizeBadges[SizeIndex(desc.m_Size)].Get());
    }
    m_Sockets.push_back(std::move(images));
}

void CHullPreview::Update()
{
    const double now = m_Interface->GetClock().m_Time;
    // One time stamp serves all sockets, so their icons change together. After a long pause they
    // move one step only, since the stamp is set to now and missed steps are not made up.
    if (now - m_LastStep <= kStepSeconds)
    {
        return;
    }
    m_LastStep = now;
    for (SSocketImages& socket : m_Sockets)
    {
        // An empty cycle has to be left out, as the remainder below would divide by zero.
        if (socket.m_Cycle.empty() || socket.m_Icon == nullptr)
        {
            continue;
        }
        socket.m_Shown = (socket.m_Shown + 1) % socket.m_Cycle.size();
        socket.m_Icon->SetTexture(m_KindImages[socket.m_Cycle[socket.m_Shown]].Get());
    }
}

void CHullPreview::Draw(Corvath::IGraphics& graphics)
{
    Corvath::CModel* const model = m_Hull != nullptr ? m_Hull->GetModel() : nullptr;
    if (model == nullptr)
    {
        return;
    }
    DrawHull(graphics, *model,
             SHullDrawing{.m_Scale = m_Height * 0.5f,
                          .m_Primary = m_Primary,
                          .m_Secondary = m_Secondary,
                          .m_UntintedBody = true});
}
