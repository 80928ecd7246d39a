/*
 * Shows a number or word that drifts through the world, swelling and shrinking over its lifetime.
 * Start sets the content, motion and age; SetText and SetNumber replace only the content, so the
 * flight goes on undisturbed. Update moves the text and reports when its time is up, while Draw
 * derives the size from the age.
 */
#include "Core/Overlays/DamageText.h"

#include "Graphics/Font.h"
#include "Graphics/Graphics.h"
#include "Graphics/GraphicsFactory.h"
#include "Graphics/Text.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace
{
// Room for a colour tag and a number or a short word.
constexpr int32_t kTextCapacity = 31;
constexpr float kStartSize = 10.0f;
constexpr float kChangedSize = 20.0f;
constexpr float kUnboundedWidth = 1.0e6f;

// The text carries its colour as a leading tag: 0xFFFF0000 and "25" give "<0xFFFF0000>25". A tag
// has at most 12 characters, so the buffer holds it with its terminator.
std::string Tagged(const uint32_t colour, const std::string& shown)
{
    char tag[16];
    std::snprintf(tag, sizeof tag, "<0x%X>", colour);
    return std::string(tag) + shown;
}

int32_t Magnitude(const int32_t value)
{
    // The most negative value has no positive twin; it shows as the largest one.
    return value == INT32_MIN ? INT32_MAX : std::abs(value);
}

// A turn about the z axis with uniform scale. Scale 2 and a quarter turn make the first row about
// 0, 2 and the second about -2, 0.
platform::gpu::Matrix ScaleAndTurn(const float scale, const float angle)
{
    const float cosine = std::cos(angle) * scale;
    const float sine = std::sin(angle) * scale;
    platform::gpu::Matrix matrix = platform::gpu::Matrix::Identity();
    matrix.At(0, 0) = cosine;
    matrix.At(0, 1) = sine;
    matrix.At(1, 0) = -sine;
    matrix.At(1, 1) = cosine;
    matrix.At(2, 2) = scale;
    return matrix;
}
} // namespace

// Without a graphics factory the text stays empty: Show and Draw then do nothing, yet the motion
// and lifetime still run.
CDamageText::CDamageText(Corvath::CFont* font) : m_Font(Corvath::CountedPtr<Corvath::CFont>::Share(font))
{
    if (Corvath::IGraphicsFactory* const factory = Corvath::IGraphicsFactory::Instance())
    {
        m_Text = Corvath::CountedPtr<Corvath::CText<char>>::Adopt(factory->CreateText(kTextCapacity));
        if (m_Text)
        {
            m_Text->SetFont(font);
        }
    }
}

CDamageText::~CDamageText() = default;

void CDamageText::Start(const int32_t value, const float sizeFactor, const uint32_t colour,
                        const SVector& position, const SVector& velocity)
{
    m_ShownValue = Magnitude(value);
    m_Age = 0.0f;
    m_SizeFactor = sizeFactor;
    Show(Tagged(colour, std::to_string(m_ShownValue)), kStartSize);
    m_Position = position;
    m_Velocity = velocity;
}

void CDamageText::SetText(const std::string& word, const uint32_t colour)
{
    // Marks a word; Magnitude never gives a negative value, so no number can be mistaken for it.
    m_ShownValue = -1;
    Show(Tagged(colour, word), kChangedSize);
}

void CDamageText::SetNumber(const int32_t value, const uint32_t colour)
{
    m_ShownValue = Magnitude(value);
    Show(Tagged(colour, std::to_string(m_ShownValue)), kChangedSize);
}

void CDamageText::Show(const std::string& text, const float size)
{
    if (m_Text)
    {
        // The limit of 31 characters includes the colour tag, so an eight-digit colour leaves 19
        // for the word.
        m_Text->SetText(text.substr(0, kTextCapacity), kUnboundedWidth, 0.0f, size, Corvath::kAlignCentre,
                        Corvath::kBlockCentred, 0, 0, false);
    }
}

std::string CDamageText::GetText() const
{
    return m_Text ? m_Text->GetText() : std::string();
}

bool CDamageText::Update(const float dt)
{
    m_Age += dt;
    m_Position.x += m_Velocity.x * dt;
    m_Position.y += m_Velocity.y * dt;
    m_Position.z += m_Velocity.z * dt;
    return m_Age >= m_Lifetime;
}

float CDamageText::DrawScale() const
{
    if (m_Lifetime <= 0.0f)
    {
        return 0.0f;
    }
    // Half a sine wave over the lifetime: 0 at the start, 1 halfway, 0 at the end.
    const float wave = std::sin(std::numbers::pi_v<float> * m_Age / m_Lifetime);
    // The root makes the text grow quickly and stay large for longer: a sixth of the way through,
    // the sine of 0.5 becomes about 0.71, or 1.41 with a size factor of 2. Past the end the sine
    // turns negative, and the lower bound keeps the root defined.
    return std::sqrt(std::max(0.0f, wave)) * m_SizeFactor;
}

void CDamageText::Draw(Corvath::IGraphics& graphics, const float angle) const
{
    if (!m_Text)
    {
        return;
    }
    // The push and pop keep this text's placement from affecting whatever is drawn next.
    graphics.PushWorldMatrix();
    graphics.TranslateWorldMatrix(m_Position.x, m_Position.y, m_Position.z);
    graphics.MultiplyWorldMatrix(ScaleAndTurn(DrawScale(), angle));
    graphics.DrawRenderable(*m_Text);
    graphics.PopWorldMatrix();
}
