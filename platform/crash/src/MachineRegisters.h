#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <ucontext.h>

namespace platform
{

inline constexpr uint32_t kLargestRegisterSet = 40;

// The general registers of a stopped thread, in the order of RegisterNames().
struct RegisterSet
{
    std::array<uint64_t, kLargestRegisterSet> values{};
};

// Empty on a processor this layer does not know.
std::span<const char* const> RegisterNames();
RegisterSet ReadRegisters(const ucontext_t& context);
uintptr_t ProgramCounter(const ucontext_t& context);

} // namespace platform
