#pragma once

#include "AdventureCamera/CameraFocus.h"

#include <cstdint>

struct SCampaignLevel;
struct SCampaignPath;

// The players' marker on the campaign map: it rests on a level or travels an Enabled path at ten units a
// second, and the camera follows it.
class CCampaignCursor : public ICameraFocus
{
public:
    static constexpr float kSpeed = 10.0f;

    bool IsFocusActive() const override { return true; }
    Corvath::Vector3 GetFocusPosition() const override;
    float GetFocusAngle() const override { return 0.0f; }
    float GetFocusWeight() const override { return 1.0f; }

    // The level the cursor rests on, without moving it there.
    void SetLevel(SCampaignLevel* level) { m_Level = level; }
    SCampaignLevel* GetLevel() const { return m_Level; }
    // At the level's position; nothing without a level.
    void SnapToLevel();
    // Sets off along the path at the level's side when it is Enabled (a travel under way arrives first);
    // false, and the cursor stays, otherwise.
    bool StartTravel(uint32_t side);
    // The travel goes on by the frame time; at the end of the path the cursor arrives.
    void Advance(float frameTime);
    // Arrives at once at the far level of the path travelled.
    void FinishTravel();
    bool IsTravelling() const { return m_Path != nullptr; }
    SCampaignPath* GetPath() const { return m_Path; }
    bool IsForward() const { return m_Forward; }
    float GetProgress() const { return m_Progress; }
    float GetX() const { return m_Position[0]; }
    float GetY() const { return m_Position[1]; }
    void SetPosition(float x, float y, float z);

private:
    float m_Position[3] = {0.0f, 0.0f, 0.0f};
    SCampaignLevel* m_Level = nullptr;
    SCampaignPath* m_Path = nullptr;
    // From the path's end 0 to its end 1.
    bool m_Forward = true;
    float m_Progress = 0.0f;
};
