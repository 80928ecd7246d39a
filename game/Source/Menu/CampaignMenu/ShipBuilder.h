#pragma once

#include "Menu/CampaignMenu/BuilderStats.h"
#include "Menu/MainMenu/MenuSkin.h"

#include "Graphics/Texture.h"
#include "Interface/Frame.h"
#include "System/FourCC.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Corvath
{
class CListBox;
class CListElement;
class CPopup;
class CStaticImage;
class CStaticText;
} // namespace Corvath

class CComponent;
class CPlayer;
class CPlayerShip;

// Sub-codes of the builder's 'bldr' events, raised on the builder for the hub.
enum EBuilderEvent : uint32_t
{
    BUILDER_SELECTION_CLOSED = 0,
    BUILDER_SELECTION_OPENED = 1,
    BUILDER_INSTALLED = 2,
    BUILDER_REFUSED = 3, // the message popup shows why
    BUILDER_CLICKED = 5,
    BUILDER_HULL_CHOSEN = 6,
    BUILDER_CLEARED = 7, // a socket was emptied
};

// The control with which a player fits the ship between missions. It draws the player's hull, lays a button
// over each socket and lists the inventory components a chosen socket (or the hull slot) takes; hovering a
// candidate shows, stat by stat, how the ship would change, and choosing it installs it. The player, the
// ship and the components are not owned; the skin must outlive the builder.
class CShipBuilder : public Corvath::IControl
{
public:
    static constexpr uint32_t kEventCode = Corvath::MakeFourCC('b', 'l', 'd', 'r');
    // Socket button sides for small, medium and large; the size badge's side; a kind badge's side.
    static constexpr std::array<float, 3> kSocketSides{1.3f, 1.55f, 1.8f};
    static constexpr float kSizeBadgeSide = 1.3f;
    static constexpr float kKindBadgeSide = 0.65f;
    // There is a weapon-group badge for each of the ship's six weapon groups.
    static constexpr int32_t kWeaponGroupBadges = 6;
    static constexpr float kRowHeight = 0.8f;
    static constexpr float kCandidateHeight = 1.25f;
    static constexpr float kPopupWidth = 15.0f;
    static constexpr float kPopupHeight = 3.0f;

    // One button over a socket of the installed hull.
    struct SSocketEntry
    {
        int32_t m_Socket = 0;
        // Counts only the sockets that take turrets.
        int32_t m_TurretOrdinal = -1;
        float m_Side = 0.0f;
        Corvath::IFrame* m_Button = nullptr;
        Corvath::CStaticImage* m_Backdrop = nullptr;
        Corvath::CStaticImage* m_SizeBadge = nullptr;
        // The textures the badges show, by their image names; empty for a turret beyond the badges.
        std::string m_SizeBadgeName;
        std::vector<std::string> m_KindBadgeNames;
        std::vector<Corvath::CStaticImage*> m_KindBadges;
    };

    // One row of the candidate list.
    struct SCandidate
    {
        CComponent* m_Component = nullptr;
        Corvath::CListElement* m_Element = nullptr;
        Corvath::CStaticImage* m_Icon = nullptr;
        Corvath::CStaticImage* m_EquippedOverlay = nullptr;
        Corvath::CStaticImage* m_NewOverlay = nullptr;
        Corvath::CStaticText* m_Name = nullptr;
        // The caption's colour tag and literal.
        std::string m_Colour;
        std::string m_Text;
    };

    // Made under the parent's client frame, with the skin's records and the images read through the loader.
    CShipBuilder(Corvath::IFrame* parent, float width, float height, const CMenuSkin& skin,
                 const MenuTextureLoader& load);
    // Null for a null parent; otherwise made under the parent and moved into the container when one is
    // given.
    static CShipBuilder* Create(Corvath::IFrame* container, Corvath::IFrame* parent, float width,
                                float height, const CMenuSkin& skin, const MenuTextureLoader& load);
    ~CShipBuilder() override;

    // Binds the player (null: none), tints the builder with its primary colour and rebuilds.
    void SetPlayer(CPlayer* player);
    // New socket buttons from the installed hull, the hull name and the stats.
    void Rebuild();
    // The socket buttons from what is installed now, then the stats.
    void RefreshSocketButtons();
    void RefreshStats();
    // Closes the selection panel and shows the main view; 'bldr' 0.
    void CloseSelection();
    // The list elements, the buttons and the message popup take the colour.
    void SetColour(uint32_t colour);
    // A socket entry, or -1 for the hull slot; with open the candidates are listed.
    void SelectSocket(int32_t entry, bool open);
    void OpenSelection();
    // What choosing a candidate does: install it, refuse it with a message, or install a hull.
    void ChooseComponent(CComponent* component);
    // Shows the stats the ship would have with the candidate (null: nothing) in the selected socket, against
    // the ship as it is; the ship is left as it was.
    void PreviewComponent(CComponent* component);
    // The pointer entered or left a frame of the builder.
    void OnEnter(const Corvath::IFrame* frame);
    void OnLeave();
    // The back and the clear buttons of the selection panel.
    void GoBack();
    void ClearSocket();
    // Asked before a socket is filled or emptied (a null component), or the hull chosen (socket -1): true
    // when another computer decides the fitting, which then does not happen here.
    using FitElsewhere = std::function<bool(int32_t socket, CComponent* component)>;
    void SetFitElsewhere(FitElsewhere elsewhere) { m_FitElsewhere = std::move(elsewhere); }
    // The player's components were replaced: nothing listed or chosen is kept.
    void ForgetComponents();
    // Shows the Advanced panel or the Basic one.
    void ShowAdvanced(bool advanced);

    void Draw(Corvath::IGraphics& graphics) override;
    // The frame's state, then the selected entry (-1 none), the open flag and the Advanced flag.
    bool Save(Corvath::NetPacket& writer) override;
    bool Load(Corvath::NetPacket& reader) override;

    CPlayer* GetPlayer() const { return m_Player; }
    const std::vector<SSocketEntry>& GetSocketEntries() const { return m_Entries; }
    const std::vector<SCandidate>& GetCandidates() const { return m_Candidates; }
    // -1: the hull slot (or nothing selected while the selection is closed).
    int32_t GetSelectedEntry() const { return m_Selected; }
    bool IsSelectionOpen() const { return m_Open; }
    bool IsAdvancedShown() const { return m_AdvancedShown; }
    CComponent* GetCurrentComponent() const { return m_Current; }
    // Texts as shown, colour tag included.
    std::string GetHullName() const;
    std::string GetDescription() const;
    std::string GetHeader() const;
    std::string GetNoMatchingText() const;
    bool IsNoMatchingShown() const;
    // The value text of a stat on the Basic (false) or Advanced (true) panel; empty when not on it.
    std::string GetStatText(int32_t stat, bool advanced) const;
    Corvath::CPopup* GetMessagePopup() const { return m_Popup; }
    bool IsMessageOpen() const;
    std::string GetMessage() const;
    Corvath::IFrame* GetMainView() const { return m_MainView; }
    Corvath::IFrame* GetSelectionPanel() const { return m_SelectionPanel; }
    Corvath::IFrame* GetBackButton() const { return m_BackButton; }
    Corvath::IFrame* GetClearButton() const { return m_ClearButton; }
    Corvath::IFrame* GetHullSlotButton() const { return m_HullButton; }
    Corvath::IFrame* GetStatIcon(int32_t stat, bool advanced) const;
    // The kind icons of the selection panel: their image names, empty when blank.
    std::vector<std::string> GetKindIconNames() const;
    uint32_t GetColour() const { return m_Colour; }

private:
    struct SStatPanel
    {
        Corvath::IFrame* m_Panel = nullptr;
        Corvath::IFrame* m_Switch = nullptr;
        std::array<Corvath::CStaticImage*, kBuilderStatCount> m_Icons{};
        std::array<Corvath::CStaticText*, kBuilderStatCount> m_Values{};
    };

    // Construction (ShipBuilder.cpp).
    void LoadTextures();
    void BuildMainView();
    void BuildStatPanel(SStatPanel& panel, bool advanced);
    void BuildSelectionPanel();
    void BuildTintedButtons();
    void DeleteFrame(Corvath::IFrame*& frame);
    Corvath::ITexture* Texture(const std::string& name) const;
    Corvath::IFrame* AddImageButton(Corvath::IFrame* parent, const std::string& caption,
                                    const std::string& image, const std::string& hoverImage, float x, float y,
                                    float side, uint32_t anchor);
    Corvath::CStaticImage* AddImage(Corvath::IFrame* parent, const std::string& image, float x, float y,
                                    float width, float height, uint32_t anchor = 0);
    Corvath::CStaticText* AddText(Corvath::IFrame* parent, const std::string& text, float x, float y,
                                  float width, float height, uint32_t anchor = 0, int32_t alignX = 1);
    // Sockets (ShipBuilderSockets.cpp).
    void DeleteEntries();
    void AddEntry(int32_t socket, int32_t turretOrdinal);
    void AddKindBadges(SSocketEntry& entry, uint32_t type, float x, float y);
    CPlayerShip* Ship() const;
    // Selection (ShipBuilderSelection.cpp).
    void BuildSelectionList();
    void AddCandidate(CComponent& component, int32_t socketSize);
    void ShowMessage(const std::string& text, Corvath::IFrame* over);
    void ChooseForSocket(CComponent& component);
    void ChooseHull(CComponent& component);
    void WritePreviewTexts(const SShipReading& now);
    void HoverCandidate(const SCandidate& candidate, bool hovered);
    const SCandidate* CandidateOf(const Corvath::IFrame* frame) const;
    // Events (ShipBuilderEvents.cpp).
    void RegisterHandlers();
    bool OnClick(const Corvath::IFrame* sender);
    static bool OnPointerEntered(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnPointerLeft(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnListChoice(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnPointerReleased(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter,
                                  void* user);

    const CMenuSkin& m_Skin;
    const MenuTextureLoader m_Load;
    CPlayer* m_Player = nullptr;
    FitElsewhere m_FitElsewhere;
    uint32_t m_Colour = 0xFFFFFFFFu;
    float m_ViewScale = 0.0f;
    float m_ViewOffsetX = 0.0f;
    std::vector<SSocketEntry> m_Entries;
    int32_t m_Selected = -1;
    CComponent* m_Current = nullptr;
    bool m_Open = false;
    bool m_AdvancedShown = false;
    SShipReading m_Reference;
    // Read on first use; the component's own icons join the builder's images.
    mutable std::map<std::string, Corvath::CountedPtr<Corvath::ITexture>> m_Textures;

    Corvath::IFrame* m_MainView = nullptr;
    SStatPanel m_Basic;
    SStatPanel m_Advanced;
    Corvath::IFrame* m_HullButton = nullptr;
    Corvath::IFrame* m_HullIconButton = nullptr;
    Corvath::CStaticText* m_HullName = nullptr;
    Corvath::CStaticText* m_Description = nullptr;
    Corvath::IFrame* m_SelectionPanel = nullptr;
    Corvath::IFrame* m_BackButton = nullptr;
    Corvath::IFrame* m_ClearButton = nullptr;
    Corvath::CStaticText* m_Header = nullptr;
    std::array<Corvath::CStaticImage*, 6> m_KindIcons{};
    std::array<std::string, 6> m_KindIconNames;
    Corvath::CListBox* m_List = nullptr;
    Corvath::CStaticText* m_NoMatching = nullptr;
    std::vector<SCandidate> m_Candidates;
    Corvath::CPopup* m_Popup = nullptr;
};
