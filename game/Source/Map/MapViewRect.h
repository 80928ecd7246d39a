#pragma once

namespace Corvath
{
class CCamera;
}

// The part of the plane at one depth that the camera can see, as a square about the camera's x and y.
struct SMapViewRect
{
    float m_Left = 0.0f;
    float m_Top = 0.0f;
    float m_Right = 0.0f;
    float m_Bottom = 0.0f;
};

// The square holds the circle around the corners of the view at that depth, as wide as the aspect ratio
// makes it (4:3 in play; the editor gives its viewport's).
SMapViewRect MapViewRect(const Corvath::CCamera& camera, double depth, float aspectRatio);
