#pragma once

#include <string_view>

// The mission's overlay menu as the network layer reaches it, on the host, on the main thread.
class IMissionMenuNetwork
{
public:
    virtual ~IMissionMenuNetwork() = default;

    // A computer or player left the game; the name is the one it joined with.
    virtual void ShowPlayerDisconnected(std::string_view name) = 0;
};
