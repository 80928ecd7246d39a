#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

// How often a host answers LAN queries: at most once a second to one address and a bounded number of
// answers a second in all, so that a flood of queries, from spoofed addresses too, cannot make the host
// send more than a trickle.
class LanAnswerLimit
{
public:
    static constexpr double kPerAddressSeconds = 1.0;
    static constexpr uint32_t kAnswersPerSecond = 16;
    // Addresses remembered at once; the oldest are forgotten first.
    static constexpr size_t kRememberedAddresses = 256;

    // Whether an answer may go to the address now (seconds); counts it when it may.
    bool Allow(uint32_t address, double now);

private:
    void Forget(double now);

    std::map<uint32_t, double> m_LastAnswer;
    double m_WindowStart = -1.0;
    uint32_t m_InWindow = 0;
};
