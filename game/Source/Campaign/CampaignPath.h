#pragma once

#include "Graphics/BezierCurve.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct SCampaignLevel;

// A point of the campaign map's plane.
struct SMapPoint
{
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const SMapPoint&) const = default;
};

// One end of a path: the level attached there and the side of that level.
struct SCampaignPathEnd
{
    uint32_t m_LevelId = 0;
    SCampaignLevel* m_Level = nullptr;
    uint32_t m_Side = 0;
};

// A link of the campaign map between sides of two levels. Only an Enabled path is travelled. The first two
// and the last two control points follow the attached levels; the ones between are free.
struct SCampaignPath
{
    static constexpr uint32_t kHidden = 0;
    static constexpr uint32_t kDisabled = 1;
    static constexpr uint32_t kEnabled = 2;
    static constexpr uint32_t kEndCount = 2;
    static constexpr uint32_t kEnabledColour = 0xA0FFFF00;
    static constexpr uint32_t kDisabledColour = 0xA0404040;
    // Any other state.
    static constexpr uint32_t kOtherColour = 0xA0FF0000;
    // The two ends and their handles need four distinct points.
    static constexpr size_t kLeastControlPoints = 4;
    static constexpr float kLineWidth = 0.25f;
    // A handle lies this many side offsets out from its level.
    static constexpr float kHandleReach = 5.0f;

    explicit SCampaignPath(uint32_t id);

    // Attaches end 0 or 1 to the side 0-3 of the level when both are free; false otherwise. A null level
    // detaches the end and frees the side it held.
    bool Connect(uint32_t end, SCampaignLevel* level, uint32_t side);
    // Stores the state and rebuilds the curve.
    void SetState(uint32_t state);
    // The end points and their handles from the attached levels, the colour, then the curve; time is the
    // moment the line's animation is drawn at.
    void Rebuild(double time);
    // The line's colour by the state.
    void UpdateColour();
    // The curve through the control points as they are; the cursor travels it by its sampled length and
    // the map lays its ribbon along it.
    void BuildLine();

    uint32_t m_Id;
    std::string m_Name;
    std::array<SCampaignPathEnd, kEndCount> m_Ends;
    std::vector<SMapPoint> m_ControlPoints;
    uint32_t m_EnabledColour = kEnabledColour;
    uint32_t m_DisabledColour = kDisabledColour;
    uint32_t m_State = kDisabled;
    Corvath::CBezierCurve m_Line;
    uint32_t m_LineColour = kDisabledColour;
    double m_LineTime = 0.0;
};

// The point moved 0.5 toward the side: 0 East (+x), 1 North (+y), 2 West (-x), 3 South (-y).
SMapPoint NodeSideOffset(SMapPoint point, uint32_t side);
