/*
 * Drives the graphics object through frames, the world matrix stack, viewports, cameras and render
 * targets, and checks what arrives at a device that records its calls. A test compares up to three
 * views of the same action: the list or text of recorded calls, the state the device holds
 * afterwards, and the copy the graphics object keeps for itself. Many expectations are about calls
 * that must not happen, so setup calls are wiped with ClearCalls where they would blur the count.
 * Frame order is tested from a table of step sequences, while the other groups use small fixtures
 * that prepare a camera or a target texture first.
 */
#include "RecordingGraphics.h"

#include "Graphics/Texture.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{

using Corvath::CCamera;
using Corvath::Vector3;
using platform::gpu::Matrix;
using platform::gpu::Rect;
using platform::gpu::TransformState;

// How often the device was asked to do something, e.g. "Clear" or "SetViewport".
size_t CountCalls(const std::vector<platform::gpu::CallRecord>& calls, const std::string& function)
{
    // Matches the exact function name and ignores arguments and result, so a call the device
    // refused counts as well. The tests of refused viewports rely on that.
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(),
                                             [&](const platform::gpu::CallRecord& call)
                                             { return call.function == function; }));
}

// Uniform scaling about the origin. The fourth row and column stay those of the identity, so w
// remains 1 and nothing is moved.
Matrix Scaling(float factor)
{
    Matrix scaling = Matrix::Identity();
    scaling.At(0, 0) = factor;
    scaling.At(1, 1) = factor;
    scaling.At(2, 2) = factor;
    return scaling;
}

// A point through a matrix in the row-vector reading: p * M.
Vector3 Transform(const Vector3& point, const Matrix& matrix)
{
    // The fourth column gives w, and the three coordinates are divided by it. For the scalings and
    // translations used in these tests w is 1, so the division changes nothing.
    const float w =
        point.x * matrix.At(0, 3) + point.y * matrix.At(1, 3) + point.z * matrix.At(2, 3) + matrix.At(3, 3);
    return Vector3{(point.x * matrix.At(0, 0) + point.y * matrix.At(1, 0) + point.z * matrix.At(2, 0) +
                    matrix.At(3, 0)) /
                       w,
                   (point.x * matrix.At(0, 1) + point.y * matrix.At(1, 1) + point.z * matrix.At(2, 1) +
                    matrix.At(3, 1)) /
                       w,
                   (point.x * matrix.At(0, 2) + point.y * matrix.At(1, 2) + point.z * matrix.At(2, 2) +
                    matrix.At(3, 2)) /
                       w};
}

// The tolerance is absolute, 0.0001 per component, which suits the small coordinates used here.
// Matrices that are merely passed on are compared exactly instead.
void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// ---- Frames -------------------------------------------------------------------------------------------

enum class FrameStep
{
    Begin,
    End,
    Present,
};

// One row of the table: steps[i] is expected to answer results[i]. Both lists must have the same
// length, because the test loops over steps and indexes results with the same number.
struct FrameCase
{
    const char* name;
    std::vector<FrameStep> steps;
    std::vector<bool> results;
    size_t clears; // device Clear calls over the whole sequence
};

class FrameSequenceTest : public RecordingGraphics, public ::testing::WithParamInterface<FrameCase>
{
protected:
    // Turns a table entry into the call it stands for and hands back that call's own answer. The
    // return after the switch is reached just for a value outside the enumeration.
    bool Run(FrameStep step)
    {
        switch (step)
        {
        case FrameStep::Begin:
            return Graphics().BeginScene();
        case FrameStep::End:
            return Graphics().EndScene();
        case FrameStep::Present:
            return Graphics().Present();
        }
        return false;
    }
};

TEST_P(FrameSequenceTest, AnswersEachStepAndClearsOnlyForANewFrame)
{
    const FrameCase& frame = GetParam();
    // The steps run on one graphics object without a reset in between, so an answer depends on all
    // the steps before it. EXPECT rather than ASSERT lets the rest of the sequence run after a
    // wrong answer.
    for (size_t index = 0; index < frame.steps.size(); ++index)
    {
        EXPECT_EQ(Run(frame.steps[index]), frame.results[index]) << "step " << index;
    }
    // Counting over the whole sequence shows that a refused BeginScene has not cleared: Begin,
    // End, Begin gives one Clear although Begin was asked for twice.
    EXPECT_EQ(CountCalls(Calls(), "Clear"), frame.clears);
}

using enum FrameStep;

// A frame must be begun, ended and presented before the next one may begin. PresentTwice shows
// that a finished frame can be presented once: the first Present answers true, the second false.
// EndWithoutBegin still answers true, yet the Present after it fails and a new Begin works. The
// case names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameSequenceTest,
    ::testing::Values(FrameCase{"WholeFrames",
                                {Begin, End, Present, Begin, End, Present},
                                {true, true, true, true, true, true},
                                2},
                      FrameCase{"BeginWhileAFrameWaits", {Begin, End, Begin}, {true, true, false}, 1},
                      FrameCase{"PresentWithoutAFrame", {Present, Begin, Present}, {false, true, false}, 1},
                      FrameCase{"PresentTwice", {Begin, End, Present, Present}, {true, true, true, false}, 1},
                      // The device refuses the EndScene; no frame may then be left waiting for ever.
                      FrameCase{"EndWithoutBegin", {End, Present, Begin}, {true, false, true}, 1}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

TEST_F(RecordingGraphics, BeginSceneClearsTargetAndDepthToOpaqueBlackFirst)
{
    ASSERT_TRUE(Graphics().BeginScene());
    // The text fixes the order as well as the arguments: the clear comes before the device's
    // BeginScene. The first argument is 3 here for target and depth together, and 1 in the next
    // test, where the colour alone is cleared.
    EXPECT_EQ(Device().GetCallText(), "Clear(3, 0xFF000000, 1, 0) = Ok\nBeginScene() = Ok\n");
}

TEST_F(RecordingGraphics, ClearClearsTheColourOnly)
{
    // No BeginScene comes first, so this also shows that Clear reaches the device outside a frame
    // and passes the colour on unchanged.
    Graphics().Clear(0xFF123456);
    EXPECT_EQ(Device().GetCallText(), "Clear(1, 0xFF123456, 1, 0) = Ok\n");
}

TEST_F(RecordingGraphics, AFrameFinishedBeforeALossIsShownAfterTheReset)
{
    ASSERT_TRUE(Graphics().BeginScene());
    ASSERT_TRUE(Graphics().EndScene());
    // The loss falls between EndScene and Present, the one moment when a finished frame is
    // waiting. Present then fails, but the frame must stay marked as waiting.
    Device().SimulateDeviceLoss();
    EXPECT_FALSE(Graphics().Present());
    EXPECT_EQ(Graphics().GetLastResult(), platform::gpu::Result::DeviceLost);
    // The answer changes from 1 to 2 between two polls, and ResetDevice is called after the second
    // one. The order of these lines therefore matters.
    EXPECT_EQ(Graphics().TestCooperativeLevel(), 1);
    EXPECT_EQ(Graphics().TestCooperativeLevel(), 2);
    ASSERT_TRUE(Graphics().ResetDevice());

    // The reset has not dropped the waiting frame, so a new one is refused until Present has shown
    // the old one. After that BeginScene works again, which proves that the loss left no lasting
    // block.
    EXPECT_FALSE(Graphics().BeginScene()) << "the frame still waits on the device too";
    EXPECT_TRUE(Graphics().Present());
    EXPECT_TRUE(Graphics().BeginScene());
}

// ---- World matrices -----------------------------------------------------------------------------------

TEST_F(RecordingGraphics, TheWorldStackSendsEachNewTop)
{
    const Matrix scaled = Scaling(2.0f);
    EXPECT_EQ(Graphics().GetWorldMatrix(), Matrix::Identity());
    // The push must leave the value of the top unchanged. The SetWorldMatrix that follows then
    // replaces the copy, and the identity below it survives for the pop.
    Graphics().PushWorldMatrix();
    EXPECT_EQ(Graphics().GetWorldMatrix(), Matrix::Identity()) << "a push copies the top";
    Graphics().SetWorldMatrix(scaled);
    EXPECT_EQ(Device().GetState().world, scaled);
    EXPECT_EQ(Graphics().GetWorldMatrix(), scaled);

    // A pop has to send the uncovered matrix as well. Without that the device would go on drawing
    // with the scaled matrix while GetWorldMatrix already answers the identity.
    Graphics().PopWorldMatrix();
    EXPECT_EQ(Graphics().GetWorldMatrix(), Matrix::Identity());
    EXPECT_EQ(Device().GetState().world, Matrix::Identity());
}

TEST_F(RecordingGraphics, AnUnpairedPopKeepsTheBottomMatrix)
{
    const Matrix scaled = Scaling(3.0f);
    Graphics().SetWorldMatrix(scaled);
    // Clears away the call made by SetWorldMatrix, so that the empty list below speaks for the two
    // pops alone.
    Device().ClearCalls();
    // There was no push, so the stack holds one matrix and a pop has nothing to uncover. The
    // second pop shows that the first has not damaged the stack.
    Graphics().PopWorldMatrix();
    Graphics().PopWorldMatrix();
    EXPECT_EQ(Graphics().GetWorldMatrix(), scaled);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(RecordingGraphics, AMultipliedMatrixActsBeforeTheTop)
{
    Graphics().TranslateWorldMatrix(1.0f, 0.0f, 0.0f);
    // The new matrix goes to the left of the old top: world = scaling * translation. With row
    // vectors the left factor acts on the point first.
    Graphics().MultiplyWorldMatrix(Scaling(2.0f));
    // Scaled first to (2, 0, 0), then moved to (3, 0, 0); the other order would give (4, 0, 0).
    ExpectNear(Transform(Vector3{1.0f, 0.0f, 0.0f}, Device().GetState().world), Vector3{3.0f, 0.0f, 0.0f});
    EXPECT_EQ(Device().GetState().world, Graphics().GetWorldMatrix());
}

TEST_F(RecordingGraphics, TranslationsAddUpInTheFourthRow)
{
    Graphics().TranslateWorldMatrix(1.0f, 2.0f, 3.0f);
    Graphics().TranslateWorldMatrix(10.0f, 20.0f, 30.0f);
    // The stack starts with the identity, so the sums are 1 + 10, 2 + 20 and 3 + 30. The diagonal
    // entry checked last stays 1 because translations do not touch it.
    const Matrix& world = Graphics().GetWorldMatrix();
    EXPECT_EQ(world.At(3, 0), 11.0f);
    EXPECT_EQ(world.At(3, 1), 22.0f);
    EXPECT_EQ(world.At(3, 2), 33.0f);
    EXPECT_EQ(world.At(0, 0), 1.0f);
}

TEST_F(RecordingGraphics, ViewAndProjectionLeaveTheOwnCameraAlone)
{
    // Two different factors are used so that a mix-up of view and projection would show. The
    // device takes both matrices, but the camera kept by the graphics object still answers the
    // identity for each.
    Graphics().SetViewMatrix(Scaling(2.0f));
    Graphics().SetProjectionMatrix(Scaling(4.0f));
    EXPECT_EQ(Device().GetState().view, Scaling(2.0f));
    EXPECT_EQ(Device().GetState().projection, Scaling(4.0f));
    EXPECT_EQ(Graphics().GetCamera().View(), Matrix::Identity());
    EXPECT_EQ(Graphics().GetCamera().Projection(), Matrix::Identity());
}

TEST_F(RecordingGraphics, AShutDownLeavesTheIdentityOnTheStack)
{
    Graphics().SetWorldMatrix(Scaling(2.0f));
    // The shutdown comes after a scaled matrix was set, so the identity read next must have been
    // put back by Shutdown itself.
    Graphics().Shutdown();
    EXPECT_EQ(Graphics().GetWorldMatrix(), Matrix::Identity());
    // With one matrix left this pop must change nothing. If it emptied the stack, the
    // SetWorldMatrix after it would have no top to write to.
    Graphics().PopWorldMatrix();
    Graphics().SetWorldMatrix(Scaling(5.0f));
    EXPECT_EQ(Graphics().GetWorldMatrix(), Scaling(5.0f)) << "usable without a device";
}

// ---- Viewports and cameras ----------------------------------------------------------------------------

TEST_F(RecordingGraphics, AViewportReachesTheDeviceOnlyWhenItChanges)
{
    // The rectangle holds left, top, right and bottom, while the device takes position and size:
    // 500 - 100 = 400 wide and 350 - 50 = 300 high. The depth range is 0 to 1.
    const Rect part{100, 50, 500, 350};
    Graphics().SetViewport(part);
    Graphics().SetViewport(part);
    EXPECT_EQ(CountCalls(Calls(), "SetViewport"), 1u);
    EXPECT_EQ(Device().GetState().viewport, (platform::gpu::Viewport{100, 50, 400, 300, 0.0f, 1.0f}));
    EXPECT_EQ(Graphics().GetCamera().Viewport(), part);

    // Going back to the full size is a change again, so the count rises to 2. The comparison is
    // with the last viewport, not with the starting one.
    Graphics().SetViewport(Rect{0, 0, kWidth, kHeight});
    EXPECT_EQ(CountCalls(Calls(), "SetViewport"), 2u);
}

TEST_F(RecordingGraphics, ARefusedViewportIsNotTakenForTheCurrentOne)
{
    // Reaches beyond the back buffer, so the device refuses it. The viewport in the own camera
    // must then stay at the full size, as it is what later calls are compared with.
    const Rect beyond{0, 0, 1024, 768};
    Graphics().SetViewport(beyond);
    EXPECT_EQ(Graphics().GetLastResult(), platform::gpu::Result::InvalidCall);
    EXPECT_EQ(Graphics().GetCamera().Viewport(), (Rect{0, 0, kWidth, kHeight}));
    Graphics().SetViewport(beyond);
    EXPECT_EQ(CountCalls(Calls(), "SetViewport"), 2u) << "asked again, since it never became current";
}

// Prepares a camera whose viewport, view and projection all differ from the starting state, so
// that a part which SetCamera fails to pass on would show.
class GraphicsCameraTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        m_Camera.SetViewport(Rect{100, 50, 500, 350});
        m_Camera.SetDefaultPerspective();
        // The eye stands 5 units from the target along z, with the same x and y. The tests find
        // this -5 and the target's y of 2 again in the copy kept by the graphics object.
        const Vector3 eye{1.0f, 2.0f, -5.0f};
        m_Camera.m_Target = Vector3{1.0f, 2.0f, 0.0f};
        m_Camera.UpdateView(&eye);
    }

    CCamera m_Camera;
};

TEST_F(GraphicsCameraTest, SetsViewportViewAndProjectionAndKeepsACopy)
{
    // The second argument forces the viewport out when true. With false it is sent here because it
    // differs from the full-size one.
    Graphics().SetCamera(m_Camera, false);
    const platform::gpu::DeviceState& state = Device().GetState();
    EXPECT_EQ(state.viewport, (platform::gpu::Viewport{100, 50, 400, 300, 0.0f, 1.0f}));
    EXPECT_EQ(state.view, m_Camera.View());
    EXPECT_EQ(state.projection, m_Camera.Projection());

    // Checks the copy with values as well as matrices: eye, target and up vector must come along,
    // not merely what the device needs.
    const CCamera& own = Graphics().GetCamera();
    EXPECT_EQ(own.Viewport(), m_Camera.Viewport());
    EXPECT_EQ(own.View(), m_Camera.View());
    EXPECT_EQ(own.Projection(), m_Camera.Projection());
    EXPECT_EQ(own.m_Eye.z, -5.0f);
    EXPECT_EQ(own.m_Target.y, 2.0f);
    EXPECT_EQ(own.m_Up.y, 1.0f);
}

TEST_F(GraphicsCameraTest, TheViewportIsSentOnlyWhenItDiffersOrIsForced)
{
    Graphics().SetCamera(m_Camera, false);
    Graphics().SetCamera(m_Camera, false);
    EXPECT_EQ(CountCalls(Calls(), "SetViewport"), 1u);
    // Two SetCamera calls with two matrices each make 4. The world matrix is not among them, since
    // SetCamera does not send it.
    EXPECT_EQ(CountCalls(Calls(), "SetTransform"), 4u) << "view and projection go out every time";
    Graphics().SetCamera(m_Camera, true);
    EXPECT_EQ(CountCalls(Calls(), "SetViewport"), 2u);
}

TEST_F(GraphicsCameraTest, AViewportOutsideTheTargetIsNotCachedButTheMatricesGoOut)
{
    // Replaces just the viewport of the prepared camera, so the view from SetUp is still valid and
    // can be looked for on the device after the viewport was refused.
    m_Camera.SetViewport(Rect{0, 0, 1024, 768});
    Graphics().SetCamera(m_Camera, false);
    EXPECT_EQ(Device().GetState().viewport, (platform::gpu::Viewport{0, 0, kWidth, kHeight, 0.0f, 1.0f}));
    EXPECT_EQ(Graphics().GetCamera().Viewport(), (Rect{0, 0, kWidth, kHeight}));
    EXPECT_EQ(Device().GetState().view, m_Camera.View());
}

TEST_F(RecordingGraphics, TheFrustumCornersFollowTheWorldMatrixOfTheMoment)
{
    CCamera identity;
    // The world matrix must be set before SetCamera, because the corners are computed there with
    // the world of that moment.
    Graphics().TranslateWorldMatrix(10.0f, 0.0f, 0.0f);
    Graphics().SetCamera(identity, false);
    // With identity view and projection the corners are those of the unit cube around the origin (the
    // unprojection maps 0..1 to -1..1 on every axis), seen through a world that moves everything 10 along x.
    const std::array<Vector3, 8>& corners = Graphics().GetFrustumCorners();
    // The corners are given in the space before the world matrix. A corner that ends at x = -1
    // must start at -1 - 10 = -11, and one that ends at 1 starts at 1 - 10 = -9. From corner 0,
    // corner 1 differs in z and corner 2 in x.
    ExpectNear(corners[0], Vector3{-11.0f, -1.0f, -1.0f});
    ExpectNear(corners[1], Vector3{-11.0f, -1.0f, 1.0f});
    ExpectNear(corners[2], Vector3{-9.0f, -1.0f, -1.0f});
    ExpectNear(corners[7], Vector3{-9.0f, 1.0f, 1.0f});

    Graphics().SetWorldMatrix(Matrix::Identity());
    EXPECT_NEAR(Graphics().GetFrustumCorners()[0].x, -11.0f, 1e-4f) << "kept until the next SetCamera";
    Graphics().SetCamera(identity, false);
    EXPECT_NEAR(Graphics().GetFrustumCorners()[0].x, -1.0f, 1e-4f);
}

// ---- Render targets -----------------------------------------------------------------------------------

class RenderTargetTest : public RecordingGraphics
{
protected:
    // The fourth argument of CreateTexture asks for a render target. The calls of the creation are
    // cleared at the end, so a test sees its own calls alone.
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        m_Target = Graphics().CreateTexture(128, 64, 1, true, false);
        ASSERT_NE(m_Target, nullptr);
        // Builds the name under which the recording device writes this texture in its call text.
        // The id is read from the handle, so the tests do not depend on how many textures were
        // made before.
        m_TargetName = std::string("Texture#") + std::to_string(m_Target->GetHandle()->GetId());
        Device().ClearCalls();
    }

    void TearDown() override
    {
        // A failed ASSERT in SetUp skips the test body but not TearDown, so the pointer can still
        // be null here.
        if (m_Target != nullptr)
        {
            m_Target->Release();
        }
    }

    Corvath::ITexture* m_Target = nullptr;
    std::string m_TargetName;
};

TEST_F(RenderTargetTest, TargetZeroTakesTheTextureAndItsSizeAsViewport)
{
    Graphics().SetRenderTarget(0, m_Target);
    EXPECT_EQ(Device().GetCallText(), std::string("SetRenderTarget(0, ") + m_TargetName + ") = Ok\n");
    EXPECT_EQ(Graphics().GetCamera().Viewport(), (Rect{0, 0, 128, 64}));
    // Binding target 0 makes the device take a new viewport by itself, without a SetViewport call.
    // The graphics object must note the same 128 by 64, or its comparison would work with a stale
    // size.
    Graphics().SetViewport(Rect{0, 0, 128, 64});
    EXPECT_EQ(CountCalls(Calls(), "SetViewport"), 0u) << "the cache matches what the device set";

    // Null for target 0 means the back buffer, and the viewport returns to its full size with it.
    Graphics().SetRenderTarget(0, nullptr);
    EXPECT_EQ(Device().GetState().renderTarget, nullptr);
    EXPECT_EQ(Graphics().GetCamera().Viewport(), (Rect{0, 0, kWidth, kHeight}));
}

TEST_F(RenderTargetTest, AnotherIndexBindsThatTargetAndKeepsTheViewport)
{
    Graphics().SetRenderTarget(0, m_Target);
    Corvath::ITexture* const second = Graphics().CreateTexture(128, 64, 1, true, false);
    ASSERT_NE(second, nullptr);
    // A viewport smaller than the target makes a reset visible: had index 1 changed it, 128 by 64
    // would come back instead of 64 by 32.
    Graphics().SetViewport(Rect{0, 0, 64, 32});
    Device().ClearCalls();

    Graphics().SetRenderTarget(1, second);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].arguments[0], "1");
    EXPECT_EQ(Calls()[0].result, platform::gpu::Result::Ok);
    EXPECT_EQ(Device().GetState().renderTarget, m_Target->GetHandle()) << "target 0 stays";
    EXPECT_EQ(Graphics().GetCamera().Viewport(), (Rect{0, 0, 64, 32}));

    // On index 1 null simply unbinds that target. The single new call shows that nothing is put in
    // its place.
    Graphics().SetRenderTarget(1, nullptr);
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[1].ToString(), "SetRenderTarget(1, null) = Ok");
    second->Release();
}

TEST_F(RenderTargetTest, IndicesOutsideZeroToThreeDoNothing)
{
    // The values lie just past the upper end, one further, and just below zero. Texture and null
    // are both tried, since binding and unbinding must check the index alike.
    for (const int32_t index : {4, 5, -1})
    {
        Graphics().SetRenderTarget(index, m_Target);
        Graphics().SetRenderTarget(index, nullptr);
    }
    EXPECT_TRUE(Calls().empty());
}

TEST_F(RenderTargetTest, ATextureThatIsNoRenderTargetLeavesTheViewport)
{
    // The fourth argument is false, so the device refuses this texture as a target. Its 32 by 32
    // size must not be taken over as the viewport, because the back buffer is still bound.
    Corvath::ITexture* const plain = Graphics().CreateTexture(32, 32, 1, false, false);
    ASSERT_NE(plain, nullptr);
    Graphics().SetRenderTarget(0, plain);
    EXPECT_EQ(Graphics().GetLastResult(), platform::gpu::Result::InvalidCall);
    EXPECT_EQ(Graphics().GetCamera().Viewport(), (Rect{0, 0, kWidth, kHeight}));
    EXPECT_EQ(Device().GetState().renderTarget, nullptr);
    plain->Release();
}

} // namespace
