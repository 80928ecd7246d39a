#pragma once

#include "Core/GameMath.h"

#include <cstdint>
#include <memory>

// A growable array of 2-D points with the engine's growth rule for pointer arrays: a full array grows to
// 128 entries below that capacity and doubles above; new entries are zero.
class PointArray
{
public:
    PointArray() = default;
    PointArray(const PointArray& other) { Assign(other); }
    PointArray& operator=(const PointArray& other)
    {
        Assign(other);
        return *this;
    }

    uint32_t Count() const { return m_Count; }
    uint32_t Capacity() const { return m_Capacity; }
    const Vec2& operator[](uint32_t index) const { return m_Items[index]; }
    Vec2& operator[](uint32_t index) { return m_Items[index]; }

    // Copies the other array's points; the capacity becomes at least its count.
    void Assign(const PointArray& other);
    // Returns the index of the new point.
    uint32_t Append(const Vec2& point);
    // Moves the tail up by one; a position past the end appends.
    void Insert(uint32_t position, const Vec2& point);
    // Makes room for at least n points.
    void Reserve(uint32_t n);
    void Clear() { m_Count = 0; }

private:
    void Grow();
    void Resize(uint32_t capacity);

    std::unique_ptr<Vec2[]> m_Items;
    uint32_t m_Count = 0;
    uint32_t m_Capacity = 0;
};
