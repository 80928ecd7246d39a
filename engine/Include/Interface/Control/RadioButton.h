#pragma once

#include "Interface/Control/MarkedControl.h"
#include "Interface/LabelledDesc.h"

#include <cstdint>
#include <memory>

namespace Corvath
{

class CTexturedMarkLook;
class CWireframeMarkLook;

// A radio button: any non-zero value counts as checked. The radio buttons with the same parent form a
// group: checking one unchecks the others. A click checks an unchecked button; confirm pressed and released
// on it toggles it. Every change raises 'rdio' 0.
class CRadioButton : public CMarkedControl
{
public:
    CRadioButton(CInterface* interface, const SRadioButtonDesc* desc, float x, float y, float width,
                 float height);
    ~CRadioButton() override;

    // Nothing when the value is already v. A non-zero value unchecks the siblings first.
    virtual void SetChecked(int32_t checked);

    int32_t GetChecked() const { return m_Checked; }

protected:
    // A click checks an unchecked button; confirm toggles it.
    void OnClicked() override;
    void OnConfirmed() override;

    int32_t m_Checked = 0;
};

class CWireframeRadioButton : public CRadioButton
{
public:
    CWireframeRadioButton(CInterface* interface, const SRadioButtonDesc* desc, float x, float y, float width,
                          float height);
    ~CWireframeRadioButton() override;

    void SetChecked(int32_t checked) override;
    void Draw(IGraphics& graphics) override;

private:
    std::unique_ptr<CWireframeMarkLook> m_Look;
};

class CTexturedRadioButton : public CRadioButton
{
public:
    CTexturedRadioButton(CInterface* interface, const STexturedRadioButtonDesc* desc, float x, float y,
                         float width, float height);
    ~CTexturedRadioButton() override;

    void SetChecked(int32_t checked) override;
    void Draw(IGraphics& graphics) override;
    virtual void RebuildGeometry();

private:
    std::unique_ptr<CTexturedMarkLook> m_Look;
};

// The creators of the factory's radio-button slot; the description, when given, is an SRadioButtonDesc (an
// STexturedRadioButtonDesc for the textured one).
IFrame* CreateWireframeRadioButton(CInterface* interface, IFrame* parent, float x, float y, float width,
                                   float height, const SFrameDesc* desc);
IFrame* CreateTexturedRadioButton(CInterface* interface, IFrame* parent, float x, float y, float width,
                                  float height, const SFrameDesc* desc);

} // namespace Corvath
