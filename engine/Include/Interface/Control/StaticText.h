#pragma once

#include "Toolbox/CountedPtr.h"
#include "Graphics/Font.h"
#include "Interface/Frame.h"

#include <cstdint>
#include <string>

namespace Corvath
{

class COldMaterial;
template <typename Char> class CText;

// A laid-out text in a font: the caption of other controls, or a label of its own. It can be neither hit
// nor focused. Its font is the description's, else the factory's default font when it is made.
class CStaticText : public IControl
{
public:
    CStaticText(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);

    virtual void SetFont(CFont* font);
    virtual void SetString(const std::string& text);
    virtual void SetAlignX(int32_t alignment);
    virtual void SetAlignY(int32_t alignment);
    virtual void SetTextScale(float scale);
    // The laid-out text's widest line and total height.
    virtual float GetTextWidth() const = 0;
    virtual float GetTextHeight() const = 0;
    // When set (the default) the text is laid out within the frame's height, ending in an ellipsis when it
    // needs more; when clear it may run below the frame.
    virtual void SetHeightLimited(bool limited);
    virtual void SetAlpha(float alpha);

    const char* GetText() const { return m_Text.c_str(); }
    CFont* GetFont() const { return m_Font.Get(); }
    int32_t GetAlignX() const { return m_AlignX; }
    int32_t GetAlignY() const { return m_AlignY; }
    float GetTextScale() const { return m_TextScale; }
    bool IsHeightLimited() const { return m_HeightLimited; }
    float GetAlpha() const { return m_Alpha; }

protected:
    CountedPtr<CFont> m_Font;
    std::string m_Text;
    int32_t m_AlignX = 0;
    int32_t m_AlignY = 0;
    float m_TextScale = 1.0f;
    bool m_HeightLimited = true;
    float m_Alpha = 1.0f;
};

// The static text drawn through a text object of the graphics factory.
class CStandardStaticText : public CStaticText
{
public:
    CStandardStaticText(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                        float height);
    ~CStandardStaticText() override;

    void SetFont(CFont* font) override;
    void SetString(const std::string& text) override;
    void SetAlignX(int32_t alignment) override;
    void SetAlignY(int32_t alignment) override;
    void SetTextScale(float scale) override;
    void SetHeightLimited(bool limited) override;
    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    float GetTextWidth() const override;
    float GetTextHeight() const override;
    void Draw(IGraphics& graphics) override;

    // The text object, null without a graphics factory.
    const CText<char>* GetTextObject() const { return m_TextObject; }

private:
    void Layout();

    CText<char>* m_TextObject = nullptr;
};

IFrame* CreateStandardStaticText(CInterface* interface, IFrame* parent, float x, float y, float width,
                                 float height, const SFrameDesc* desc);

} // namespace Corvath
