/*
 * Keeps a short list of damage reports that several threads may add to. Report drops repeated
 * texts and, once kKeptReports are held, new ones too.
 */
#include "File/FsPackDamage.h"

#include <algorithm>

namespace Corvath
{

void FsPackDamage::Report(const char* what, uint64_t where)
{
    std::string report = what;
    report += ' ';
    report += std::to_string(where);
    const std::lock_guard lock(m_Lock);
    if (m_Reports.size() < kKeptReports &&
        std::find(m_Reports.begin(), m_Reports.end(), report) == m_Reports.end())
    {
        m_Reports.push_back(std::move(report));
    }
}

bool FsPackDamage::Any() const
{
    const std::lock_guard lock(m_Lock);
    return !m_Reports.empty();
}

std::vector<std::string> FsPackDamage::Reports() const
{
    const std::lock_guard lock(m_Lock);
    return m_Reports;
}

void FsPackDamage::MoveTo(FsPackDamage& other)
{
    std::vector<std::string> reports;
    {
        // The reports are taken out under one lock and added under the other. Never holding both
        // means two objects moving into each other cannot deadlock.
        const std::lock_guard lock(m_Lock);
        reports.swap(m_Reports);
    }
    const std::lock_guard lock(other.m_Lock);
    for (std::string& report : reports)
    {
        if (other.m_Reports.size() < kKeptReports)
        {
            other.m_Reports.push_back(std::move(report));
        }
    }
}

} // namespace Corvath
