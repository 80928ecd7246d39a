/*
 * Stores points in one owned block that is replaced by a larger one when full; insertion,
 * appending and assignment all get their room through Resize.
 */
#include "Core/PointArray.h"

#include "Toolbox/PtrArray.h"

#include <algorithm>

void PointArray::Assign(const PointArray& other)
{
    if (&other == this)
    {
        return;
    }
    Reserve(other.m_Count);
    std::copy(other.m_Items.get(), other.m_Items.get() + other.m_Count, m_Items.get());
    m_Count = other.m_Count;
}

uint32_t PointArray::Append(const Vec2& point)
{
    Insert(m_Count, point);
    return m_Count - 1;
}

void PointArray::Insert(uint32_t position, const Vec2& point)
{
    if (m_Count == m_Capacity)
    {
        Grow();
    }
    position = std::min(position, m_Count);
    // The ranges overlap, so the tail is copied from its end; a forward copy would overwrite
    // points not yet moved.
    std::copy_backward(m_Items.get() + position, m_Items.get() + m_Count, m_Items.get() + m_Count + 1);
    m_Items[position] = point;
    ++m_Count;
}

void PointArray::Reserve(uint32_t n)
{
    if (n > m_Capacity)
    {
        Resize(n);
    }
}

void PointArray::Grow()
{
    Resize(Corvath::GrownArrayCapacity(m_Capacity));
}

void PointArray::Resize(uint32_t capacity)
{
    // The old block lives until its points are copied. The capacity must be no less than the
    // count.
    std::unique_ptr<Vec2[]> items = std::make_unique<Vec2[]>(capacity);
    std::copy(m_Items.get(), m_Items.get() + m_Count, items.get());
    m_Items = std::move(items);
    m_Capacity = capacity;
}
