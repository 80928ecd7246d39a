#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Corvath
{

// What a pack found wrong with itself: each structure that did not hold together while the pack was opened,
// listed or read. A caller that listed nothing, or read a file short, asks it whether the pack is empty or
// damaged. Reports come from any thread.
class FsPackDamage
{
public:
    // "what" names the structure; "where" is an entry id, a block or an offset.
    void Report(const char* what, uint64_t where);
    bool Any() const;
    // The reports in the order they came, each once; the first kKeptReports of them.
    std::vector<std::string> Reports() const;
    // Moves the reports to another record, leaving this one empty.
    void MoveTo(FsPackDamage& other);

    static constexpr size_t kKeptReports = 100;

private:
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Reports;
};

} // namespace Corvath
