#pragma once

#include "Graphics/VertexBuffer.h"
#include "Interface/Frame.h"
#include "Toolbox/CountedPtr.h"

#include <memory>

namespace Corvath
{

class CContainer;
class CFramedPanel;
class CStaticText;
class CWireframePen;

// A captioned frame around a content container: children given to the box go into the content, the
// caption sits in the gap of the top edge. The content is inset by the edge size on every side.
class CGroupBox : public IControl
{
public:
    // The caption (through the static-text slot) and the content (through the container slot); either may
    // be missing when its slot is empty.
    CGroupBox(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);

    // The caption.
    void SetText(const std::string& text) override;
    // The content's client frame; the box itself without content.
    IFrame* GetClientFrame() override;
    // Nothing here.
    virtual void SetEdge(float edge);

    float GetEdge() const { return m_Edge; }
    CStaticText* GetTitle() const { return m_Title; }
    CContainer* GetContent() const { return m_Content; }

protected:
    // Content and caption follow the box's size.
    void LayoutParts();

    CStaticText* m_Title = nullptr;
    CContainer* m_Content = nullptr;
    float m_Edge = 1.0f;
};

// A white frame line open at the top for the caption; a white outline while focused.
class CWireframeGroupBox : public CGroupBox
{
public:
    CWireframeGroupBox(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                       float height);
    ~CWireframeGroupBox() override;

    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    // Redraws the frame line; content and caption stay until the next resize.
    void SetEdge(float edge) override;
    void Draw(IGraphics& graphics) override;

private:
    void Rebuild();

    std::unique_ptr<CWireframePen> m_Pen;
    CountedPtr<IVertexBuffer> m_Outline;
    CountedPtr<IVertexBuffer> m_FrameLine;
};

// A nine-part textured frame: the centre by state, four edges and four corners fixed.
class CTexturedGroupBox : public CGroupBox
{
public:
    CTexturedGroupBox(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                      float height);
    ~CTexturedGroupBox() override;

    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    // Content and caption follow at once.
    void SetEdge(float edge) override;
    void Draw(IGraphics& graphics) override;
    virtual void RebuildGeometry();
    // Every one of the thirteen colours.
    void SetColor(uint32_t colour);
    // All thirteen, then the normal, focused and hovered backgrounds back to white.
    void SetTint(uint32_t colour);

private:
    std::unique_ptr<CFramedPanel> m_Panel;
};

// The default creator of the group-box slot, and the textured one.
IFrame* CreateWireframeGroupBox(CInterface* interface, IFrame* parent, float x, float y, float width,
                                float height, const SFrameDesc* desc);
IFrame* CreateTexturedGroupBox(CInterface* interface, IFrame* parent, float x, float y, float width,
                               float height, const SFrameDesc* desc);

} // namespace Corvath
