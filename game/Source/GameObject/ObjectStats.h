#pragma once

// What an object can do, in the order of the definition files' keys. Top speed is engine / weight.
struct SObjectStats
{
    float m_Weight = 1.0f;
    float m_Engine = 0.0f;
    float m_ControlSpeed = 0.0f;
    float m_Shield = 0.0f;  // the maximum shield
    float m_Battery = 0.0f; // the maximum battery
    float m_Gravity = 0.0f;
    float m_GravityLength = 0.0f;
    float m_GravitySpring = 0.0f;
    // Scaled by the light bonus; no definition key sets it.
    float m_Light = 0.0f;
    float m_ShieldRegen = 0.0f;
    float m_BatteryRegen = 0.0f;
};
