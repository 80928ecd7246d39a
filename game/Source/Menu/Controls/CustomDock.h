#pragma once

#include "Menu/MainMenu/MenuSkin.h"

#include "Graphics/Texture.h"
#include "Interface/Frame.h"
#include "System/FourCC.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Corvath
{
class CInterface;
class CListBox;
class CListElement;
class CStaticImage;
class CStaticText;
class CTexturedButton;
} // namespace Corvath

struct SPlayerProfile;

// The editor of a profile's action dock: a ring of nine buttons (the centre, then eight around it counter-
// clockwise from the right) beside the list of the twelve dock actions. A ring button clicked becomes the
// selected slot; a list row chosen stores its action in the selected slot of the bound profile at once and
// raises 'cstd' 0 on the control, which the owner answers with a sound; saving the profile is the owner's.
// An entry outside the twelve actions shows as the empty slot until an action is chosen for it. Unbound it
// shows only its two headers. The control never raises 'cstd' 1; owners may still answer it. The profile's
// quick-action entry (dock entry 0) is not edited here: the control keeps a label, a name text and a button
// for it, hidden, that carry the entry's action name and images once a profile is bound.
class CCustomDock : public Corvath::IControl
{
public:
    static constexpr uint32_t kEventCode = Corvath::MakeFourCC('c', 's', 't', 'd');
    enum EDockEvent : uint32_t
    {
        DOCK_ASSIGNED = 0,
        DOCK_REFRESHED = 1,
    };
    static constexpr size_t kActionCount = 12;
    static constexpr size_t kRingSlots = 9; // the centre, then the eight around it
    static constexpr float kListWidth = 10.0f;
    static constexpr float kHeaderHeight = 1.0f;
    static constexpr float kButtonSide = 1.5f;
    static constexpr float kRowHeight = 1.25f;
    static constexpr float kIconSide = 1.0f;
    // Of the ring container's height: the ring picture's side and the outer buttons' distance.
    static constexpr float kRingPicture = 0.6f;
    static constexpr float kRingRadius = 0.3f;
    // The ring's centre lies this far above the container's middle, or lower in a container too short for
    // its top button: the container clips what lies outside it.
    static constexpr float kRingRise = 1.0f;

    // Null without an interface; otherwise a new control, added to the parent's client frame when there is
    // a parent. The images are read through the loader.
    static CCustomDock* Create(Corvath::IFrame* parent, Corvath::CInterface* interface, float width,
                               float height, const MenuTextureLoader& load = DeviceTextureLoader());
    CCustomDock(Corvath::CInterface* interface, float width, float height, const MenuTextureLoader& load);
    ~CCustomDock() override;

    // Binds the profile (not owned; null unbinds) and rebuilds the ring and the list; the centre slot is
    // selected.
    void SetProfile(SPlayerProfile* profile);
    // The action rows and the list's scroll bar take the colour (binding tints them with the profile's).
    void SetColour(uint32_t colour) { TintList(colour); }

    // The images of the dock actions, read from the graphics device.
    static MenuTextureLoader DeviceTextureLoader();

    SPlayerProfile* GetProfile() const { return m_Profile; }
    Corvath::CStaticText* GetSelectionHeader() const { return m_SelectionHeader; }
    Corvath::CListBox* GetActionList() const { return m_List; }
    // Slot 0 the centre, 1 to 8 the ring counter-clockwise from the right; null unbound or out of range.
    Corvath::CTexturedButton* GetRingButton(size_t slot) const;
    Corvath::CStaticImage* GetMarker() const { return m_Marker; }
    // The icon of an action's row; null unbound or out of range.
    Corvath::CStaticImage* GetActionIcon(size_t action) const;
    // The ring slot whose entry is selected; -1 unbound.
    int32_t GetSelectedSlot() const { return m_SelectedSlot; }
    // The hidden pieces of the quick-action entry.
    Corvath::CStaticText* GetQuickActionLabel() const { return m_QuickLabel; }
    Corvath::CStaticText* GetQuickActionName() const { return m_QuickName; }
    Corvath::CTexturedButton* GetQuickActionButton() const { return m_QuickButton; }

private:
    struct SRingSlot
    {
        Corvath::CTexturedButton* m_Button = nullptr;
        size_t m_Entry = 0; // into the profile's dock
    };

    void BuildHeaders(float width, float height);
    void BuildQuickAction(float width, float height);
    void RefreshQuickAction();
    void ClearRing();
    void RebuildRing();
    void AddRingButton(float x, float y, size_t entry);
    void RebuildList();
    void AddActionRow(int32_t action, const Corvath::SListElementDesc& look);
    void TintList(uint32_t colour);
    void RefreshRing();
    void Select(size_t slot);
    void Assign(int32_t action);
    // The action a slot shows: its entry, or the empty slot for one outside the twelve.
    int32_t SlotAction(size_t slot) const;
    void ShowActionName(int32_t action);
    Corvath::ITexture* PlainImage(int32_t action) const;
    Corvath::ITexture* SelectedImage(int32_t action) const;

    static bool OnRingClicked(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnActionChosen(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnRowEntered(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnRowLeft(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    std::array<Corvath::CountedPtr<Corvath::ITexture>, kActionCount> m_Plain;
    std::array<Corvath::CountedPtr<Corvath::ITexture>, kActionCount> m_Selected;
    Corvath::CountedPtr<Corvath::ITexture> m_Ring;
    std::array<Corvath::CountedPtr<Corvath::ITexture>, Corvath::kControlStateCount> m_RowImages;
    // The button's look with the skin's labels; its images are the ring's own.
    Corvath::STexturedButtonDesc m_ButtonLook;

    Corvath::CStaticText* m_ActionHeader = nullptr;
    Corvath::CStaticText* m_SelectionHeader = nullptr;
    Corvath::CListBox* m_List = nullptr;
    Corvath::IFrame* m_RingContainer = nullptr;
    std::vector<Corvath::CStaticImage*> m_Icons;
    std::vector<SRingSlot> m_RingSlots;
    Corvath::CStaticImage* m_Marker = nullptr;
    Corvath::CStaticText* m_QuickLabel = nullptr;
    Corvath::CStaticText* m_QuickName = nullptr;
    Corvath::CTexturedButton* m_QuickButton = nullptr;
    SPlayerProfile* m_Profile = nullptr;
    int32_t m_SelectedSlot = -1;
};
