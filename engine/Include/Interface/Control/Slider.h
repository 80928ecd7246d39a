#pragma once

#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Interface/Frame.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Corvath
{

class CTexturedPen;
class CWireframePen;

// The sub-code of 'sldr': the value or step changed. The parameter points to a byte, 1 when the change
// came from pointer or controller input.
constexpr uint32_t kSliderChanged = 0;

// A sideways slider holding a value from 0 to 1, either continuous or one of a number of steps. The
// pointer sets it along its width; a controller adjusts it with left and right once confirm has put it
// into adjusting mode (or always, with always-adjust), faster the longer the direction is held.
class CSlider : public IControl
{
public:
    CSlider(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);

    // A set flag also leaves adjusting mode.
    virtual void SetAlwaysAdjust(bool always);
    // The value and the step are kept apart; switching converts neither.
    virtual void SetContinuous(bool continuous);
    // 0 becomes 1; the step is not clamped.
    virtual void SetStepCount(int32_t count);
    // Clamped to 0..1; a stepped slider rounds to the nearest step, halves up.
    virtual void SetValue(float value);
    // A step beyond the last is the last.
    virtual void SetStep(uint32_t step);
    virtual void Decrease(uint32_t steps);
    virtual void Increase(uint32_t steps);

    float GetValue() const;
    int32_t GetStep() const;
    bool IsContinuous() const { return m_Continuous; }
    bool IsAdjusting() const { return m_Adjusting; }
    int32_t GetStepCount() const { return m_StepCount; }

    // How many steps one trigger of a held direction moves: 1 for the first three, then the square root
    // of the trigger count.
    static uint32_t StepsForTrigger(int32_t triggerCount);

private:
    // The step count less one, never 0.
    float StepSpan() const;
    void RaiseChanged();
    static bool OnPointer(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnControllerTrigger(IFrame* sender, SEvent event, void* parameter, void* user);

    bool m_ChangedByUser = false;
    bool m_Adjusting = false;
    bool m_AlwaysAdjust = false;
    bool m_Continuous = true;
    int32_t m_StepCount = 10;
    float m_Value = 0.0f;
    int32_t m_Step = 0;
};

// A white line track with a square knob; a white outline while focused.
class CWireframeSlider : public CSlider
{
public:
    CWireframeSlider(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                     float height);
    ~CWireframeSlider() override;

    void SetContinuous(bool continuous) override;
    void SetStepCount(int32_t count) override;
    void SetValue(float value) override;
    void SetStep(uint32_t step) override;
    void Draw(IGraphics& graphics) override;
    // One step down or up: Decrease(1) or Increase(1), the lines rebuilt.
    void StepDown();
    void StepUp();

private:
    void Rebuild();

    std::unique_ptr<CWireframePen> m_Pen;
    CountedPtr<IVertexBuffer> m_Outline;
    CountedPtr<IVertexBuffer> m_Lines;
};

// A textured track by state and a square textured knob that stays inside the track from end to end.
class CTexturedSlider : public CSlider
{
public:
    CTexturedSlider(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                    float height);
    ~CTexturedSlider() override;

    void SetContinuous(bool continuous) override;
    void SetStepCount(int32_t count) override;
    void SetValue(float value) override;
    void SetStep(uint32_t step) override;
    void Draw(IGraphics& graphics) override;
    // One step down or up: Decrease(1) or Increase(1), the geometry rebuilt.
    void StepDown();
    void StepUp();
    virtual void RebuildGeometry();
    // Every one of the ten colours.
    void SetColor(uint32_t colour);

    // Where the knob's centre lies along the track.
    float GetKnobX() const;

private:
    std::unique_ptr<CTexturedPen> m_Pen;
    std::array<CountedPtr<ITexture>, 10> m_Textures; // the track's five, then the knob's
    std::array<uint32_t, 10> m_Colours{};
    CountedPtr<IVertexBuffer> m_Track;
    CountedPtr<IVertexBuffer> m_Knob;
};

// The default creator of the slider slot, and the textured one.
IFrame* CreateWireframeSlider(CInterface* interface, IFrame* parent, float x, float y, float width,
                              float height, const SFrameDesc* desc);
IFrame* CreateTexturedSlider(CInterface* interface, IFrame* parent, float x, float y, float width,
                             float height, const SFrameDesc* desc);

} // namespace Corvath
