#pragma once

#include "Graphics/CountedPtr.h"
#include "Graphics/VertexBuffer.h"
#include "Interface/Frame.h"

#include <memory>

namespace Corvath
{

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

// The default creator of the progress-bar slot.
IFrame* CreateWireframeProgressBar(CInterface* interface, IFrame* parent, float x, float y, float width,
                                   float height, const SFrameDesc* desc);

} // namespace Corvath
