#pragma once

#include "Interface/Control/MarkedControl.h"
#include "Interface/LabelledDesc.h"

#include <cstdint>
#include <memory>

namespace Corvath
{

class CTexturedMarkLook;
class CWireframeMarkLook;

// A check box: 0 unchecked, 1 checked, -1 indeterminate. A click with the primary pointer button, or confirm
// pressed and released on it, toggles it. Every change raises 'chkb' 0 with a pointer to a byte: 1 when the
// change came from input, 0 when from a program.
class CCheckBox : public CMarkedControl
{
public:
    CCheckBox(CInterface* interface, const SCheckBoxDesc* desc, float x, float y, float width, float height);
    ~CCheckBox() override;

    // Nothing when the state is already v.
    virtual void SetState(int32_t state);
    // Checked from unchecked, else unchecked (so an indeterminate box becomes unchecked).
    virtual void Toggle();

    int32_t GetState() const { return m_State; }

protected:
    // Both toggle the box, as a change from input.
    void OnClicked() override;
    void OnConfirmed() override;

    bool m_ChangedByUser = false;
    int32_t m_State = 0;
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
    // All eight, then the unchecked and checked marks back to white.
    void SetTint(uint32_t colour);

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
