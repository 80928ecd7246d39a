#include "RecordingGraphics.h"

#include "Interface/Control/Dialog.h"
#include "Interface/Control/GroupBox.h"
#include "Interface/Control/ProgressBar.h"
#include "Interface/Control/RadialMenu.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/TitleBar.h"
#include "Interface/Interface.h"
#include "System/SystemClock.h"

#include <memory>
#include <typeinfo>

namespace
{

using namespace Corvath;

// Textured looks made without descriptions have no textures: they lay out their parts but draw nothing.
class TexturedLooksTest : public RecordingGraphics
{
protected:
    void TearDown() override { m_Interface.reset(); }

    size_t DrawCalls(IFrame& frame)
    {
        Device().ClearCalls();
        frame.Draw(Graphics());
        size_t count = 0;
        for (const platform::gpu::CallRecord& call : Device().GetCalls())
        {
            count += call.function.rfind("Draw", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    SystemClock m_Clock;
    std::unique_ptr<CInterface> m_Interface = std::make_unique<CInterface>(m_Clock, 0x1001u, kWidth, kHeight);
};

TEST_F(TexturedLooksTest, WithoutTexturesNothingIsDrawn)
{
    using Creator = IFrame* (*)(CInterface*, IFrame*, float, float, float, float, const SFrameDesc*);
    const Creator creators[] = {&CreateTexturedDialog,        &CreateTexturedGroupBox,
                                &CreateTexturedProgressBar,   &CreateTexturedSlider,
                                &CreateTexturedTitleBar,      &CreateTexturedRadialMenu,
                                &CreateTexturedRadialMenuNode};
    for (const Creator creator : creators)
    {
        IFrame* const frame = creator(m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 6.0f, 4.0f, nullptr);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(DrawCalls(*frame), 0u) << typeid(*frame).name();
    }
}

TEST_F(TexturedLooksTest, ADialogWithoutTexturesStillLaysOutItsChildren)
{
    auto* const dialog = dynamic_cast<CTexturedDialog*>(
        CreateTexturedDialog(m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 20.0f, 10.0f, nullptr));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetTitleBar(), nullptr);
    EXPECT_FLOAT_EQ(dialog->GetTitleBar()->GetWidth(), 20.0f);
    dialog->SetSize(24.0f, 12.0f);
    EXPECT_FLOAT_EQ(dialog->GetTitleBar()->GetWidth(), 24.0f);
    EXPECT_FLOAT_EQ(dialog->GetClientFrame()->GetWidth(), 23.5f);
    EXPECT_EQ(DrawCalls(*dialog), 0u);
}

} // namespace
