#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

// A pad attached through SDL's virtual joystick driver for the length of a test. A controller pad gets
// SDL's mapping for virtual pads: buttons a, b, x, y, back, guide, start, the sticks, the shoulders and
// the directional pad as buttons 0 to 14; left stick axes 0 and 1, right stick 2 and 3, triggers 4 and 5.
class VirtualPad
{
public:
    VirtualPad(SDL_JoystickType type, int axes, int buttons)
    {
        const int index = SDL_JoystickAttachVirtual(type, axes, buttons, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        m_Joystick = SDL_JoystickOpen(index);
        EXPECT_NE(m_Joystick, nullptr) << SDL_GetError();
        m_Instance = SDL_JoystickInstanceID(m_Joystick);
    }
    ~VirtualPad() { Detach(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    static VirtualPad Controller() { return VirtualPad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15); }

    int32_t Instance() const { return m_Instance; }

    // A fraction of the axis's travel, -1 to 1.
    void SetAxis(int axis, double fraction) { SetRawAxis(axis, static_cast<Sint16>(fraction * 32767)); }
    void SetRawAxis(int axis, Sint16 value)
    {
        EXPECT_EQ(SDL_JoystickSetVirtualAxis(m_Joystick, axis, value), 0);
    }
    void SetButton(int button, bool down)
    {
        EXPECT_EQ(SDL_JoystickSetVirtualButton(m_Joystick, button, down ? 1 : 0), 0);
    }

    // An axis that is at this value when the pad is opened, as a trigger at rest is. Only while no one
    // else has the pad open.
    void SetRestingAxis(int axis, Sint16 value)
    {
        SetRawAxis(axis, value);
        SDL_JoystickClose(m_Joystick);
        m_Joystick = SDL_JoystickOpen(IndexOfInstance());
        EXPECT_NE(m_Joystick, nullptr) << SDL_GetError();
    }

    void Detach()
    {
        if (m_Joystick == nullptr)
        {
            return;
        }
        SDL_JoystickClose(m_Joystick);
        m_Joystick = nullptr;
        SDL_JoystickDetachVirtual(IndexOfInstance());
    }

private:
    int IndexOfInstance() const
    {
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
        {
            if (SDL_JoystickGetDeviceInstanceID(index) == m_Instance)
            {
                return index;
            }
        }
        return -1;
    }

    SDL_Joystick* m_Joystick = nullptr;
    int32_t m_Instance = -1;
};
