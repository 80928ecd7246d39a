#pragma once

#include <cstdint>
#include <string>

class IShot;

// The values of one cannon of a turret: where it sits and points, how often and how hard it shoots and
// what its shots look like.
struct SCannonValues
{
    float m_OffsetX = 0.0f;
    float m_OffsetY = 0.0f;
    // Radians, relative to the ship.
    float m_Orientation = 0.0f;
    // Seconds between shots.
    float m_Rate = 0.5f;
    bool m_Ready = false;
    // Game time of the last trigger or shot.
    float m_LastFireTime = 0.0f;
    float m_SecondTime = 0.0f;
    // Shot speed; for bullets the time scale of the path equations.
    float m_Speed = 10.0f;
    // Battery for one shot, and per second of a beam.
    float m_StartEnergy = 0.0f;
    float m_ContEnergy = 0.0f;
    float m_Life = 5.0f;
    // Damage; negative heals.
    float m_Strength = 1.0f;
    float m_Size1 = 0.1f;
    float m_Size2 = 0.0f;
    uint32_t m_Color1 = 0x3F3F003F;
    uint32_t m_Color2 = 0xFFFFFFFF;
    // Instead of the colours above while the firing ship is held by a gravity beam.
    uint32_t m_ControlColor1 = 0xFF707000;
    uint32_t m_ControlColor2 = 0xFFFFFFFF;
    float m_ExpSize = 0.0f;
    float m_ExpLife = 0.0f;
    // Seconds from a trigger to the shot.
    float m_Delay = 0.0f;
    float m_Weight = 1.0f;
    // Missiles and fireballs of this cannon can be grabbed by gravity beams.
    bool m_Gravity = true;
    // A dying ship's shots of this cannon carry every force.
    bool m_ExpAlly = true;
    float m_MaxVelocity = 30.0f;
    float m_MinVelocity = -30.0f;
    // Fireballs merge and shrink.
    bool m_AdjustSize = true;
    std::string m_EquationX = "t";
    std::string m_EquationY = "0";
};

// One cannon. A continuous cannon (laser, shock, nano) feeds one beam at a time; a copy takes every value
// but feeds no beam.
struct SCannonDesc : SCannonValues
{
    SCannonDesc() = default;
    SCannonDesc(const SCannonDesc& source) : SCannonValues(source) {}
    SCannonDesc& operator=(const SCannonDesc&) = delete;

    // The beam this cannon feeds, which clears it when it ends.
    IShot* m_ActiveBeam = nullptr;
};
