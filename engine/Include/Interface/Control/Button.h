#pragma once

#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Interface/Control/LabelPair.h"
#include "Interface/Control/StateQuadLook.h"
#include "Interface/Frame.h"
#include "Interface/LabelledDesc.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Corvath
{

class CWireframePen;
struct SButtonDesc;
struct STexturedButtonDesc;

// A push button. Confirm or the primary pointer button pressed on it presses it; releasing it while pressed
// raises 'bttn' 0 (clicked); each trigger of the held input while pressed raises 'bttn' 1, at the press and
// at every auto-repeat. Losing the focus or the pointer unpresses it without a click.
class CButton : public IControl
{
public:
    // The labels come from the description's two label records, or defaults.
    CButton(CInterface* interface, const SButtonDesc* desc, float x, float y, float width, float height);
    ~CButton() override;

    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    // The normal label's text.
    void SetText(const std::string& text) override;
    virtual void SetHighlightText(const std::string& text);

    // Raises 'bttn' 0 as a release would.
    void Click();

    bool IsPressed() const { return m_Pressed; }
    CLabelPair& GetLabels() { return m_Labels; }
    const CLabelPair& GetLabels() const { return m_Labels; }

protected:
    // A button without labels, for the scroll bars' arrows.
    struct SNoLabels
    {
    };
    CButton(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height,
            SNoLabels);

    bool m_Pressed = false;
    CLabelPair m_Labels;

private:
    void RegisterHandlers();
    static bool OnPress(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnRelease(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnTrigger(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnClick(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnLeave(IFrame* sender, SEvent event, void* parameter, void* user);
};

// Blue fill, white outline while focused or hovered.
class CWireframeButton : public CButton
{
public:
    CWireframeButton(CInterface* interface, const SButtonDesc* desc, float x, float y, float width,
                     float height);
    ~CWireframeButton() override;

    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    void Draw(IGraphics& graphics) override;

private:
    void Rebuild();

    std::unique_ptr<CWireframePen> m_Pen;
    CountedPtr<IVertexBuffer> m_Outline;
    CountedPtr<IVertexBuffer> m_Fill;
};

// One quad whose texture and colour follow the state: disabled, pressed, hovered, focused, else normal.
class CTexturedButton : public CButton
{
public:
    CTexturedButton(CInterface* interface, const STexturedButtonDesc* desc, float x, float y, float width,
                    float height);
    ~CTexturedButton() override;

    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    void Draw(IGraphics& graphics) override;
    virtual void RebuildGeometry();

    void SetNormalTexture(ITexture* texture);
    void SetFocusTexture(ITexture* texture);
    void SetPressedTexture(ITexture* texture);
    void SetDisabledTexture(ITexture* texture);
    void SetHoverTexture(ITexture* texture);
    // All five state colours.
    void SetColor(uint32_t colour);

    // The state index (normal, focused, pressed, disabled, hover) the button draws now.
    uint32_t GetDrawnState() const;
    // The texture of a state index; null for none.
    ITexture* GetStateTexture(uint32_t state) const { return m_Look.GetTexture(state); }
    uint32_t GetStateColour(uint32_t state) const { return m_Look.GetColour(state); }

private:
    CStateQuadLook m_Look;
};

// The creators of the factory's button slot; the description, when given, is an SButtonDesc (an
// STexturedButtonDesc for the textured one).
IFrame* CreateWireframeButton(CInterface* interface, IFrame* parent, float x, float y, float width,
                              float height, const SFrameDesc* desc);
IFrame* CreateTexturedButton(CInterface* interface, IFrame* parent, float x, float y, float width,
                             float height, const SFrameDesc* desc);

} // namespace Corvath
