#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Corvath
{

// A circular capture buffer of one second of voice. The recorder writes at its cursor and never waits;
// the reader takes the bytes from its own offset up to that cursor. Like a hardware capture buffer, bytes
// the reader did not take within a second are overwritten, so at most one buffer's worth ever waits.
class CCaptureRing
{
public:
    static constexpr size_t kSize = 16000;

    void Write(const uint8_t* bytes, size_t count);
    size_t Waiting() const;
    // Takes up to maximum bytes, an even count, in recorded order; the bytes taken.
    size_t Read(uint8_t* destination, size_t maximum);

private:
    std::array<uint8_t, kSize> m_Bytes{};
    size_t m_WriteCursor = 0;
    size_t m_ReadOffset = 0;
};

} // namespace Corvath
