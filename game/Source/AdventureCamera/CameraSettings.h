#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An area of the map a camera section uses: the travel region keeps the camera inside it, the end region
// ends a free section once the eye is over it.
class ICameraRegion
{
public:
    virtual ~ICameraRegion() = default;
    virtual bool Contains(float x, float y) const = 0;
    // The point of the region's outline nearest to (x, y).
    virtual void NearestOutlinePoint(float x, float y, float& outX, float& outY) const = 0;
};

// One camera node; the section from node k to node k + 1 takes most of its settings from node k.
// Zoom heights are camera z values (negative; the nearer one is the larger value).
struct SCameraSettings
{
    enum EMode : int32_t
    {
        kFree = 0,
        kAuto = 1,
    };

    int32_t mode = kAuto;
    float position[3] = {0.0f, 0.0f, 0.0f};
    float angle = 0.0f;
    float railsSpeed = 2.0f;
    bool lockProgress = false;
    bool lerpAngle = true;
    bool lerpZoom = true;
    bool lerpSpeed = true;
    bool travelZoom = false;
    float axialAcceleration = 5.0f;
    // At most 0: the eye sits on its target without lag.
    float lagEnable = 1.0f;
    float lagAcceleration = 15.0f;
    float lagMaxSpeed = 15.0f;
    // Stored and edited; the motion does not use it.
    float lagMaxAngle = 0.0f;
    float lagSpeedupFactor = 20.0f;
    float lagOvershootFactor = 0.0f;
    float maximumOffsetSpeed = 1.0f;
    float zoomMin = -24.0f;
    float zoomMax = -24.0f;
    float zoomBorder = 3.0f;
    float focusDistance = 3.0f;
    int32_t travelRegionId = 0;
    const ICameraRegion* travelRegion = nullptr;
    int32_t endRegionId = 0;
    const ICameraRegion* endRegion = nullptr;
    int32_t reserved = 0;
};

// A named list of camera nodes the camera travels section by section.
struct SCameraPath
{
    int32_t id = -1;
    std::string name;
    std::vector<SCameraSettings> nodes;
};

// Where the camera finds the paths a state record names.
class ICameraPathSource
{
public:
    virtual ~ICameraPathSource() = default;
    // Null for an unknown id.
    virtual const SCameraPath* FindCameraPath(int32_t id) const = 0;
};
