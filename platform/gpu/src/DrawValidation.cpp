/*
 * Checks that a draw stays inside the memory it reads. FindIndexRange scans the indices of a draw
 * for the smallest and largest, and CheckVertexRange tests whether a range of vertices fits every
 * stream element of the declaration. Both work in 64 bits, so large arguments cannot wrap round
 * and pass.
 */
#include "DrawValidation.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace platform::gpu
{

namespace
{
template <typename Index> IndexRange RangeOf(std::span<const std::byte> bytes)
{
    // Starting from the opposite extremes, 7, 3, 9 gives 3 to 9; no indices leave smallest above
    // largest.
    IndexRange range{std::numeric_limits<uint32_t>::max(), 0};
    for (size_t offset = 0; offset < bytes.size(); offset += sizeof(Index))
    {
        Index index;
        // Copying avoids any demand on the alignment of the bytes.
        std::memcpy(&index, bytes.data() + offset, sizeof(Index));
        range.smallest = std::min<uint32_t>(range.smallest, index);
        range.largest = std::max<uint32_t>(range.largest, index);
    }
    return range;
}
} // namespace

Result CheckVertexRange(const DeviceState& state, int64_t firstVertex, int64_t lastVertex,
                        const UserVertices* userVertices)
{
    if (state.vertexDeclaration == nullptr || firstVertex < 0 || lastVertex < firstVertex)
    {
        return Result::InvalidCall;
    }
    for (const VertexElement& element : state.vertexDeclaration->GetElements())
    {
        const StreamSource& stream = state.streams[element.stream];
        if (userVertices != nullptr ? element.stream != 0
                                    : stream.buffer == nullptr || stream.buffer->IsLocked())
        {
            return Result::InvalidCall;
        }
        const uint64_t offset = userVertices != nullptr ? 0 : stream.offset;
        const uint64_t stride = userVertices != nullptr ? userVertices->stride : stream.stride;
        const uint64_t length = userVertices != nullptr ? userVertices->length : stream.buffer->GetLength();
        // Only the last vertex matters, as earlier ones end sooner. It needs its element, not a
        // whole stride: stride 32, last vertex 3 and 12 bytes at offset 16 need 96 + 16 + 12 = 124
        // bytes.
        const uint64_t end = offset + static_cast<uint64_t>(lastVertex) * stride + element.offset +
                             SizeOfDeclType(element.type);
        if (end > length)
        {
            return Result::InvalidCall;
        }
    }
    return Result::Ok;
}

Result FindIndexRange(const IndexBuffer& indices, uint32_t startIndex, uint32_t count, IndexRange& range)
{
    const uint32_t indexSize = BytesPerElement(indices.GetFormat());
    // Index 6 of a 16-bit buffer begins at byte 12. On failure range keeps its old value.
    const uint64_t begin = uint64_t{startIndex} * indexSize;
    const uint64_t end = begin + uint64_t{count} * indexSize;
    if (indices.IsLocked() || end > indices.GetLength())
    {
        return Result::InvalidCall;
    }
    const std::span<const std::byte> used = indices.GetContents().subspan(begin, end - begin);
    range = indexSize == 2 ? RangeOf<uint16_t>(used) : RangeOf<uint32_t>(used);
    return Result::Ok;
}

} // namespace platform::gpu
