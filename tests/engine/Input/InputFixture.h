#pragma once

#include "MouseInjection.h"

#include "Input/DXInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

// An input object attached with whatever pads are there, fed by injected SDL events; SDL's queue is
// emptied after each test, since nothing here takes the window's part.
class InputFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Input.Init()) << SDL_GetError();
        ASSERT_TRUE(m_Input.Attach(nullptr));
    }
    void TearDown() override
    {
        m_Input.Shutdown();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    Corvath::IInputDevice& Keyboard() { return *m_Input.GetDevice(0); }
    Corvath::IInputDevice& Mouse() { return *m_Input.GetDevice(1); }

    // A key at its place on the keyboard, then a poll.
    void Press(SDL_Scancode key)
    {
        sdl_injection::PushKeyAt(key, true);
        m_Input.Poll();
    }
    void Release(SDL_Scancode key)
    {
        sdl_injection::PushKeyAt(key, false);
        m_Input.Poll();
    }

    Corvath::CDXInput m_Input;
};
