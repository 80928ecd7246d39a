#pragma once

#include "Campaign/CampaignLevelMission.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CLevelMarkers;
struct SCampaignPath;

// The path attached at one side of a level and the end of the path attached there.
struct SCampaignLevelSide
{
    uint32_t m_PathId = 0;
    SCampaignPath* m_Path = nullptr;
    uint32_t m_End = 0;
};

// How far the active objectives of a level's enabled mission slots are done.
enum class EObjectiveProgress
{
    NoActive,
    NoneComplete,
    SomeComplete,
    AllComplete,
};

// A level node of the campaign map: up to three mission slots in slot-number order, a path at each of its
// four sides (0 East, 1 North, 2 West, 3 South), and the markers that show whether it is worth a visit.
struct SCampaignLevel
{
    static constexpr uint32_t kHidden = 0;
    static constexpr uint32_t kVisible = 1;
    static constexpr size_t kMissionLimit = 3;
    static constexpr uint32_t kSideCount = 4;

    // Markers may be null (no particles).
    SCampaignLevel(uint32_t id, std::unique_ptr<CLevelMarkers> markers);
    ~SCampaignLevel();
    SCampaignLevel(const SCampaignLevel&) = delete;
    SCampaignLevel& operator=(const SCampaignLevel&) = delete;

    // At (x, y, 0); the markers move with it.
    void SetPosition(float x, float y);
    void SetPosition(float x, float y, float z);
    // Hidden switches the markers off, Visible on; other values are only stored.
    void SetState(uint32_t state);

    // A slot with the lowest free number from 1, enabled and without a mission; null when three exist.
    SCampaignLevelMission* AddMission();
    // Null out of range.
    SCampaignLevelMission* GetMission(size_t index) const;
    size_t GetMissionCount() const { return m_Missions.size(); }
    // Before the first slot with a greater id. Null is ignored, and so is a slot beyond three.
    SCampaignLevelMission* InsertMission(std::unique_ptr<SCampaignLevelMission> slot);
    // Handed back to the caller; null when it is not this level's.
    std::unique_ptr<SCampaignLevelMission> RemoveMission(const SCampaignLevelMission* slot);

    // Attaches the path's end at the side when both are free; a null path detaches the side.
    bool ConnectSide(uint32_t side, SCampaignPath* path, uint32_t end);

    // Some slot has a mission; the mission choice opens only then.
    bool HasMission() const;
    // Some enabled slot has a mission; the level is drawn large then.
    bool HasEnabledMission() const;
    // Some side holds an Enabled path.
    bool IsReachable() const;
    EObjectiveProgress GetObjectiveProgress() const;
    // On when the level is reachable and has an active objective, in the colour of the progress.
    void RefreshMarkers();

    uint32_t m_Id;
    std::string m_Name = "Level";
    uint32_t m_State = kVisible;
    float m_Position[3] = {0.0f, 0.0f, 0.0f};
    std::vector<std::unique_ptr<SCampaignLevelMission>> m_Missions;
    std::array<SCampaignLevelSide, kSideCount> m_Sides;
    std::unique_ptr<CLevelMarkers> m_Markers;
};
