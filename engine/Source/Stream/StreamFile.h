#pragma once

#include "File/IoFile.h"

#include <cstdint>

namespace Corvath
{

// The base of the output-only streams: what is written is transformed and passed on, so a stream can
// neither be read back nor seeked. A stream keeps its target as its inner file: releasing the stream
// releases the target once.
class StreamFile : public IoFile
{
public:
    bool CanRead() override { return false; }
    bool CanSeek() override { return false; }
    uint64_t GetSize() override { return 0; }
    bool CheckCompletion(IoRequest* request, uint32_t reserved) override;

protected:
    explicit StreamFile(IoFile* target) : IoFile(target) {}

    // Writes a block made with new[] to the target as one request that frees it when done. False when the
    // target refused it; the block is freed then too.
    bool WriteOwnedBlock(uint8_t* block, uint32_t count);
};

} // namespace Corvath
