#pragma once

#include "Vandek/GameConfig.h"

#include <array>
#include <cstdint>
#include <string>

namespace Corvath
{
class CGameController;
class IGraphicsAdapter;
} // namespace Corvath

struct SVideoSettings;

// The sound system's master volume, in the menu's channel numbering; the others are its volume groups.
inline constexpr int kMasterChannel = -1;

// What the option pages change outside the menu: the configuration record and its file, the sound system,
// the display and the crash report.
class IMenuSettings
{
public:
    virtual ~IMenuSettings() = default;

    virtual SGameConfig& Config() = 0;
    // These store into the record only.
    virtual void SetSoundSettings(const std::array<SVolumeSetting, VOLUME_GROUP_COUNT>& volumes,
                                  int32_t talkDevice, int32_t talkKey) = 0;
    virtual void SetNetworkSettings(const std::string& computerName, const std::string& previousJoin,
                                    int32_t reportCrash, const std::string& banList) = 0;
    // False when the file could not be replaced.
    virtual bool WriteConfig() = 0;

    // volume 0 to 1; channel kMasterChannel or a volume group.
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void SetMuted(int channel, bool muted) = 0;
    // The voice chat's playback, 0 to 1.
    virtual void SetVoiceVolume(float volume) = 0;

    // The first graphics adapter, whose modes the Graphics page offers; null without one.
    virtual const Corvath::IGraphicsAdapter* Adapter() const = 0;
    // Unless storeOnly, the device takes the mode at once; the record takes the settings in every case.
    virtual void ApplyVideoSettings(const SVideoSettings& settings, bool storeOnly) = 0;
    // Finishes every state, so that the program ends.
    virtual void EndProgram() = 0;

    // Player controller slot 0 to 3, else null.
    virtual Corvath::CGameController* PlayerController(int slot) = 0;
    // The controller's bindings into the record's map of that slot.
    virtual void StoreControllerBindings(int slot) = 0;

    // Starts sending the files of an earlier crash; false when there are none or one is being sent.
    virtual bool StartCrashUpload() = 0;
};
