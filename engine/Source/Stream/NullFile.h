#pragma once

#include "File/IoFile.h"

namespace Corvath
{

// Discards what is written and reports it as fully written.
class NullFile final : public IoFile
{
public:
    NullFile() = default;

    bool Submit(IoRequest* request) override;
    uint64_t GetSize() override { return 0; }
    bool CheckCompletion(IoRequest* request, uint32_t reserved) override;
};

} // namespace Corvath
