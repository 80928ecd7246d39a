#pragma once

#include <cstdint>
#include <string>

// A variable of a game, which triggers read and write.
struct SVariable
{
    // -1 until the game gives it one.
    int32_t m_Id = -1;
    std::string m_Name;
    float m_Value = 0.0f;
    // Set by the effects that write the variable; the triggers that read it then run in step on every
    // computer.
    bool m_Networked = false;
};

inline int32_t IdOf(const SVariable& variable)
{
    return variable.m_Id;
}
