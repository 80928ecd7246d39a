#pragma once

#include "Sound/StreamBuffer.h"

#include <vector>

namespace Corvath
{

// A stream buffer holding a whole sound file read through the mount table.
class CALStreamBuffer : public IStreamBuffer
{
public:
    CALStreamBuffer() = default;

    // Logs "Could not open Ogg file." when the file cannot be opened or read.
    bool Open(const char* fileName) override;
    const uint8_t* GetData() const override { return m_Data.data(); }
    int GetSize() const override { return static_cast<int>(m_Data.size()); }

protected:
    ~CALStreamBuffer() override;

private:
    std::vector<uint8_t> m_Data;
};

} // namespace Corvath
