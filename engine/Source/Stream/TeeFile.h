#pragma once

#include "File/IoFile.h"

#include <vector>

namespace Corvath
{

// Sends every write to a primary file and to each secondary file. The write completes once all of them
// have, with the primary's byte count; a secondary that refuses a write costs nothing but that write.
// Not locked: the binary log adds secondaries and writes under its own lock.
class TeeFile final : public IoFile
{
public:
    // The primary is the inner file: the tee forwards its capabilities and its size.
    explicit TeeFile(IoFile* primary) : IoFile(primary) {}
    ~TeeFile() override;

    // The tee keeps one reference on the secondary until it is destroyed.
    void AddSecondary(IoFile* secondary);

    bool Submit(IoRequest* request) override;
    uint64_t GetSize() override;
    bool CheckCompletion(IoRequest* request, uint32_t reserved) override;

private:
    std::vector<IoFile*> m_Secondaries;
};

} // namespace Corvath
