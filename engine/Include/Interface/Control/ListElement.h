#pragma once

#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Interface/Control/LabelPair.h"
#include "Interface/Control/StateQuadLook.h"
#include "Interface/Frame.h"
#include "Interface/ListBoxDesc.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Corvath
{

class CListBox;
class CWireframePen;

// A selectable row of a list box with an integer value and a text key (the caption is the labels'). A click
// with the primary button toggles the selection; confirm pressed and released on it is a choice that leaves
// the selection. Both raise 'lste' 0; a listener tells them apart by the selected flag. Anything placed in
// a row can be neither hit nor focused.
class CListElement : public IControl
{
public:
    // Value, text and selection from the description when its kind is 'lste'; the labels from any.
    CListElement(CInterface* interface, const SListElementDesc* desc, float x, float y, float width,
                 float height);
    ~CListElement() override;

    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    // The normal label's text.
    void SetText(const std::string& text) override;
    // Raises 'lste' 0, changed or not.
    virtual void SetSelected(bool selected);
    virtual void SetHighlightText(const std::string& text);

    // The neighbours in the owner's list; null at the ends or without an owner.
    CListElement* GetPrevious() const;
    CListElement* GetNext() const;

    int32_t GetValue() const { return m_Value; }
    void SetValue(int32_t value) { m_Value = value; }
    const std::string& GetItemText() const { return m_ItemText; }
    void SetItemText(const std::string& text) { m_ItemText = text; }
    bool IsArmed() const { return m_Armed; }
    bool IsSelected() const { return m_Selected; }
    CListBox* GetOwner() const { return m_Owner; }
    void SetOwner(CListBox* owner) { m_Owner = owner; }
    CLabelPair& GetLabels() { return m_Labels; }

protected:
    int32_t m_Value = 0;
    std::string m_ItemText;
    bool m_Armed = false;
    bool m_Selected = false;
    CListBox* m_Owner = nullptr;
    CLabelPair m_Labels;

private:
    static bool OnChildAdded(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnClick(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnConfirmPressed(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnConfirmReleased(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnFocusLost(IFrame* sender, SEvent event, void* parameter, void* user);
};

// Blue fill while selected, white outline while focused.
class CWireframeListElement : public CListElement
{
public:
    CWireframeListElement(CInterface* interface, const SListElementDesc* desc, float x, float y, float width,
                          float height);
    ~CWireframeListElement() override;

    void SetEnabled(bool enabled) override;
    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    void Draw(IGraphics& graphics) override;

private:
    void Rebuild();

    std::unique_ptr<CWireframePen> m_Pen;
    CountedPtr<IVertexBuffer> m_Outline;
    CountedPtr<IVertexBuffer> m_Fill;
};

// One quad by disabled, armed, hovered, focused, else normal; the selection is not shown.
class CTexturedListElement : public CListElement
{
public:
    CTexturedListElement(CInterface* interface, const SListElementDesc* desc, float x, float y, float width,
                         float height);
    ~CTexturedListElement() override;

    void SetEnabled(bool enabled) override;
    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    void Draw(IGraphics& graphics) override;
    virtual void RebuildGeometry();

    void SetNormalTexture(ITexture* texture);
    void SetFocusTexture(ITexture* texture);
    void SetHoverTexture(ITexture* texture);
    // All five colours.
    void SetColor(uint32_t colour);

    uint32_t GetDrawnState() const;
    // The colour of a state index.
    uint32_t GetStateColour(uint32_t state) const { return m_Look.GetColour(state); }

private:
    CStateQuadLook m_Look;
};

// The creators of the factory's list-element slot; the description, when given, is an SListElementDesc.
IFrame* CreateWireframeListElement(CInterface* interface, IFrame* parent, float x, float y, float width,
                                   float height, const SFrameDesc* desc);
IFrame* CreateTexturedListElement(CInterface* interface, IFrame* parent, float x, float y, float width,
                                  float height, const SFrameDesc* desc);

} // namespace Corvath
