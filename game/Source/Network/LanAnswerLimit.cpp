/*
 * Holds each address to its pause and the host to a count per one-second window. An answer is
 * recorded only once both checks pass, so a refused query neither lengthens an address's wait nor
 * uses up the window.
 */
#include "Network/LanAnswerLimit.h"

#include <algorithm>

void LanAnswerLimit::Forget(const double now)
{
    std::erase_if(m_LastAnswer,
                  [now](const auto& entry) { return now - entry.second >= kPerAddressSeconds; });
    // Leaves at most 255 entries, so the one Allow adds next keeps the map within 256.
    while (m_LastAnswer.size() >= kRememberedAddresses)
    {
        const auto oldest =
            std::min_element(m_LastAnswer.begin(), m_LastAnswer.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        m_LastAnswer.erase(oldest);
    }
}

bool LanAnswerLimit::Allow(const uint32_t address, const double now)
{
    if (m_WindowStart < 0.0 || now - m_WindowStart >= 1.0 || now < m_WindowStart)
    {
        m_WindowStart = now;
        m_InWindow = 0;
    }
    const auto found = m_LastAnswer.find(address);
    if (found != m_LastAnswer.end() && now - found->second < kPerAddressSeconds && now >= found->second)
    {
        return false;
    }
    if (m_InWindow >= kAnswersPerSecond)
    {
        return false;
    }
    Forget(now);
    m_LastAnswer[address] = now;
    ++m_InWindow;
    return true;
}
