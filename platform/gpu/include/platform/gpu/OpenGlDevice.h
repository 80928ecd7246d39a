#pragma once

#include "platform/gpu/Device.h"

#include <memory>

struct SDL_Window;

namespace platform::gpu
{

// A device on OpenGL 4.5 (compatibility profile) that presents into the window. The window must have
// been made for OpenGL (SDL_WINDOW_OPENGL) and must outlive the device. NotAvailable when the window or
// the driver cannot carry OpenGL 4.5; InvalidCall for a back buffer the driver cannot hold.
Result CreateOpenGlDevice(SDL_Window* window, const PresentParameters& parameters,
                          std::unique_ptr<Device>& device);

} // namespace platform::gpu
