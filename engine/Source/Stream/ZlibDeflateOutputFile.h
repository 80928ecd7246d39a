#pragma once

#include "Stream/StreamFile.h"

#include <zlib.h>

namespace Corvath
{

// Deflates what is written (zlib format, level 9) and writes the compressed bytes to the target in
// blocks of up to 4096 bytes. Destroying the stream finishes it, so the target holds a complete zlib stream.
class ZlibDeflateOutputFile : public StreamFile
{
public:
    explicit ZlibDeflateOutputFile(IoFile* target);
    ~ZlibDeflateOutputFile() override;

    // Reads are refused. A write completes at once with the bytes the compressor took.
    bool Submit(IoRequest* request) override;
    // Everything written so far reaches the target as a whole number of deflate blocks.
    void Flush() override;

protected:
    // The compressor's memory.
    virtual void* Allocate(uint32_t count, uint32_t size);
    virtual void Free(void* block);

private:
    static constexpr uint32_t kOutputSize = 4096;

    void StartOutputBlock();
    // Writes the filled part of the output block to the target and starts a new one.
    void WriteOutput();
    // Runs the compressor with the flush mode until it leaves room in the output block; its last status.
    int Drain(int flushMode);

    z_stream m_Stream{};
    uint8_t* m_Output = nullptr;
    bool m_Ready = false;
};

} // namespace Corvath
