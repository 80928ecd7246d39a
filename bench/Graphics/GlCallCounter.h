#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

// The GL calls a piece of work made, counted by the benchmark's own definitions of the GL entry points
// (GlCallCounter.cpp), which count each call and pass it on to the driver's function.
struct GlCallTally
{
    uint64_t total = 0;
    std::map<std::string, uint64_t> byFunction; // functions called at least once
};

GlCallTally CountGlCalls(const std::function<void()>& work);

// "label: 17004 GL calls a frame, 8.50 a draw (glDrawArrays 2000, glBindTextureUnit 2000, ...)", the
// functions by falling count.
void PrintGlCalls(const char* label, const GlCallTally& calls, uint64_t drawsPerFrame);
