#pragma once

#include "Math/Matrix4.h"
#include "Math/Vector3.h"

// Small numeric helpers shared across the game. Matrices are laid out as the graphics code reads them:
// row-vector matrices, element (row r, column c) of the written form at index 4r + c.

struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;
};

// One step of a critically damped spring toward the target: a = (target - position) * 64 - velocity * 16;
// the position moves with the velocity from before the step.
void SpringStep3(Corvath::Vector3& velocity, const Corvath::Vector3& target, Corvath::Vector3& position,
                 float dt);
void SpringStep1(float& velocity, float target, float& position, float dt);

// Rows (cos, sin, 0, 0), (-sin, cos, 0, 0), (0, 0, 1, 0), (0, 0, 0, 1).
Corvath::Matrix4 MakeRotationZ(float angle);
// Rows (cos, 0, -sin, 0), (0, 1, 0, 0), (sin, 0, cos, 0), (0, 0, 0, 1).
Corvath::Matrix4 MakeRotationY(float angle);
// Rows (1, 0, 0, 0), (0, cos, sin, 0), (0, -sin, cos, 0), (0, 0, 0, 1).
Corvath::Matrix4 MakeRotationX(float angle);

// The rotation of a unit quaternion.
Corvath::Matrix4 QuatToMatrix(float x, float y, float z, float w);

// True when the two differ by more than 0.01.
bool FloatsDiffer(float a, float b);

// Turns the vector counter-clockwise by the angle, in place.
void Vec2Rotate(Vec2& vector, float angle);

// Scales to length 1 when the squared length exceeds 0.000001; a shorter vector stays as it is.
void Vec2Normalize(Vec2& vector);
