#pragma once

#include <array>
#include <cstdint>
#include <string>

// One volume of the sound section, in percent, with its mute switch.
struct SVolumeSetting
{
    float m_Volume = 100.0f;
    bool m_Muted = false;
};

enum VolumeGroup : int
{
    VOLUME_MASTER = 0,
    VOLUME_SFX = 1,
    VOLUME_MUSIC = 2,
    VOLUME_DIALOG = 3,
    VOLUME_VOICE = 4,
    VOLUME_GROUP_COUNT = 5,
};

// A player controller's bindings: per action (0-19) up to 10 pairs {input device, input code}, pair
// k = action * 10 + binding at values 2k and 2k + 1. Device 0 is the keyboard, 1 the pointer, 2 and up the
// pads; -1 in either field means no binding.
struct SControllerMap
{
    static constexpr int kActions = 20;
    static constexpr int kBindings = 10;
    static constexpr int kValues = kActions * kBindings * 2;

    std::array<int32_t, kValues> m_Values;

    SControllerMap() { Clear(); }
    void Clear() { m_Values.fill(-1); }
    void SetBinding(int action, int binding, int32_t device, int32_t code);
    int32_t Device(int action, int binding) const
    {
        return m_Values[std::size_t{2} * (action * kBindings + binding)];
    }
    int32_t Code(int action, int binding) const { return m_Values[2 * (action * kBindings + binding) + 1]; }
};

// Every setting of the installation, as the configuration file holds it.
struct SGameConfig
{
    static constexpr int kControllers = 4;
    static constexpr int kEditorViewValues = 12;
    static constexpr uint16_t kDefaultHostPort = 11334;

    // Defaults, with the desktop's display mode and the computer's name read from the system.
    SGameConfig();

    // Controller index 0 gets the default keyboard-and-mouse map; the other controllers keep theirs.
    void SetDefaultControllerMap(int controller);
    void SetDefaultEditorView();
    void SetDefaultEditorNavigation();
    void SetDefaultBackup();

    // host
    std::string m_Name = "QuarnTessel";
    std::string m_Password; // in clear only here; the file holds it encrypted
    int32_t m_Difficulty = 2;
    int32_t m_Players = 4;
    int32_t m_Computers = 4;
    bool m_Networked = true;
    uint16_t m_HostPort = kDefaultHostPort; // where a hosted game listens; in the file only when changed

    // video
    int32_t m_Adapter = 0;
    uint32_t m_Width = 800;
    uint32_t m_Height = 600;
    uint32_t m_ColorDepth = 32;
    uint32_t m_RefreshRate = 60;
    int32_t m_Quality = 1; // written, never read back
    bool m_Fullscreen = false;
    bool m_FpsDisplay = false;
    bool m_OnlineCursors = true;
    bool m_OnlineGravity = true;
    bool m_DrawEnemyDamage = true;
    bool m_DrawEnemyHealing = true;
    bool m_DrawPlayerDamage = true;
    bool m_DrawPlayerHealing = true;
    bool m_DrawMoneyPickups = true;
    bool m_DrawItemPickups = true;

    // sound
    std::array<SVolumeSetting, VOLUME_GROUP_COUNT> m_Volumes{};
    int32_t m_TalkDevice = -1; // -1 and -1: push-to-talk on the keyboard's grave-accent key
    int32_t m_TalkKey = -1;

    // network
    std::string m_ComputerName;
    std::string m_PreviousJoin;
    int32_t m_ReportCrash = 0; // 0 ask, 1 yes, -1 no
    std::string m_BanList;     // comma-separated address masks a hosted game refuses

    // input
    std::array<SControllerMap, kControllers> m_Controllers;

    // editor
    float m_ScrollSpeed = 1.0f;
    float m_MaximumZoom = 1.0f;
    float m_MinimumZoom = 0.0f;
    std::array<int32_t, kEditorViewValues> m_EditorView{};
    int32_t m_PlacementGrid = 0;
    int32_t m_PlacementSnap = 2;
    bool m_BackupEnable = false;
    std::string m_BackupSave = ".BACK";
    bool m_ControlRight = true;
};

// The computer's name from the system, at most 63 characters; ends the process when there is none.
std::string ReadComputerName();
