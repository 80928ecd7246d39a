#pragma once

#include <cstdint>
#include <string>

namespace Corvath
{
class IFrame;
class CProgressBar;
class CStaticText;
} // namespace Corvath

class IGameObject;
struct SGameTimerEntry;
struct SVariable;

// What an element shows.
enum EGameElementType : uint32_t
{
    GAME_ELEMENT_TEXT = 0,
    GAME_ELEMENT_BAR = 1,
    GAME_ELEMENT_BOX = 2,
};

// The screen point the element's offsets start from.
enum EGameElementAnchor : uint32_t
{
    ELEMENT_ANCHOR_CENTRE = 0,
    ELEMENT_ANCHOR_TOP = 1,
    ELEMENT_ANCHOR_TOP_RIGHT = 2,
    ELEMENT_ANCHOR_RIGHT = 3,
    ELEMENT_ANCHOR_BOTTOM_RIGHT = 4,
    ELEMENT_ANCHOR_BOTTOM = 5,
    ELEMENT_ANCHOR_BOTTOM_LEFT = 6,
    ELEMENT_ANCHOR_LEFT = 7,
    ELEMENT_ANCHOR_TOP_LEFT = 8,
};

// What the element's linked id names.
enum EGameElementMapping : uint32_t
{
    ELEMENT_MAPS_NOTHING = 0, // a text element then shows its own text
    ELEMENT_MAPS_VARIABLE = 1,
    ELEMENT_MAPS_TIMER = 2,
    ELEMENT_MAPS_OBJECT = 3, // a bar shows the object's life
};

// An on-screen element of a game. The game files fill its description; the mission menu resolves the
// linked id and makes, places, owns and draws its controls.
struct SGameElement
{
    // -1 until the game gives it one.
    int32_t m_Id = -1;
    std::string m_Name;
    uint32_t m_Type = GAME_ELEMENT_TEXT;
    // Stored by the mission menu when it shows or hides the element.
    uint32_t m_Visible = 0;
    float m_Width = 20.0f;
    float m_Height = 1.5f;
    float m_OffsetX = 0.0f;
    float m_OffsetY = 0.0f;
    uint32_t m_Anchor = ELEMENT_ANCHOR_TOP;
    int32_t m_LinkedId = -1;
    uint32_t m_Mapping = ELEMENT_MAPS_NOTHING;
    SVariable* m_Variable = nullptr;
    SGameTimerEntry* m_Timer = nullptr;
    IGameObject* m_Object = nullptr;
    std::string m_Text = "Hi";
    Corvath::CStaticText* m_TextControl = nullptr;
    Corvath::IFrame* m_BoxControl = nullptr;
    Corvath::CProgressBar* m_BarControl = nullptr;
};

inline int32_t IdOf(const SGameElement& element)
{
    return element.m_Id;
}
