#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <utility>
#include <vector>

// Times two ways of drawing the same frame in turns, so that both see the same load of the machine: each
// round draws a block of frames of one side and then of the other (the order alternating), after one frame
// each that is not timed (it makes its context current and sets what stays set). Every figure is the median
// over the rounds: per frame for each side, and the ratio of each round's two blocks.
struct FrameTimes
{
    double real = 0;          // wall-clock milliseconds
    double mainThreadCpu = 0; // CPU milliseconds of the drawing thread
    double processCpu = 0;    // CPU milliseconds of every thread, the driver's workers included
};

struct InterleavedTimes
{
    FrameTimes first;
    FrameTimes second;
    FrameTimes ratio; // first / second
};

inline double ClockMilliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

inline FrameTimes FrameClocks()
{
    return {ClockMilliseconds(CLOCK_MONOTONIC), ClockMilliseconds(CLOCK_THREAD_CPUTIME_ID),
            ClockMilliseconds(CLOCK_PROCESS_CPUTIME_ID)};
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
    {
        return 0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The mean frame of a block of frames drawn by drawFrame.
template <typename DrawFrame> FrameTimes TimeBlock(DrawFrame& drawFrame, int32_t frames)
{
    drawFrame();
    const FrameTimes start = FrameClocks();
    for (int32_t frame = 0; frame < frames; ++frame)
    {
        drawFrame();
    }
    const FrameTimes end = FrameClocks();
    const double count = frames;
    return {(end.real - start.real) / count, (end.mainThreadCpu - start.mainThreadCpu) / count,
            (end.processCpu - start.processCpu) / count};
}

template <typename DrawFirst, typename DrawSecond>
InterleavedTimes TimeInterleaved(DrawFirst drawFirst, DrawSecond drawSecond, int32_t rounds,
                                 int32_t framesPerBlock)
{
    std::vector<FrameTimes> firstBlocks;
    std::vector<FrameTimes> secondBlocks;
    for (int32_t round = 0; round < rounds; ++round)
    {
        if (round % 2 == 0)
        {
            firstBlocks.push_back(TimeBlock(drawFirst, framesPerBlock));
            secondBlocks.push_back(TimeBlock(drawSecond, framesPerBlock));
        }
        else
        {
            secondBlocks.push_back(TimeBlock(drawSecond, framesPerBlock));
            firstBlocks.push_back(TimeBlock(drawFirst, framesPerBlock));
        }
    }
    InterleavedTimes times;
    for (double FrameTimes::*figure :
         {&FrameTimes::real, &FrameTimes::mainThreadCpu, &FrameTimes::processCpu})
    {
        std::vector<double> first;
        std::vector<double> second;
        std::vector<double> ratios;
        for (size_t round = 0; round < firstBlocks.size(); ++round)
        {
            first.push_back(firstBlocks[round].*figure);
            second.push_back(secondBlocks[round].*figure);
            ratios.push_back(second.back() > 0 ? first.back() / second.back() : 0);
        }
        times.first.*figure = Median(std::move(first));
        times.second.*figure = Median(std::move(second));
        times.ratio.*figure = Median(std::move(ratios));
    }
    return times;
}
