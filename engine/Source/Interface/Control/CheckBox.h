#pragma once

#include "Interface/Control/LabelPair.h"
#include "Interface/Frame.h"
#include "Interface/LabelledDesc.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvath
{

class CTexturedMarkLook;
class CWireframeMarkLook;

// A check box: 0 unchecked, 1 checked, -1 indeterminate. A click with the primary pointer button, or confirm
// pressed and released on it, toggles it. Every change raises 'chkb' 0 with a pointer to a byte: 1 when the
// change came from input, 0 when from a program.
class CCheckBox : public IControl
{
public:
    CCheckBox(CInterface* interface, const SCheckBoxDesc* desc, float x, float y, float width, float height);
    ~CCheckBox() override;

    // The normal label's text.
    void SetText(const std::string& text) override;
    // Nothing when the state is already v.
    virtual void SetState(int32_t state);
    // Checked from unchecked, else unchecked (so an indeterminate box becomes unchecked).
    virtual void Toggle();
    virtual void SetHighlightText(const std::string& text);

    int32_t GetState() const { return m_State; }
    bool IsArmed() const { return m_Armed; }
    CLabelPair& GetLabels() { return m_Labels; }

protected:
    bool m_ChangedByUser = false;
    bool m_Armed = false;
    int32_t m_State = 0;
    CLabelPair m_Labels;

private:
    void ToggleByUser();
    static bool OnClick(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnConfirmPressed(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnConfirmReleased(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnFocusLost(IFrame* sender, SEvent event, void* parameter, void* user);
};

class CWireframeCheckBox : public CCheckBox
{
public:
    CWireframeCheckBox(CInterface* interface, const SCheckBoxDesc* desc, float x, float y, float width,
                       float height);
    ~CWireframeCheckBox() override;

    void SetState(int32_t state) override;
    void Draw(IGraphics& graphics) override;

private:
    std::unique_ptr<CWireframeMarkLook> m_Look;
};

class CTexturedCheckBox : public CCheckBox
{
public:
    CTexturedCheckBox(CInterface* interface, const STexturedCheckBoxDesc* desc, float x, float y, float width,
                      float height);
    ~CTexturedCheckBox() override;

    void SetState(int32_t state) override;
    void Draw(IGraphics& graphics) override;
    virtual void RebuildGeometry();
    // All eight colours.
    void SetColor(uint32_t colour);

private:
    std::unique_ptr<CTexturedMarkLook> m_Look;
};

// The creators of the factory's check-box slot; the description, when given, is an SCheckBoxDesc (an
// STexturedCheckBoxDesc for the textured one).
IFrame* CreateWireframeCheckBox(CInterface* interface, IFrame* parent, float x, float y, float width,
                                float height, const SFrameDesc* desc);
IFrame* CreateTexturedCheckBox(CInterface* interface, IFrame* parent, float x, float y, float width,
                               float height, const SFrameDesc* desc);

} // namespace Corvath
