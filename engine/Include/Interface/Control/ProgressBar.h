#pragma once

#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Interface/Frame.h"
#include "Toolbox/CountedPtr.h"

#include <memory>

namespace Corvath
{

class CFramedPanel;
class CTexturedPen;
class CWireframePen;

// Shows a value from 0 to 1 as a filled part of its rectangle. Neither hit nor focused.
class CProgressBar : public IControl
{
public:
    CProgressBar(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);

    // Clamped to 0..1.
    virtual void SetValue(float value);
    virtual void SetEdge(float edge);
    virtual void SetFillFromStart(bool fromStart);
    virtual void SetAlongX(bool alongX);

    float GetValue() const { return m_Value; }
    float GetEdge() const { return m_Edge; }
    bool IsFillFromStart() const { return m_FillFromStart; }
    bool IsAlongX() const { return m_AlongX; }

protected:
    float m_Value = 1.0f;
    float m_Edge = 0.0f;
    bool m_FillFromStart = true;
    bool m_AlongX = true;
};

// A white outline with a green fill growing from the left; edge and direction are not drawn.
class CWireframeProgressBar : public CProgressBar
{
public:
    CWireframeProgressBar(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                          float height);
    ~CWireframeProgressBar() override;

    void SetValue(float value) override;
    void SetEdge(float edge) override;
    void SetFillFromStart(bool fromStart) override;
    void SetAlongX(bool alongX) override;
    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    void Draw(IGraphics& graphics) override;

private:
    void Rebuild();

    std::unique_ptr<CWireframePen> m_Pen;
    CountedPtr<IVertexBuffer> m_Outline;
    CountedPtr<IVertexBuffer> m_Fill;
};

// A framed textured bar: a background by state inside the edges, a fill texture stretched over the filled
// part in any of the four directions, four edges and four corners.
class CTexturedProgressBar : public CProgressBar
{
public:
    CTexturedProgressBar(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                         float height);
    ~CTexturedProgressBar() override;

    void SetValue(float value) override;
    void SetEdge(float edge) override;
    void SetFillFromStart(bool fromStart) override;
    void SetAlongX(bool alongX) override;
    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    void Draw(IGraphics& graphics) override;
    virtual void Rebuild();
    // Every colour becomes 0; the owner then sets those it wants.
    void ClearColors();
    void SetFillColor(uint32_t colour) { m_FillColour = colour; }
    uint32_t GetFillColor() const { return m_FillColour; }
    // One of the five state colours and eight edge colours, in the description's order; the fill's is
    // SetFillColor. An index past them is ignored.
    void SetPartColor(size_t part, uint32_t colour);
    // 0 for an index past them.
    uint32_t GetPartColor(size_t part) const;

    // The filled part inside the edges, in the bar's own coordinates.
    SFrameRect GetFillRect() const;

private:
    std::unique_ptr<CFramedPanel> m_Panel;
    std::unique_ptr<CTexturedPen> m_Pen;
    CountedPtr<ITexture> m_FillTexture;
    uint32_t m_FillColour = 0xFFFFFFFF;
    CountedPtr<IVertexBuffer> m_Fill;
};

// The default creator of the progress-bar slot, and the textured one.
IFrame* CreateWireframeProgressBar(CInterface* interface, IFrame* parent, float x, float y, float width,
                                   float height, const SFrameDesc* desc);
IFrame* CreateTexturedProgressBar(CInterface* interface, IFrame* parent, float x, float y, float width,
                                  float height, const SFrameDesc* desc);

} // namespace Corvath
