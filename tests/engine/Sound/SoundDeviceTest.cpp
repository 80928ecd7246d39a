/*
 * Covers the choice of output device, the listener's state and the behaviour without a device. The
 * device tests replace the functions that list and open devices, so the list is known and the
 * attempts can be counted, and then initialise with an index of their choice. The listener tests
 * use the normal setup with device 0 and compare OpenAL's values with those the sound system
 * keeps.
 */
#include "SoundTest.h"

#include <AL/al.h>

#include <cstring>
#include <limits>
#include <string>

namespace
{

using Corvath::Vector3;

// Two devices listed: OpenAL's own, which opens, and one that never opens.
constexpr char kTwoDevices[] = "OpenAL Soft\0Broken Headset\0";
constexpr char kBrokenDevice[] = "Broken Headset";
// Global because the replacement functions are free functions with no object to count in; the
// fixture resets it before each test.
int g_OpenAttempts = 0;

// The list is asked for with a null device; with an open device the same parameter asks for that
// device's name, so it is passed on. Each name ends with a zero and an empty name ends the list,
// which the literal's own final zero provides.
const ALCchar* ListTwoDevices(ALCdevice* device, ALCenum parameter)
{
    return parameter == ALC_DEVICE_SPECIFIER && device == nullptr ? kTwoDevices
                                                                  : alcGetString(device, parameter);
}

// A null name stands for the default device and must not reach strcmp.
ALCdevice* OpenAllButTheBrokenOne(const ALCchar* name)
{
    ++g_OpenAttempts;
    return name != nullptr && std::strcmp(name, kBrokenDevice) == 0 ? nullptr : alcOpenDevice(name);
}

class TwoDevices : public SoundTest
{
protected:
    // Leaves out the base setup, so the log and the sound system do not exist until InitWith is
    // called.
    void SetUp() override { g_OpenAttempts = 0; }
    Corvath::SALDeviceCalls DeviceCalls() const override { return {ListTwoDevices, OpenAllButTheBrokenOne}; }
    // Builds and initialises the sound system with that device index.
    bool InitWith(int deviceIndex)
    {
        SoundTest::SetUpWithoutInit();
        return Sound().Init(deviceIndex);
    }
};

constexpr char kFallback[] = "[INFO] [SOUND]: Failed to open configured device, switching to default";

TEST_F(TwoDevices, AnIndexBeyondTheListTakesTheDefaultWithoutAMessage)
{
    ASSERT_TRUE(InitWith(3));
    EXPECT_EQ(Sound().GetDeviceCount(), 2);
    EXPECT_NE(Sound().Device(), nullptr);
    // Index 3 lies past the two names, so the default is opened straight away, in a single
    // attempt.
    EXPECT_EQ(g_OpenAttempts, 1);
    EXPECT_FALSE(Log().Contains("Failed to open"));
}

TEST_F(TwoDevices, AnUnusableConfiguredDeviceFallsBackToTheDefaultWithAMessage)
{
    ASSERT_TRUE(InitWith(1));
    EXPECT_NE(Sound().Device(), nullptr);
    // One attempt for the broken device at index 1 and one for the default.
    EXPECT_EQ(g_OpenAttempts, 2);
    EXPECT_TRUE(Log().Contains(kFallback)) << Log().Text();
}

TEST_F(TwoDevices, DeviceNamesComeInListOrderAndNullOutsideTheList)
{
    ASSERT_TRUE(InitWith(0));
    EXPECT_STREQ(Sound().GetDeviceName(0), "OpenAL Soft");
    EXPECT_STREQ(Sound().GetDeviceName(1), kBrokenDevice);
    EXPECT_EQ(Sound().GetDeviceName(2), nullptr);
    EXPECT_EQ(Sound().GetDeviceName(-1), nullptr);
    EXPECT_STRNE(Sound().GetDefaultDeviceName(), "");
}

TEST_F(SoundTest, InitResetsTheListenerAndSetsTheDistanceModel)
{
    EXPECT_EQ(alGetInteger(AL_DISTANCE_MODEL), AL_LINEAR_DISTANCE_CLAMPED);
    ALfloat orientation[6] = {};
    alGetListenerfv(AL_ORIENTATION, orientation);
    // The first three values are the direction the listener faces and the last three its up
    // vector: index 2 is the z of the one, index 4 the y of the other.
    EXPECT_FLOAT_EQ(orientation[2], -1.0f);
    EXPECT_FLOAT_EQ(orientation[4], 1.0f);
    EXPECT_FLOAT_EQ(Sound().GetListenerAt().z, -1.0f);
    EXPECT_FLOAT_EQ(Sound().GetListenerUp().y, 1.0f);
}

TEST_F(SoundTest, ListenerSettersReachOpenALAndAreKept)
{
    EXPECT_TRUE(Sound().SetListenerPosition(Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(Sound().SetListenerVelocity(Vector3{0.0f, 4.0f, 0.0f}));
    EXPECT_TRUE(Sound().SetListenerOrientation(Vector3{1.0f, 0.0f, 0.0f}, Vector3{0.0f, 0.0f, 1.0f}));
    ALfloat position[3] = {};
    alGetListenerfv(AL_POSITION, position);
    EXPECT_FLOAT_EQ(position[1], 2.0f);
    ALfloat velocity[3] = {};
    alGetListenerfv(AL_VELOCITY, velocity);
    EXPECT_FLOAT_EQ(velocity[1], 4.0f);
    EXPECT_FLOAT_EQ(Sound().GetListenerPosition().z, 3.0f);
    EXPECT_FLOAT_EQ(Sound().GetListenerAt().x, 1.0f);
}

TEST_F(SoundTest, AListenerValueOpenALRefusesIsReportedAndLogged)
{
    // NaN is a value OpenAL rejects, which makes the setter take its failure path.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Sound().SetListenerPosition(Vector3{nan, 0.0f, 0.0f}));
    EXPECT_TRUE(Log().Contains("[WARN] [SOUND]: Failed to set listener position: ")) << Log().Text();
}

} // namespace

namespace
{

// The application carries on when no device opens: every creation then answers null and says why.
class NoDevice : public SoundTest
{
protected:
    // Init is never called, so there is no device for the creations to work with.
    void SetUp() override { SetUpWithoutInit(); }
};

TEST_F(NoDevice, CreationsAnswerNullAndLogTheirFailure)
{
    EXPECT_EQ(Sound().CreateSource(2), nullptr);
    EXPECT_EQ(Sound().CreateStreamSource(), nullptr);
    EXPECT_EQ(Sound().CreateDecodedBuffer("music.ogg"), nullptr);
    EXPECT_TRUE(Log().Contains("[WARN] [SOUND]: Failed to generate source: ")) << Log().Text();
    EXPECT_TRUE(Log().Contains("[WARN] [SOUND]: Failed to generate buffer: ")) << Log().Text();
    EXPECT_TRUE(Sound().LiveSources().empty());
}

} // namespace
