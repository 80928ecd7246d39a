#pragma once

#include "Menu/MainMenu/MenuSettings.h"

class CCore;

// The option pages' settings as the core keeps them: its record and file, the sound system, the voice
// chat and the crash upload.
class CCoreMenuSettings final : public IMenuSettings
{
public:
    explicit CCoreMenuSettings(CCore& core) : m_Core(core) {}

    SGameConfig& Config() override;
    void SetSoundSettings(const std::array<SVolumeSetting, VOLUME_GROUP_COUNT>& volumes, int32_t talkDevice,
                          int32_t talkKey) override;
    void SetNetworkSettings(const std::string& computerName, const std::string& previousJoin,
                            int32_t reportCrash, const std::string& banList) override;
    bool WriteConfig() override;
    void SetVolume(int channel, float volume) override;
    void SetMuted(int channel, bool muted) override;
    void SetVoiceVolume(float volume) override;
    const Corvath::IGraphicsAdapter* Adapter() const override;
    void ApplyVideoSettings(const SVideoSettings& settings, bool storeOnly) override;
    void EndProgram() override;
    Corvath::CGameController* PlayerController(int slot) override;
    void StoreControllerBindings(int slot) override;
    bool StartCrashUpload() override;

private:
    CCore& m_Core;
};
