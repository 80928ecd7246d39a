#pragma once

#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/LabelPair.h"
#include "Interface/Frame.h"
#include "Interface/InterfaceFactory.h"
#include "Interface/LabelledDesc.h"

#include <new>
#include <string>

namespace Corvath
{

// What check boxes and radio buttons share: the label pair, and the input that acts on them. A click with
// the primary pointer button acts at once; confirm arms the control when pressed and acts when released
// while armed; losing the focus disarms it.
class CMarkedControl : public IControl
{
public:
    CMarkedControl(CInterface* interface, const SLabelledDesc* desc, float x, float y, float width,
                   float height);
    ~CMarkedControl() override;

    // The normal label's text.
    void SetText(const std::string& text) override;
    virtual void SetHighlightText(const std::string& text);

    bool IsArmed() const { return m_Armed; }
    CLabelPair& GetLabels() { return m_Labels; }

protected:
    virtual void OnClicked() = 0;
    virtual void OnConfirmed() = 0;

    bool m_Armed = false;
    CLabelPair m_Labels;

private:
    static bool OnClick(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnConfirmPressed(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnConfirmReleased(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnFocusLost(IFrame* sender, SEvent event, void* parameter, void* user);
};

// A creator of a factory slot for a marked control whose description, when given, is a Desc: null without
// an interface, else the control in the parent's client frame. The wireframe looks then give both labels
// the description's font and text.
template <typename Control, typename Desc, bool LabelsFromDesc>
IFrame* CreateMarkedControl(CInterface* interface, IFrame* parent, float x, float y, float width,
                            float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    auto* const control =
        new (std::nothrow) Control(interface, static_cast<const Desc*>(desc), x, y, width, height);
    if (control == nullptr)
    {
        return nullptr;
    }
    PlaceInClientFrame(control, parent);
    if constexpr (LabelsFromDesc)
    {
        control->GetLabels().SetFontAndText(desc != nullptr ? desc->m_Font : nullptr,
                                            desc != nullptr ? desc->m_Text : std::string());
    }
    return control;
}

} // namespace Corvath
