#include "FadeTrace.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>
#include <optional>

namespace
{
// Grey steps: the tolerance above a state's brightness, the noise allowed against a fade's direction, and
// the darkest grey still taken for the closed curtain.
constexpr double kBrighterThanStates = 0.01;
constexpr double kFadeNoise = 0.002;
constexpr double kBlack = 0.005;
// A capture every 50 ms may miss the one frame the curtain is wholly closed; the frame beside it, at most
// this share of the dimmer state's brightness, stands for the closed curtain.
constexpr double kClosedShare = 0.1;

std::string Describe(const char* fault, const SFadeFrame& frame)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s: grey %.4f at %.3f s in state %d", fault, frame.grey, frame.seconds,
                  frame.state);
    return text;
}

std::map<int, double> StateBrightness(const std::vector<SFadeFrame>& frames)
{
    // Black frames are the closed curtain's, or frames a starved machine had not drawn yet: they say
    // nothing of what the state shows.
    std::map<int, std::vector<double>> greys;
    for (const SFadeFrame& frame : frames)
    {
        if (frame.grey >= kBlack)
        {
            greys[frame.state].push_back(frame.grey);
        }
    }
    std::map<int, double> brightness;
    for (auto& [state, values] : greys)
    {
        std::sort(values.begin(), values.end());
        brightness[state] = values[values.size() * 3 / 4];
    }
    return brightness;
}

double Brightness(const std::map<int, double>& brightness, const int state)
{
    const auto found = brightness.find(state);
    return found != brightness.end() ? found->second : 0.0;
}

// The closed-curtain frames nearest the first frame of `state`: a run of frames no brighter than `closed`.
std::optional<std::pair<size_t, size_t>> ClosedRun(const std::vector<SFadeFrame>& frames, const int state,
                                                   const double closed)
{
    const auto first = std::find_if(frames.begin(), frames.end(),
                                    [state](const SFadeFrame& frame) { return frame.state == state; });
    if (first == frames.end())
    {
        return std::nullopt;
    }
    const auto boundary = static_cast<size_t>(first - frames.begin());
    // The log may name the state a little before or after the frame shows it.
    constexpr size_t kReach = 6;
    for (size_t distance = 0; distance <= kReach; ++distance)
    {
        for (const size_t at : {boundary - std::min(distance, boundary), boundary + distance})
        {
            if (at < frames.size() && frames[at].grey < closed)
            {
                size_t begin = at;
                size_t end = at;
                while (begin > 0 && frames[begin - 1].grey < closed)
                {
                    --begin;
                }
                while (end + 1 < frames.size() && frames[end + 1].grey < closed)
                {
                    ++end;
                }
                return std::make_pair(begin, end);
            }
        }
    }
    return std::nullopt;
}

// The fade's frames are those darker than the state they fade from or to; `step` walks away from the
// closed curtain, along which they must not darken.
void CheckFade(const std::vector<SFadeFrame>& frames, const size_t from, const std::ptrdiff_t step,
               const double stateGrey, std::vector<std::string>& faults)
{
    const auto count = static_cast<std::ptrdiff_t>(frames.size());
    for (auto at = static_cast<std::ptrdiff_t>(from); at + step >= 0 && at + step < count; at += step)
    {
        const SFadeFrame& next = frames[static_cast<size_t>(at + step)];
        if (next.grey >= stateGrey - kBrighterThanStates)
        {
            return;
        }
        if (next.grey < frames[static_cast<size_t>(at)].grey - kFadeNoise)
        {
            faults.push_back(Describe(step < 0 ? "the curtain brightens while closing"
                                               : "the curtain darkens while opening",
                                      next));
        }
    }
}
} // namespace

std::vector<std::string> FadeFaults(const std::vector<SFadeFrame>& frames, const int firstState,
                                    const int lastState)
{
    std::vector<std::string> faults;
    const std::map<int, double> brightness = StateBrightness(frames);
    for (const SFadeFrame& frame : frames)
    {
        if (frame.state < firstState || frame.state > lastState)
        {
            continue;
        }
        const double limit =
            std::max({Brightness(brightness, frame.state - 1), Brightness(brightness, frame.state),
                      Brightness(brightness, frame.state + 1)});
        if (frame.grey > limit + kBrighterThanStates)
        {
            faults.push_back(Describe("brighter than the states on either side", frame));
        }
    }
    for (int state = firstState + 1; state <= lastState; ++state)
    {
        const double dimmer = std::min(Brightness(brightness, state - 1), Brightness(brightness, state));
        const std::optional<std::pair<size_t, size_t>> closed =
            ClosedRun(frames, state, std::max(kBlack, kClosedShare * dimmer));
        if (!closed)
        {
            faults.push_back("no black frame at the switch to state " + std::to_string(state));
            continue;
        }
        CheckFade(frames, closed->first, -1, Brightness(brightness, state - 1), faults);
        CheckFade(frames, closed->second, 1, Brightness(brightness, state), faults);
    }
    return faults;
}
