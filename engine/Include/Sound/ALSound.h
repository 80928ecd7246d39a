#pragma once

#include "Sound/ALDeviceCalls.h"
#include "Sound/ALVoiceCapture.h"
#include "Sound/Sound.h"

#include <AL/alc.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvath
{

// The sound system on OpenAL: ALUT makes buffers from sound-file images, libvorbisfile decodes Ogg Vorbis.
// Messages go to the text log on the SOUND channel.
class CALSound : public ISound
{
public:
    explicit CALSound(const SALDeviceCalls& deviceCalls = SALDeviceCalls(),
                      const SALCaptureCalls& captureCalls = SALCaptureCalls());
    ~CALSound() override;

    ISoundBuffer* CreateBuffer(const char* fileName) override;
    // A buffer from the bytes of a sound file, or null: a WAVE file of 8- or 16-bit PCM or an AU file,
    // whose structure is checked before ALUT reads it.
    ISoundBuffer* CreateBufferFromImage(const uint8_t* bytes, size_t size);
    ISoundBuffer* CreateDecodedBuffer(const char* fileName) override;
    IStreamBuffer* CreateStreamBuffer(const char* fileName) override;
    ISoundSource* CreateSource(int group) override;
    IStreamSource* CreateStreamSource() override;
    ISoundSource* CreateSourceForFile(const char* fileName) override;
    ISoundSource* CreateSourceForDecodedFile(const char* fileName) override;
    IStreamSource* CreateStreamSourceForFile(const char* fileName) override;

    // These accept groups 0 to 15.
    void SetGroupVolume(int group, float volume) override;
    void SetMasterVolume(float volume) override;
    float GetGroupVolume(int group) const override;
    void SetGroupMuted(int group, bool muted) override;
    void SetMasterMuted(bool muted) override;
    bool IsGroupMuted(int group) const override;
    void SetGroupFlag(int group, bool flag) override;

    // OpenAL is asked for the list once, on first use.
    int GetDeviceCount() override;
    const char* GetDeviceName(int index) override;
    const char* GetDefaultDeviceName() override;
    // Opens the listed device of that index, or the default device when the index is 0, beyond the list or
    // the device fails; makes the context and resets the listener.
    bool Init(int deviceIndex) override;
    void Shutdown() override;

    Vector3 GetListenerPosition() const override { return m_ListenerPosition; }
    bool SetListenerPosition(const Vector3& position) override;
    Vector3 GetListenerVelocity() const override { return m_ListenerVelocity; }
    bool SetListenerVelocity(const Vector3& velocity) override;
    Vector3 GetListenerAt() const override { return m_ListenerAt; }
    Vector3 GetListenerUp() const override { return m_ListenerUp; }
    bool SetListenerOrientation(const Vector3& at, const Vector3& up) override;
    float GetReferenceDistance() const override { return m_ReferenceDistance; }
    void SetReferenceDistance(float value) override { m_ReferenceDistance = value; }
    float GetMaxDistance() const override { return m_MaxDistance; }
    void SetMaxDistance(float value) override { m_MaxDistance = value; }
    float GetRolloffFactor() const override { return m_RolloffFactor; }
    void SetRolloffFactor(float value) override { m_RolloffFactor = value; }

    ALCdevice* Device() const { return m_Device; }

    // The voice-capture device on OpenAL's default capture device, opened on first use; null while none can
    // be opened.
    IVoiceCapture* GetCaptureDevice();
    bool CanCapture() { return GetCaptureDevice() != nullptr; }

private:
    static bool IsKnownGroup(int group) { return group >= 0 && group < kSoundGroupCount; }
    void ListDevices();
    bool OpenDevice(int deviceIndex);
    bool ResetListener();
    // A source of group 0 playing the buffer, which it keeps; the buffer is released when none is made.
    ISoundSource* CreateSourceOwning(ISoundBuffer* buffer);
    // The gain every source of the group plays at now.
    float AudibleGroupGain(int group) const;
    void ApplyGroupGain(int group) const;
    void ApplyListenerGain() const;

    const SALDeviceCalls m_DeviceCalls;
    const SALCaptureCalls m_CaptureCalls;
    std::unique_ptr<CALVoiceCapture> m_Capture;
    bool m_DevicesListed = false;
    std::vector<std::string> m_DeviceNames;
    std::string m_DefaultDeviceName;
    ALCdevice* m_Device = nullptr;
    ALCcontext* m_Context = nullptr;
    Vector3 m_ListenerPosition;
    Vector3 m_ListenerVelocity;
    Vector3 m_ListenerAt{0.0f, 0.0f, -1.0f};
    Vector3 m_ListenerUp{0.0f, 1.0f, 0.0f};
    float m_ReferenceDistance = 1.0f;
    float m_MaxDistance = 1.0f;
    float m_RolloffFactor = 1.0f;
};

} // namespace Corvath
