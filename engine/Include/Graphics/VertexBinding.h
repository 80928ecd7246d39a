#pragma once

#include <array>
#include <cstdint>

namespace Corvath
{

class IVertexType;
class IVertexBuffer;

inline constexpr uint32_t kVertexStreamCount = 8;

// A vertex type and the buffers of the eight streams, as the device has them bound or as a drawable wants
// them. It holds no references.
struct CVertexBinding
{
    IVertexType* m_VertexType = nullptr;
    std::array<IVertexBuffer*, kVertexStreamCount> m_Streams{};

    bool operator==(const CVertexBinding&) const = default;
};

} // namespace Corvath
