/*
 * Carries the option pages' requests to the core and the sound system, and keeps no setting of its
 * own. Config hands out the core's record by reference, so a page edits that record directly and
 * WriteConfig later writes the same record to the file. SetVolume and SetMuted go straight to the
 * sound system and leave the record alone, so calling them stores nothing.
 */
#include "Menu/MainMenu/CoreMenuSettings.h"

#include "Core/Core.h"
#include "Core/Services/VideoSettings.h"
#include "Vandek/ConfigFile.h"

#include "Graphics/Graphics.h"

#include "Sound/Sound.h"
#include "Toolbox/CrashUpload.h"
#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x240, "Source/Menu/MainMenu/CoreMenuSettings"};
constexpr int32_t kNoStateKind = 0;
} // namespace

SGameConfig& CCoreMenuSettings::Config()
{
    return m_Core.GetConfig();
}

void CCoreMenuSettings::SetSoundSettings(const std::array<SVolumeSetting, VOLUME_GROUP_COUNT>& volumes,
                                         const int32_t talkDevice, const int32_t talkKey)
{
    m_Core.SetSoundSettings(volumes, talkDevice, talkKey);
}

void CCoreMenuSettings::SetNetworkSettings(const std::string& computerName, const std::string& previousJoin,
                                           const int32_t reportCrash, const std::string& banList)
{
    m_Core.SetNetworkSettings(computerName, previousJoin, reportCrash, banList);
}

// A failed write is logged here and also returned as false, so the caller has to tell the player.
bool CCoreMenuSettings::WriteConfig()
{
    if (WriteConfigFile(m_Core.GetConfig()))
    {
        return true;
    }
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                       "The settings could not be saved to %s", kConfigFileName);
    return false;
}

void CCoreMenuSettings::SetVolume(const int channel, const float volume)
{
    // Without a sound system the pointer is null and the request is dropped.
    if (Corvath::ISound* const sound = Corvath::ISound::Instance())
    {
        // kMasterChannel is the one special value; any other channel is passed on unchanged as the
        // group's index.
        channel == kMasterChannel ? sound->SetMasterVolume(volume) : sound->SetGroupVolume(channel, volume);
    }
}

void CCoreMenuSettings::SetMuted(const int channel, const bool muted)
{
    if (Corvath::ISound* const sound = Corvath::ISound::Instance())
    {
        channel == kMasterChannel ? sound->SetMasterMuted(muted) : sound->SetGroupMuted(channel, muted);
    }
}

void CCoreMenuSettings::SetVoiceVolume(const float volume)
{
    m_Core.SetVoiceVolume(volume);
}

const Corvath::IGraphicsAdapter* CCoreMenuSettings::Adapter() const
{
    const Corvath::IGraphics* const graphics = m_Core.GetGraphics();
    // Callers must expect null when there are no graphics. Only adapter 0 is asked for.
    return graphics != nullptr ? graphics->GetAdapter(0) : nullptr;
}

void CCoreMenuSettings::ApplyVideoSettings(const SVideoSettings& settings, const bool storeOnly)
{
    m_Core.ApplyVideoSettings(settings, storeOnly);
}

void CCoreMenuSettings::EndProgram()
{
    // No state is of this kind, so every state is finished.
    m_Core.PopStatesTo(kNoStateKind);
}

Corvath::CGameController* CCoreMenuSettings::PlayerController(const int slot)
{
    return m_Core.GetPlayerController(slot);
}

void CCoreMenuSettings::StoreControllerBindings(const int slot)
{
    m_Core.StoreControllerBindings(slot);
}

bool CCoreMenuSettings::StartCrashUpload()
{
    return Corvath::StartCrashUpload();
}
