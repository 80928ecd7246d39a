#pragma once

#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Interface/Control/StateQuadLook.h"
#include "Interface/Frame.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Corvath
{

class CWireframePen;
struct STexturedTitleBarDesc;

// The sub-code of 'tbar': the side was set.
constexpr uint32_t kTitleBarSideSet = 0;

// A bar along one edge of its parent (side 1 top, 2 bottom, 3 left, 4 right): it keeps its own thickness
// and follows the parent's length whenever the parent is resized. Never focused.
class CTitleBar : public IFrame
{
public:
    // At (0, 0); the side from a title-bar description, else the top.
    CTitleBar(CInterface* interface, const SFrameDesc* desc, float width, float height);
    ~CTitleBar() override;

    // Stops following the old parent and follows the new one.
    void SetParent(IFrame* parent) override;
    // Any value is stored; only 1 to 4 lay the bar out. Raises 'tbar' 0.
    virtual void SetSide(int32_t side);

    int32_t GetSide() const { return m_Side; }
    // Puts the bar along its parent's edge; nothing without a parent or on an unknown side.
    void Layout();

private:
    static bool OnParentResized(IFrame* sender, SEvent event, void* parameter, void* user);

    int32_t m_Side = 1;
};

// A white filled strip.
class CWireframeTitleBar : public CTitleBar
{
public:
    CWireframeTitleBar(CInterface* interface, const SFrameDesc* desc, float width, float height);
    ~CWireframeTitleBar() override;

    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    void SetSide(int32_t side) override;
    void Draw(IGraphics& graphics) override;

private:
    void Rebuild();

    std::unique_ptr<CWireframePen> m_Pen;
    CountedPtr<IVertexBuffer> m_Quad;
};

// One quad by state: disabled, hover, focused, else normal.
class CTexturedTitleBar : public CTitleBar
{
public:
    CTexturedTitleBar(CInterface* interface, const STexturedTitleBarDesc* desc, float width, float height);
    ~CTexturedTitleBar() override;

    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    void SetSide(int32_t side) override;
    void Draw(IGraphics& graphics) override;

private:
    void Rebuild();

    CStateQuadLook m_Look;
};

// The textured creator reads a textured title-bar description; the bar goes into the parent's client
// frame.
IFrame* CreateTexturedTitleBar(CInterface* interface, IFrame* parent, float x, float y, float width,
                               float height, const SFrameDesc* desc);

// The default creator of the title-bar slot: the bar goes onto the parent itself, not into its client
// frame, and takes the description's side.
IFrame* CreateWireframeTitleBar(CInterface* interface, IFrame* parent, float x, float y, float width,
                                float height, const SFrameDesc* desc);

} // namespace Corvath
