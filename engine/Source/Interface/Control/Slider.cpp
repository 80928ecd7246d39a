/*
 * Keeps a slider's position either as a value from 0 to 1 or as a step index, and converts between
 * the two on reading. Pointer and controller handlers mark a change as the user's, then go through
 * SetValue or SetStep, which clamp, compare with the stored position and call RaiseChanged when it
 * differs. Both outcomes clear the mark, so it covers one change.
 */
#include "Interface/Control/Slider.h"

#include "Input/GameControl.h"
#include "Input/GameController.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"

#include <algorithm>
#include <cmath>

namespace Corvath
{

namespace
{

int32_t RoundHalfUp(const float x)
{
    // The cast truncates toward zero, so x must not be negative: 2.4 gives 2 and 2.5 gives 3.
    return static_cast<int32_t>(x + 0.5f);
}

} // namespace

CSlider::CSlider(CInterface* interface, const SFrameDesc* desc, const float x, const float y,
                 const float width, const float height)
    : IControl(interface, desc, x, y, width, height)
{
    m_Type = kSliderCode;
    AddHandler(kPointerCode, POINTER_PRESSED, &CSlider::OnPointer, this);
    AddHandler(kPointerCode, POINTER_DRAGGING, &CSlider::OnPointer, this);
    AddHandler(kControlCode, CONTROLLER_TRIGGERED, &CSlider::OnControllerTrigger, this);
}

void CSlider::SetAlwaysAdjust(const bool always)
{
    m_AlwaysAdjust = always;
    if (always)
    {
        m_Adjusting = false;
    }
}

void CSlider::SetContinuous(const bool continuous)
{
    m_Continuous = continuous;
}

void CSlider::SetStepCount(const int32_t count)
{
    m_StepCount = count == 0 ? 1 : count;
}

float CSlider::StepSpan() const
{
    const int32_t span = m_StepCount - 1;
    // Five steps have four gaps, so step 2 reads back as 2 / 4 = 0.5. A single step has none, and
    // 0.001 then avoids a division by zero.
    return span == 0 ? 0.001f : static_cast<float>(span);
}

void CSlider::SetValue(float value)
{
    value = std::clamp(value, 0.0f, 1.0f);
    if (m_Continuous)
    {
        if (value == m_Value)
        {
            // The mark is cleared here too, or a later change made by code would be reported as
            // the user's.
            m_ChangedByUser = false;
            return;
        }
        m_Value = value;
    }
    else
    {
        const int32_t step = RoundHalfUp(value * static_cast<float>(m_StepCount - 1));
        if (step == m_Step)
        {
            m_ChangedByUser = false;
            return;
        }
        m_Step = step;
    }
    RaiseChanged();
}

void CSlider::SetStep(uint32_t step)
{
    if (m_StepCount <= 0)
    {
        step = 0;
    }
    else if (step >= static_cast<uint32_t>(m_StepCount))
    {
        step = static_cast<uint32_t>(m_StepCount - 1);
    }
    if (m_Continuous)
    {
        const float value = std::min(static_cast<float>(step) / StepSpan(), 1.0f);
        if (value == m_Value)
        {
            m_ChangedByUser = false;
            return;
        }
        m_Value = value;
    }
    else
    {
        if (static_cast<int32_t>(step) == m_Step)
        {
            m_ChangedByUser = false;
            return;
        }
        m_Step = static_cast<int32_t>(step);
    }
    RaiseChanged();
}

void CSlider::Decrease(const uint32_t steps)
{
    if (m_Continuous)
    {
        SetValue(m_Value - static_cast<float>(steps) / StepSpan());
        return;
    }
    const auto current = static_cast<uint32_t>(std::max(m_Step, 0));
    // Taking the smaller amount keeps the unsigned subtraction from wrapping: 5 steps down from
    // step 2 stops at 0.
    SetStep(current - std::min(current, steps));
}

void CSlider::Increase(const uint32_t steps)
{
    if (m_Continuous)
    {
        SetValue(m_Value + static_cast<float>(steps) / StepSpan());
        return;
    }
    SetStep(static_cast<uint32_t>(std::max(m_Step, 0)) + steps);
}

float CSlider::GetValue() const
{
    return m_Continuous ? m_Value : static_cast<float>(m_Step) / StepSpan();
}

int32_t CSlider::GetStep() const
{
    return m_Continuous ? RoundHalfUp(m_Value * static_cast<float>(m_StepCount - 1)) : m_Step;
}

uint32_t CSlider::StepsForTrigger(const int32_t triggerCount)
{
    if (triggerCount <= 0)
    {
        return 1;
    }
    // Steps grow with the square root of the trigger count, cut to a whole number: 3 gives 1, 4
    // gives 2, 100 gives 10.
    return static_cast<uint32_t>(std::sqrt(static_cast<float>(triggerCount)));
}

void CSlider::RaiseChanged()
{
    uint8_t byUser = m_ChangedByUser ? 1 : 0;
    // Cleared before the event, so a handler that sets the value again does not inherit the mark.
    // The event carries the address of a local, which is valid only until this method returns.
    m_ChangedByUser = false;
    FireEvent(kSliderCode, kSliderChanged, &byUser);
}

bool CSlider::OnPointer(IFrame* /*sender*/, SEvent /*event*/, void* parameter, void* user)
{
    auto* const slider = static_cast<CSlider*>(user);
    const auto* const pointer = static_cast<const SPointerEvent*>(parameter);
    if (pointer == nullptr || pointer->m_Button != 0 || !slider->m_Hovered)
    {
        return false;
    }
    float x = pointer->m_X * pointer->m_Scale;
    float y = pointer->m_Y * pointer->m_Scale;
    slider->ToLocal(x, y);
    slider->m_ChangedByUser = true;
    // Local x is measured from the slider's centre, hence the added half: at width 200, x = -50
    // gives 0.25. A width of zero gives 0 instead of a division by zero.
    slider->SetValue(slider->m_Width > 0.0f ? x / slider->m_Width + 0.5f : 0.0f);
    return true;
}

bool CSlider::OnControllerTrigger(IFrame* /*sender*/, SEvent /*event*/, void* parameter, void* user)
{
    auto* const slider = static_cast<CSlider*>(user);
    const auto* const action = static_cast<const SControllerEvent*>(parameter);
    if (action == nullptr)
    {
        return false;
    }
    if (action->m_Action == ACTION_CONFIRM && !slider->m_AlwaysAdjust)
    {
        slider->m_Adjusting = !slider->m_Adjusting;
        return true;
    }
    if (action->m_Action == ACTION_BACK)
    {
        const bool wasAdjusting = slider->m_Adjusting;
        slider->m_Adjusting = false;
        // True is returned just when this press ended an adjustment.
        return wasAdjusting;
    }
    if (!slider->m_Adjusting && !slider->m_AlwaysAdjust)
    {
        return false;
    }
    if (action->m_Action == ACTION_LEFT || action->m_Action == ACTION_RIGHT)
    {
        const SGameControl* const control =
            action->m_Controller != nullptr ? action->m_Controller->GetControl(action->m_Action) : nullptr;
        const uint32_t steps = StepsForTrigger(control != nullptr ? control->m_TriggerCount : 0);
        slider->m_ChangedByUser = true;
        if (action->m_Action == ACTION_LEFT)
        {
            slider->Decrease(steps);
        }
        else
        {
            slider->Increase(steps);
        }
        return true;
    }
    // While adjusting is toggled on, other actions also return true; in always-adjust mode
    // m_Adjusting is false, so they return false.
    return slider->m_Adjusting;
}

} // namespace Corvath
