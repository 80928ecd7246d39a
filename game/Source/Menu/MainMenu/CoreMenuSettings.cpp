#include "Menu/MainMenu/CoreMenuSettings.h"

#include "Core/Core.h"
#include "Vandek/ConfigFile.h"

#include "Sound/Sound.h"
#include "Toolbox/CrashUpload.h"
#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x240, "Source/Menu/MainMenu/CoreMenuSettings"};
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
    if (Corvath::ISound* const sound = Corvath::ISound::Instance())
    {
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

bool CCoreMenuSettings::StartCrashUpload()
{
    return Corvath::StartCrashUpload();
}
