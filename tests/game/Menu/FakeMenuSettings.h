/*
 * Gives the menu's settings pages a configuration held in memory, with a made-up graphics adapter
 * and controllers that the test supplies. The setters change config, while written changes only
 * through WriteConfig, so a test can tell edited settings from saved ones. Calls that would reach
 * the sound, the video or the program itself are counted or kept as their latest values.
 */
#pragma once

#include "Core/Services/ControllerBindings.h"
#include "Core/Services/VideoSettings.h"
#include "Menu/MainMenu/MenuSettings.h"

#include "Graphics/GraphicsAdapter.h"
#include "Input/GameController.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

// An adapter with the modes a test gives it.
class FakeAdapter final : public Corvath::IGraphicsAdapter
{
public:
    const char* GetDescription() const override { return "Fake"; }
    int32_t GetModeCount() const override { return static_cast<int32_t>(modes.size()); }
    // No search finds a mode here; the modes can be reached only by index.
    const Corvath::DisplayMode* FindMode(int32_t, int32_t, int32_t, int32_t) const override
    {
        return nullptr;
    }
    // The index isn't checked and must lie from 0 to GetModeCount() - 1. The reference ends when
    // the test changes modes.
    const Corvath::DisplayMode& GetMode(int32_t index) const override
    {
        return modes[static_cast<size_t>(index)];
    }

    std::vector<Corvath::DisplayMode> modes;
};

// The record in memory; notes what the sound system, the voice chat, the file and the crash upload are
// told.
class FakeMenuSettings final : public IMenuSettings
{
public:
    SGameConfig& Config() override { return config; }
    void SetSoundSettings(const std::array<SVolumeSetting, VOLUME_GROUP_COUNT>& volumes, int32_t talkDevice,
                          int32_t talkKey) override
    {
        config.m_Volumes = volumes;
        config.m_TalkDevice = talkDevice;
        config.m_TalkKey = talkKey;
    }
    void SetNetworkSettings(const std::string& computerName, const std::string& previousJoin,
                            int32_t reportCrash, const std::string& banList) override
    {
        config.m_ComputerName = computerName;
        config.m_PreviousJoin = previousJoin;
        config.m_ReportCrash = reportCrash;
        config.m_BanList = banList;
    }
    bool WriteConfig() override
    {
        // Every attempt counts, the failed ones too. When writable is false, written keeps the
        // state of the last good write.
        ++writes;
        if (writable)
        {
            written = config;
        }
        return writable;
    }
    // Keeps the latest value of each channel, apart from config.m_Volumes; a channel that was
    // never set has no entry.
    void SetVolume(int channel, float volume) override { volumes[channel] = volume; }
    void SetMuted(int channel, bool muted) override { mutes[channel] = muted; }
    void SetVoiceVolume(float volume) override { voiceVolume = volume; }
    const Corvath::IGraphicsAdapter* Adapter() const override { return &adapter; }
    void ApplyVideoSettings(const SVideoSettings& settings, bool storeOnly) override
    {
        applied = settings;
        appliedStoreOnly = storeOnly;
        // The settings reach config whether or not storeOnly is set; the flag is merely kept.
        StoreVideoSettings(settings, config);
    }
    void EndProgram() override { ++ends; }
    Corvath::CGameController* PlayerController(int slot) override
    {
        // Gives null for a slot outside 0 to 3, and also for one the test hasn't filled.
        return slot >= 0 && slot < 4 ? players[static_cast<size_t>(slot)] : nullptr;
    }
    // Unlike PlayerController this checks nothing: the slot must be 0 to 3 and hold a controller.
    // The leading :: picks the free function, which this method's name would otherwise hide.
    void StoreControllerBindings(int slot) override
    {
        ::StoreControllerBindings(*players[static_cast<size_t>(slot)],
                                  config.m_Controllers[static_cast<size_t>(slot)]);
    }
    bool StartCrashUpload() override
    {
        ++uploads;
        return true;
    }

    FakeAdapter adapter;
    // Not owned; the test keeps the controllers alive.
    std::array<Corvath::CGameController*, 4> players{};
    // Empty until the first ApplyVideoSettings, then the latest settings only.
    std::optional<SVideoSettings> applied;
    bool appliedStoreOnly = false;
    int ends = 0;
    SGameConfig config;
    SGameConfig written; // as the file holds it after the last good write
    bool writable = true;
    int writes = 0;
    int uploads = 0;
    std::map<int, float> volumes;
    std::map<int, bool> mutes;
    // Stays at -1 until SetVoiceVolume is first called.
    float voiceVolume = -1.0f;
};
