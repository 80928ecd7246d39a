/*
 * Turns the mission's authored elements into overlay controls and keeps them current.
 * BuildElementDisplays makes a hidden control per element and stores it in the element, together
 * with the variable, timer or object its link id names. SetElementVisible then shows it, and the
 * refresh methods walk the game's elements and write new values into the stored controls. Variable
 * texts change when they are told of a variable, while timer texts and health bars are polled and
 * skipped when hidden. Timers and objects may vanish during play, so the polling methods look them
 * up again by id before reading them.
 */
#include "Core/Game.h"
#include "Core/GameElement.h"
#include "Core/GameTimerEntry.h"
#include "Core/GameVariable.h"
#include "Core/Services/ValueText.h"
#include "GameObject/MatterObject.h"
#include "Menu/MissionMenu/MissionMenu.h"
#include "Menu/MissionMenu/OverlayLayout.h"

#include "Interface/Control/ProgressBar.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GroupBoxDesc.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"
#include "Interface/ProgressBarDesc.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr const char* kValueColour = "<0xFFFFFFFF>";
constexpr const char* kErrorText = "<0xFFFF0000>Error";
constexpr float kBoxEdge = 1.0f / 6.0f;
constexpr float kBarInset = 1.0f / 6.0f;
// The order must match the piece indices of the records, because FillFramed stores each image at
// the index of its name.
constexpr std::array<const char*, Corvath::kEdgePieceCount> kPieceNames{
    "topleft", "topright", "bottomleft", "bottomright", "top", "bottom", "left", "right"};

std::string MenuImage(const std::string& name)
{
    return "Data/Menus/" + name + ".png";
}

// Takes the images for a record; the loader's references stay in held for as long as controls are made.
template <typename Desc, typename Pieces>
void FillFramed(Desc& desc, Pieces& pieces, const std::vector<std::string>& states,
                const std::string& control, const MenuTextureLoader& load,
                std::vector<Corvath::CountedPtr<Corvath::ITexture>>& held)
{
    // Stops at the shorter of the two lists: surplus images are not loaded, and slots without an
    // image keep the record's default.
    for (size_t state = 0; state < states.size() && state < desc.m_Textures.size(); ++state)
    {
        held.push_back(load(states[state]));
        // The record keeps a bare pointer to the texture, not to the vector's entry, so it stays
        // valid when held grows.
        desc.m_Textures[state] = held.back().Get();
    }
    for (size_t piece = 0; piece < kPieceNames.size(); ++piece)
    {
        // For control "groupbox" and piece "top" this loads Data/Menus/groupbox_top.png.
        held.push_back(load(MenuImage(control + "_" + kPieceNames[piece])));
        pieces[piece] = held.back().Get();
    }
}

IMatterObject* MatterOf(IGameObject* object)
{
    // The object's own answer guards the static_cast; null and objects of other kinds both come
    // out as null.
    return object != nullptr && object->IsMatterObject() ? static_cast<IMatterObject*>(object) : nullptr;
}

// The object's shield over its maximum; 1 without a maximum.
float LifeFraction(const IMatterObject& object)
{
    const float maximum = object.GetStats().m_Shield;
    // A shield of 150 with a maximum of 200 gives 0.75. The test also keeps a zero maximum out of
    // the division.
    return maximum > 0.0f ? object.ShipLifeValue() / maximum : 1.0f;
}

void ShowLife(Corvath::CProgressBar& bar, const IMatterObject& object)
{
    bar.SetValue(LifeFraction(object));
    if (auto* const textured = dynamic_cast<Corvath::CTexturedProgressBar*>(&bar))
    {
        // The colour is taken from the value the bar now holds, so SetValue has to come first. A
        // bar without textures only gets the value.
        textured->SetFillColor(HealthBarColour(bar.GetValue()));
    }
}

IGameObject* FindLinkedObject(const CGame& game, const SGameElement& element)
{
    // A negative id means no link. It is tested before the cast, which would turn -1 into
    // 4294967295, a seemingly valid id.
    return element.m_LinkedId >= 0 ? game.GetObject(static_cast<uint32_t>(element.m_LinkedId)) : nullptr;
}

template <typename Control> void Place(Control& control, const SElementPlacement& placement)
{
    control.SetAnchor(placement.m_Anchor);
    control.SetPosition(placement.m_X, placement.m_Y);
    // Every display starts hidden; SetElementVisible is what brings it up.
    control.SetVisible(false);
}
} // namespace

void CMissionMenu::BuildElementDisplays(CGame& game)
{
    const int32_t count = game.GetElementCount();
    // One pass per type, so boxes are made before bars and bars before texts, whatever their order
    // in the game: text, box, bar is built as box, bar, text. A second call would make new
    // controls and overwrite the pointers to the first ones.
    for (const uint32_t type : {GAME_ELEMENT_BOX, GAME_ELEMENT_BAR, GAME_ELEMENT_TEXT})
    {
        for (int32_t i = 0; i < count; ++i)
        {
            SGameElement* const element = game.GetElement(i);
            if (element == nullptr || element->m_Type != type)
            {
                continue;
            }
            if (type == GAME_ELEMENT_BOX)
            {
                BuildBox(*element, m_Load);
            }
            else if (type == GAME_ELEMENT_BAR)
            {
                BuildBar(game, *element, m_Load);
            }
            else
            {
                BuildText(game, *element);
            }
        }
    }
}

void CMissionMenu::BuildBox(SGameElement& element, const MenuTextureLoader& load)
{
    // Lives until the end of the method, so the textures are still referenced while the factory
    // makes the box.
    std::vector<Corvath::CountedPtr<Corvath::ITexture>> held;
    Corvath::SGroupBoxDesc desc;
    FillFramed(desc, desc.m_EdgeTextures, MenuStateImages("groupbox"), "groupbox", load, held);
    desc.m_Edge = kBoxEdge;
    const SElementPlacement placement = PlaceElement(element);
    desc.m_Anchor = placement.m_Anchor;
    Corvath::IFrame* const box = m_Interface->GetFactory()->CreateGroupBox(
        &desc, m_Interface.get(), placement.m_X, placement.m_Y, placement.m_Width, placement.m_Height);
    if (box != nullptr)
    {
        Place(*box, placement);
        element.m_BoxControl = box;
    }
}

void CMissionMenu::BuildBar(const CGame& game, SGameElement& element, const MenuTextureLoader& load)
{
    std::vector<Corvath::CountedPtr<Corvath::ITexture>> held;
    Corvath::SProgressBarDesc desc;
    // A bar is never hovered: it has no hover image.
    std::vector<std::string> states = MenuStateImages("progressbar");
    // Cuts the list just before the hover entry, so FillFramed loads nothing for that state or
    // those after it.
    states.resize(Corvath::STATE_HOVER);
    states[Corvath::STATE_NORMAL] = MenuImage("progressbar_rotate_normal");
    FillFramed(desc, desc.m_PieceTextures, states, "progressbar", load, held);
    held.push_back(load(MenuImage("progressbar_fill")));
    // The fill is not among kPieceNames, so it needs its own load and its own index.
    desc.m_PieceTextures[Corvath::SProgressBarDesc::kFillPiece] = held.back().Get();
    const SElementPlacement placement = PlaceElement(element);
    desc.m_Anchor = placement.m_Anchor;
    auto* const bar = dynamic_cast<Corvath::CProgressBar*>(m_Interface->GetFactory()->CreateProgressBar(
        &desc, m_Interface.get(), placement.m_X, placement.m_Y, placement.m_Width, placement.m_Height));
    if (bar == nullptr)
    {
        return;
    }
    Place(*bar, placement);
    bar->SetEdge(kBarInset);
    element.m_BarControl = bar;
    // A bar with another mapping has no object to read, so its value is left as the control was
    // created.
    if (element.m_Mapping != ELEMENT_MAPS_OBJECT)
    {
        return;
    }
    // Kept even when null: UpdateHealthBars skips a bar without an object, so one that finds none
    // here stays full and white.
    element.m_Object = FindLinkedObject(game, element);
    if (const IMatterObject* const object = MatterOf(element.m_Object))
    {
        ShowLife(*bar, *object);
    }
    else
    {
        // Nothing to follow: full and white.
        bar->SetValue(1.0f);
        if (auto* const textured = dynamic_cast<Corvath::CTexturedProgressBar*>(bar))
        {
            textured->SetFillColor(0xFFFFFFFFu);
        }
    }
}

void CMissionMenu::BuildText(const CGame& game, SGameElement& element)
{
    const SElementPlacement placement = PlaceElement(element);
    Corvath::SFrameDesc desc;
    desc.m_Font = m_Font.Get();
    desc.m_Anchor = placement.m_Anchor;
    desc.m_AlignX = placement.m_AlignX;
    desc.m_AlignY = placement.m_AlignY;
    desc.m_TextScale = placement.m_TextScale;
    auto* const text = dynamic_cast<Corvath::CStaticText*>(m_Interface->GetFactory()->CreateStaticText(
        &desc, m_Interface.get(), placement.m_X, placement.m_Y, placement.m_Width, placement.m_Height));
    if (text == nullptr)
    {
        return;
    }
    Place(*text, placement);
    element.m_TextControl = text;
    if (element.m_Mapping == ELEMENT_MAPS_NOTHING)
    {
        text->SetString(kValueColour + element.m_Text);
    }
    else if (element.m_Mapping == ELEMENT_MAPS_VARIABLE)
    {
        element.m_Variable = game.FindVariable(element.m_LinkedId);
        // A link id that names no variable shows the error text in the overlay rather than leaving
        // the element blank.
        text->SetString(element.m_Variable != nullptr
                            ? kValueColour + FormatFloatTrimmed(element.m_Variable->m_Value)
                            : std::string(kErrorText));
    }
    else if (element.m_Mapping == ELEMENT_MAPS_TIMER)
    {
        element.m_Timer = game.FindTimer(element.m_LinkedId);
        // Both the entry and the timer inside it must exist before the duration can be read.
        const bool found = element.m_Timer != nullptr && element.m_Timer->m_Timer != nullptr;
        // The full duration stands here until UpdateTimerTexts first finds the text visible and
        // replaces it with the time left.
        text->SetString(found ? kValueColour + FormatFloatTrimmed(static_cast<float>(
                                                   element.m_Timer->m_Timer->GetDuration()))
                              : std::string(kErrorText));
    }
}

void CMissionMenu::SetElementVisible(SGameElement& element, const bool visible)
{
    // Recorded even when the element has no control, so the flag keeps what was asked for.
    element.m_Visible = visible ? 1u : 0u;
    // An element's type selects a single builder, so at most one of the three is set by it and the
    // order of the tests does not matter.
    Corvath::IFrame* const display = element.m_TextControl != nullptr  ? element.m_TextControl
                                     : element.m_BoxControl != nullptr ? element.m_BoxControl
                                                                       : element.m_BarControl;
    if (display != nullptr)
    {
        display->SetVisible(visible);
    }
}

void CMissionMenu::RefreshVariableTexts(const CGame& game, const SVariable& variable)
{
    for (int32_t i = 0; i < game.GetElementCount(); ++i)
    {
        const SGameElement* const element = game.GetElement(i);
        // The variable is matched by address, so the caller must pass the very object FindVariable
        // returned, not a copy. Visibility is not tested: a hidden text is kept current and is
        // right the moment it is shown.
        if (element != nullptr && element->m_Type == GAME_ELEMENT_TEXT &&
            element->m_Mapping == ELEMENT_MAPS_VARIABLE && element->m_Variable == &variable &&
            element->m_TextControl != nullptr)
        {
            element->m_TextControl->SetString(kValueColour + FormatFloatTrimmed(variable.m_Value));
        }
    }
}

void CMissionMenu::UpdateTimerTexts(const CGame& game)
{
    for (int32_t i = 0; i < game.GetElementCount(); ++i)
    {
        SGameElement* const element = game.GetElement(i);
        // The stored timer is only tested for null here, not read, as it may be stale. Once it has
        // become null, the element is skipped from then on.
        if (element == nullptr || element->m_Type != GAME_ELEMENT_TEXT ||
            element->m_Mapping != ELEMENT_MAPS_TIMER || element->m_Timer == nullptr ||
            element->m_TextControl == nullptr || !element->m_TextControl->IsVisible())
        {
            continue;
        }
        // The game may have dropped the timer since: it is found again by its id.
        element->m_Timer = game.FindTimer(element->m_LinkedId);
        if (element->m_Timer == nullptr || element->m_Timer->m_Timer == nullptr)
        {
            // The text keeps the last time it showed.
            continue;
        }
        // Rounding up makes 2.1 seconds show as 3, and 0 appears only when no time remains.
        const double left = std::ceil(element->m_Timer->m_Timer->GetRemaining());
        element->m_TextControl->SetString(kValueColour + FormatDuration(static_cast<float>(left)));
    }
}

void CMissionMenu::UpdateHealthBars(const CGame& game)
{
    for (int32_t i = 0; i < game.GetElementCount(); ++i)
    {
        SGameElement* const element = game.GetElement(i);
        // As with the timers, the old pointer is only compared with null. A hidden bar is passed
        // over and catches up at the first update after it is shown.
        if (element == nullptr || element->m_Type != GAME_ELEMENT_BAR ||
            element->m_Mapping != ELEMENT_MAPS_OBJECT || element->m_Object == nullptr ||
            element->m_BarControl == nullptr || !element->m_BarControl->IsVisible())
        {
            continue;
        }
        // The object may have been destroyed since: it is found again by its id, never read through the
        // pointer kept from before.
        element->m_Object = FindLinkedObject(game, *element);
        const IMatterObject* const object = MatterOf(element->m_Object);
        // A dead or vanished object leaves the bar at its last value. The lookup's result was
        // stored, so after a vanished object the bar is not tried again.
        if (object != nullptr && object->IsAlive())
        {
            ShowLife(*element->m_BarControl, *object);
        }
    }
}
