#pragma once

#include "platform/input/Device.h"

#include <SDL.h>
#include <gtest/gtest.h>

// Input started, and SDL's queue emptied after each test (nothing here takes the window layer's part).
class InputFixture : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(platform::input::StartInput()) << SDL_GetError(); }
    void TearDown() override
    {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    static std::unique_ptr<platform::input::Device> OpenAcquired(const platform::input::DeviceId& id)
    {
        std::unique_ptr<platform::input::Device> device = platform::input::OpenDevice(id);
        EXPECT_NE(device, nullptr);
        if (device)
        {
            EXPECT_TRUE(device->Acquire());
        }
        return device;
    }
};
