#pragma once

// The state of one particle as the commands and the renderer see it. Colour components run from 0 to 1; the
// orientation is a unit quaternion (x, y, z, w).
struct SParticleData
{
    float size = 1.0f;
    // Kept and interpolated like the size, but not used by drawing.
    float secondSize = 1.0f;
    float position[3] = {0.0f, 0.0f, 0.0f};
    float velocity[3] = {0.0f, 0.0f, 0.0f};
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float orientation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};
