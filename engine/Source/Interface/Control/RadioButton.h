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

// A radio button: any non-zero value counts as checked. The radio buttons with the same parent form a
// group: checking one unchecks the others. A click checks an unchecked button; confirm pressed and released
// on it toggles it. Every change raises 'rdio' 0.
class CRadioButton : public IControl
{
public:
    CRadioButton(CInterface* interface, const SRadioButtonDesc* desc, float x, float y, float width,
                 float height);
    ~CRadioButton() override;

    // The normal label's text.
    void SetText(const std::string& text) override;
    // Nothing when the value is already v. A non-zero value unchecks the siblings first.
    virtual void SetChecked(int32_t checked);
    virtual void SetHighlightText(const std::string& text);

    int32_t GetChecked() const { return m_Checked; }
    bool IsArmed() const { return m_Armed; }
    CLabelPair& GetLabels() { return m_Labels; }

protected:
    bool m_Armed = false;
    int32_t m_Checked = 0;
    CLabelPair m_Labels;

private:
    static bool OnClick(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnConfirmPressed(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnConfirmReleased(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnFocusLost(IFrame* sender, SEvent event, void* parameter, void* user);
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
