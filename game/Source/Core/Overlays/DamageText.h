#pragma once

#include "Toolbox/CountedPtr.h"

#include <cstdint>
#include <string>

namespace Corvath
{
class CFont;
class IGraphics;
template <typename Char> class CText;
} // namespace Corvath

// A floating number or word that swells from nothing to full size at half its life and shrinks back to
// nothing at its end, drifting with its velocity.
class CDamageText
{
public:
    struct SVector
    {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
    };

    // The text object comes from the graphics factory; without one the damage text shows nothing.
    explicit CDamageText(Corvath::CFont* font);
    ~CDamageText();
    CDamageText(const CDamageText&) = delete;
    CDamageText& operator=(const CDamageText&) = delete;

    // A new life showing |value| in the colour (ARGB) at size 10.
    void Start(int32_t value, float sizeFactor, uint32_t colour, const SVector& position,
               const SVector& velocity);
    // A word at size 20; the shown value becomes -1.
    void SetText(const std::string& word, uint32_t colour);
    // |value| at size 20.
    void SetNumber(int32_t value, uint32_t colour);
    // True once its life is over.
    bool Update(float dt);
    // Turned about z by the angle.
    void Draw(Corvath::IGraphics& graphics, float angle) const;

    void SetPosition(const SVector& position) { m_Position = position; }
    const SVector& GetPosition() const { return m_Position; }
    float GetAge() const { return m_Age; }
    float GetLifetime() const { return m_Lifetime; }
    void SetLifetime(float seconds) { m_Lifetime = seconds; }
    void SetAge(float seconds) { m_Age = seconds; }
    int32_t GetShownValue() const { return m_ShownValue; }
    // The text as laid out, with its colour tag.
    std::string GetText() const;
    // The scale it is drawn at now.
    float DrawScale() const;

private:
    void Show(const std::string& text, float size);

    float m_Age = 0.0f;
    float m_Lifetime = 1.0f;
    Corvath::CountedPtr<Corvath::CFont> m_Font;
    Corvath::CountedPtr<Corvath::CText<char>> m_Text;
    int32_t m_ShownValue = 0;
    float m_SizeFactor = 1.0f;
    SVector m_Position;
    SVector m_Velocity;
};
