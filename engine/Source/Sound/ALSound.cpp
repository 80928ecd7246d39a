/*
 * Creates sound buffers and sources on OpenAL, keeps the volume and mute settings and manages the
 * device, context and listener. The create methods return null on failure, after releasing the
 * buffer or source they had made; those that start from a file build the buffer first and then a
 * source that keeps it. Group settings reach the sources as gain, while the master setting goes to
 * the listener. Init opens the device and makes the context current before it touches the
 * listener, and Shutdown takes this down in reverse.
 */
#include "Sound/ALSound.h"

#include "Sound/ALSoundBuffer.h"
#include "Sound/ALSoundSource.h"
#include "Sound/ALStreamBuffer.h"
#include "Sound/ALStreamSource.h"
#include "Sound/OggDecoder.h"
#include "SoundFile.h"
#include "SoundImageCheck.h"
#include "SoundLog.h"

#include "File/PlainPath.h"
#include "Toolbox/Log.h"

#include <AL/al.h>
#include <AL/alut.h>

#include <cstdio>
#include <cstring>

namespace Corvath
{

namespace
{
// Releases a resource unless it was handed on.
template <typename Resource> void ReleaseUnlessNull(Resource* resource)
{
    if (resource != nullptr)
    {
        resource->Release();
    }
}
} // namespace

CALSound::CALSound(const SALDeviceCalls& deviceCalls, const SALCaptureCalls& captureCalls)
    : m_DeviceCalls(deviceCalls), m_CaptureCalls(captureCalls)
{
}

IVoiceCapture* CALSound::GetCaptureDevice()
{
    if (m_Capture == nullptr)
    {
        // Held locally until Open succeeds, so a failed attempt leaves m_Capture null and the next
        // call tries again.
        auto capture = std::make_unique<CALVoiceCapture>(m_CaptureCalls);
        if (!capture->Open(nullptr))
        {
            return nullptr;
        }
        m_Capture = std::move(capture);
    }
    return m_Capture.get();
}

CALSound::~CALSound() = default;

ISoundBuffer* CALSound::CreateBuffer(const char* fileName)
{
    const std::optional<std::vector<uint8_t>> bytes = ReadSoundFile(fileName);
    return bytes ? CreateBufferFromImage(bytes->data(), bytes->size()) : nullptr;
}

ISoundBuffer* CALSound::CreateBufferFromImage(const uint8_t* bytes, size_t size)
{
    // The size limit is tested before the bytes are examined and before the size is narrowed to
    // ALsizei below.
    if (size > kMaxSoundFileSize || !IsSoundImageReadable(bytes, size))
    {
        LogSound(LOG_WARN, "Sound file not readable: damaged or of an unknown kind");
        return nullptr;
    }
    const ALuint name = alutCreateBufferFromFileImage(bytes, static_cast<ALsizei>(size));
    if (name == AL_NONE)
    {
        // Reading the ALUT error also clears it, so it is not mistaken for the failure of a later
        // call.
        alutGetError();
        return nullptr;
    }
    return new CALSoundBuffer(name);
}

ISoundBuffer* CALSound::CreateDecodedBuffer(const char* fileName)
{
    CALSoundBuffer* const buffer = new CALSoundBuffer();
    if (!buffer->Create())
    {
        buffer->Release();
        return nullptr;
    }
    FILE* const file = std::fopen(ResolvePlainPath(fileName).c_str(), "rb");
    if (file == nullptr)
    {
        std::fprintf(stderr, "Cannot open %s for reading...\n", fileName);
        buffer->Release();
        return nullptr;
    }
    COggDecoder decoder;
    std::optional<std::vector<uint8_t>> samples;
    if (decoder.OpenFile(file))
    {
        samples = decoder.DecodeAll();
    }
    // Empty in two cases: the decoder did not accept the file, or decoding gave no result.
    if (!samples)
    {
        buffer->Release();
        return nullptr;
    }
    buffer->SetData(decoder.AlFormat(), samples->data(), static_cast<int>(samples->size()),
                    static_cast<int>(decoder.Rate()));
    return buffer;
}

IStreamBuffer* CALSound::CreateStreamBuffer(const char* fileName)
{
    CALStreamBuffer* const buffer = new CALStreamBuffer();
    if (!buffer->Open(fileName))
    {
        buffer->Release();
        return nullptr;
    }
    return buffer;
}

ISoundSource* CALSound::CreateSource(int group)
{
    CALSoundSource* const source = new CALSoundSource(group);
    if (!source->Create())
    {
        source->Release();
        return nullptr;
    }
    return source;
}

IStreamSource* CALSound::CreateStreamSource()
{
    CALStreamSource* const source = new CALStreamSource();
    if (!source->Create())
    {
        source->Release();
        return nullptr;
    }
    source->GenerateBuffers();
    return source;
}

ISoundSource* CALSound::CreateSourceForFile(const char* fileName)
{
    return CreateSourceOwning(CreateBuffer(fileName));
}

ISoundSource* CALSound::CreateSourceForDecodedFile(const char* fileName)
{
    return CreateSourceOwning(CreateDecodedBuffer(fileName));
}

IStreamSource* CALSound::CreateStreamSourceForFile(const char* fileName)
{
    IStreamBuffer* const buffer = CreateStreamBuffer(fileName);
    // A source is tried only when there is a buffer, so a null source covers both failures, and
    // the buffer may be null in the cleanup below.
    IStreamSource* const source = buffer != nullptr ? CreateStreamSource() : nullptr;
    if (source == nullptr)
    {
        ReleaseUnlessNull(buffer);
        return nullptr;
    }
    source->SetStreamBuffer(buffer);
    source->KeepBuffer(buffer);
    return source;
}

void CALSound::SetGroupVolume(int group, float volume)
{
    if (!IsKnownGroup(group))
    {
        return;
    }
    // The volume is stored even while the group is muted, without touching the sources. Setting
    // 0.5 on a muted group changes nothing audible until SetGroupMuted(group, false) applies that
    // 0.5.
    m_GroupVolume[static_cast<size_t>(group)] = volume;
    if (!m_GroupMuted[static_cast<size_t>(group)])
    {
        ApplyGroupGain(group);
    }
}

void CALSound::SetMasterVolume(float volume)
{
    m_MasterVolume = volume;
    if (!m_MasterMuted)
    {
        ApplyListenerGain();
    }
}

float CALSound::GetGroupVolume(int group) const
{
    // An unknown group reads as full volume, although setting its volume is ignored.
    return IsKnownGroup(group) ? m_GroupVolume[static_cast<size_t>(group)] : 1.0f;
}

void CALSound::SetGroupMuted(int group, bool muted)
{
    if (!IsKnownGroup(group))
    {
        return;
    }
    // Must be stored before ApplyGroupGain, which reads the flag to choose between zero and the
    // stored volume.
    m_GroupMuted[static_cast<size_t>(group)] = muted;
    ApplyGroupGain(group);
}

void CALSound::SetMasterMuted(bool muted)
{
    m_MasterMuted = muted;
    ApplyListenerGain();
}

bool CALSound::IsGroupMuted(int group) const
{
    // The group check comes first and keeps an unknown group from being used as an index.
    return IsKnownGroup(group) && m_GroupMuted[static_cast<size_t>(group)];
}

void CALSound::SetGroupFlag(int group, bool flag)
{
    if (IsKnownGroup(group))
    {
        m_GroupFlag[static_cast<size_t>(group)] = flag;
    }
}

int CALSound::GetDeviceCount()
{
    ListDevices();
    return static_cast<int>(m_DeviceNames.size());
}

const char* CALSound::GetDeviceName(int index)
{
    ListDevices();
    if (index < 0 || static_cast<size_t>(index) >= m_DeviceNames.size())
    {
        return nullptr;
    }
    // The text belongs to m_DeviceNames, so the caller must not free it. ListDevices fills that
    // list just once, so later calls do not move the strings.
    return m_DeviceNames[static_cast<size_t>(index)].c_str();
}

const char* CALSound::GetDefaultDeviceName()
{
    ListDevices();
    return m_DefaultDeviceName.c_str();
}

bool CALSound::Init(int deviceIndex)
{
    if (!OpenDevice(deviceIndex))
    {
        return false;
    }
    m_Context = alcCreateContext(m_Device, nullptr);
    alcMakeContextCurrent(m_Context);
    // One check serves both calls above: a context that was not created is null, and one that was
    // may still have raised an error.
    const ALenum error = alGetError();
    if (m_Context == nullptr || error != AL_NO_ERROR)
    {
        LogSound(LOG_ERR, "Failed to create sound context: %d", error);
        return false;
    }
    if (!ResetListener())
    {
        return false;
    }
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    // ALUT is told not to make a context of its own, as the one created above is already current.
    // Shutdown therefore has to destroy the context itself.
    alutInitWithoutContext(nullptr, nullptr);
    return true;
}

void CALSound::Shutdown()
{
    // ALUT goes first, while the context is still current. The context is then made non-current
    // before it is destroyed, and the device is closed last because OpenAL does not close one that
    // still has contexts.
    alutExit();
    alcMakeContextCurrent(nullptr);
    if (m_Context != nullptr)
    {
        alcDestroyContext(m_Context);
        m_Context = nullptr;
    }
    if (m_Device != nullptr)
    {
        alcCloseDevice(m_Device);
        m_Device = nullptr;
    }
}

bool CALSound::SetListenerPosition(const Vector3& position)
{
    // The position is remembered even when OpenAL rejects it; the result only tells whether the
    // call went through.
    m_ListenerPosition = position;
    const ALfloat values[] = {position.x, position.y, position.z};
    alListenerfv(AL_POSITION, values);
    return !ALFailed("Failed to set listener position: %d");
}

bool CALSound::SetListenerVelocity(const Vector3& velocity)
{
    m_ListenerVelocity = velocity;
    const ALfloat values[] = {velocity.x, velocity.y, velocity.z};
    alListenerfv(AL_VELOCITY, values);
    return !ALFailed("Failed to set listener velocity: %d");
}

bool CALSound::SetListenerOrientation(const Vector3& at, const Vector3& up)
{
    m_ListenerAt = at;
    m_ListenerUp = up;
    // OpenAL takes the orientation as six floats in one array, the forward vector followed by the
    // up vector.
    const ALfloat values[] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, values);
    return !ALFailed("Failed to set listener orientation: %d");
}

void CALSound::ListDevices()
{
    if (m_DevicesListed)
    {
        return;
    }
    // Set before the query, so an empty result is remembered too. Devices that appear later are
    // not picked up by this object.
    m_DevicesListed = true;
    const ALCchar* name = m_DeviceCalls.getString(nullptr, ALC_DEVICE_SPECIFIER);
    while (name != nullptr && *name != '\0')
    {
        m_DeviceNames.emplace_back(name);
        // OpenAL returns the names back to back, each ended by a zero byte, with an empty name
        // closing the list. For "A\0BC\0\0" the pointer moves on by 2, then by 3, and stops at the
        // last zero with two names stored.
        name += std::strlen(name) + 1;
    }
    const ALCchar* const defaultName = m_DeviceCalls.getString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    m_DefaultDeviceName = defaultName != nullptr ? defaultName : "";
}

bool CALSound::OpenDevice(int deviceIndex)
{
    // Index 0 means the default device, not the first one listed. With three devices, 1 and 2 are
    // opened by name, while 0, 3 and negative values go on to the default below.
    if (deviceIndex > 0 && deviceIndex < GetDeviceCount())
    {
        m_Device = m_DeviceCalls.openDevice(GetDeviceName(deviceIndex));
        if (m_Device == nullptr)
        {
            LogSound(LOG_INFO, "Failed to open configured device, switching to default");
        }
    }
    if (m_Device == nullptr)
    {
        m_Device = m_DeviceCalls.openDevice(nullptr);
        if (m_Device == nullptr)
        {
            LogSound(LOG_ERR, "Failed to open audio device");
            return false;
        }
    }
    return true;
}

ISoundSource* CALSound::CreateSourceOwning(ISoundBuffer* buffer)
{
    // Sources made straight from a file start in group 0. A null buffer skips the creation, so the
    // branch below handles both failures.
    ISoundSource* const source = buffer != nullptr ? CreateSource(0) : nullptr;
    if (source == nullptr)
    {
        ReleaseUnlessNull(buffer);
        return nullptr;
    }
    source->SetBuffer(buffer);
    source->KeepBuffer(buffer);
    return source;
}

bool CALSound::ResetListener()
{
    // Stops at the first call that fails, which makes Init fail. The listener ends up at rest at
    // the origin, looking along negative z with y up.
    return SetListenerPosition(Vector3{}) && SetListenerVelocity(Vector3{}) &&
           SetListenerOrientation(Vector3{0.0f, 0.0f, -1.0f}, Vector3{0.0f, 1.0f, 0.0f});
}

float CALSound::AudibleGroupGain(int group) const
{
    // The index is not checked here; SetGroupVolume and SetGroupMuted reject unknown groups before
    // they get this far.
    const size_t index = static_cast<size_t>(group);
    return m_GroupMuted[index] ? 0.0f : m_GroupVolume[index];
}

void CALSound::ApplyGroupGain(int group) const
{
    const float gain = AudibleGroupGain(group);
    for (ISoundSource* const source : LiveSources())
    {
        // Each source carries just its group number, so all live sources are searched for the
        // matching ones.
        if (source->GetVolumeGroup() == group)
        {
            source->SetGain(gain);
        }
    }
}

void CALSound::ApplyListenerGain() const
{
    // OpenAL multiplies the listener gain into every source, so no source needs updating: a source
    // gain of 0.5 under a master volume of 0.4 gives 0.2 before distance is counted.
    alListenerf(AL_GAIN, m_MasterMuted ? 0.0f : m_MasterVolume);
}

} // namespace Corvath
