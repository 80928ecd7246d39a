#pragma once

#include "Math/Matrix4.h"
#include "Math/Vector3.h"

// The tilt of a ship's model, radians: pitch about the model's y axis follows the forward speed (nose
// down when flying ahead), roll about x the side speed, each easing toward its target at 10 per second and
// never beyond the ship's largest sway.
struct SShipSway
{
    float m_Pitch = 0.0f;
    float m_Roll = 0.0f;
};

// One drawing step of dt for a body of that velocity and heading; a top speed of 0 leaves the sway be.
void StepShipSway(SShipSway& sway, float maxSway, float topSpeed, const Corvath::Vector3& velocity,
                  float angle, float dt);

// The model's world matrix (row vectors): the tilt, then the body's scale, turn about z and place.
Corvath::Matrix4 ShipWorldMatrix(const SShipSway& sway, float scale, float angle,
                                 const Corvath::Vector3& position);
