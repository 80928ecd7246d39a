#pragma once

#include <algorithm>
#include <cstdint>

namespace Corvath
{

// The capacity a full growable array takes: 128 below that, else twice the old one.
constexpr uint32_t GrownArrayCapacity(uint32_t capacity)
{
    return capacity < 128 ? 128 : capacity * 2;
}

// The engine's growable array of pointers. It owns its storage, not the objects pointed to. An append that
// finds it full grows it to 128 entries below that capacity and doubles it above; the new tail is null.
template <typename T> class PtrArray
{
public:
    PtrArray() = default;
    PtrArray(const PtrArray&) = delete;
    PtrArray& operator=(const PtrArray&) = delete;
    PtrArray(PtrArray&& other) noexcept { Swap(other); }
    PtrArray& operator=(PtrArray&& other) noexcept
    {
        Swap(other);
        return *this;
    }
    ~PtrArray() { delete[] m_Items; }

    uint32_t Count() const { return m_Count; }
    uint32_t Capacity() const { return m_Capacity; }
    bool IsEmpty() const { return m_Count == 0; }

    T* operator[](uint32_t index) const { return m_Items[index]; }
    T*& operator[](uint32_t index) { return m_Items[index]; }
    T* Last() const { return m_Items[m_Count - 1]; }

    T* const* begin() const { return m_Items; }
    T* const* end() const { return m_Items + m_Count; }
    T** begin() { return m_Items; }
    T** end() { return m_Items + m_Count; }

    // Returns the index of the new entry.
    uint32_t Append(T* item)
    {
        if (m_Count == m_Capacity)
        {
            Grow();
        }
        m_Items[m_Count] = item;
        return m_Count++;
    }

    // Moves the tail up by one; a position past the end appends.
    void Insert(uint32_t position, T* item)
    {
        if (m_Count == m_Capacity)
        {
            Grow();
        }
        position = std::min(position, m_Count);
        std::copy_backward(m_Items + position, m_Items + m_Count, m_Items + m_Count + 1);
        m_Items[position] = item;
        ++m_Count;
    }

    // Makes room for at least n entries; the new tail is null.
    void Reserve(uint32_t n)
    {
        if (n > m_Capacity)
        {
            Resize(n);
        }
    }

    T* PopLast() { return m_Items[--m_Count]; }

    // Index of the first entry equal to item, or Count() when there is none.
    uint32_t IndexOf(const T* item) const
    {
        return static_cast<uint32_t>(std::find(begin(), end(), item) - begin());
    }
    bool Contains(const T* item) const { return IndexOf(item) != m_Count; }

    // Removes an entry by moving the last one into its place.
    void RemoveAt(uint32_t index) { m_Items[index] = m_Items[--m_Count]; }
    void RemoveKeepingOrderAt(uint32_t index)
    {
        std::copy(m_Items + index + 1, m_Items + m_Count, m_Items + index);
        --m_Count;
    }

    // Removes the first entry equal to item, if any; false when there was none.
    bool Remove(const T* item) { return RemoveFirst(item, &PtrArray::RemoveAt); }
    bool RemoveKeepingOrder(const T* item) { return RemoveFirst(item, &PtrArray::RemoveKeepingOrderAt); }

    void Truncate(uint32_t count) { m_Count = std::min(count, m_Count); }
    void Clear() { m_Count = 0; }
    // Empties the array and gives its storage back.
    void Free()
    {
        delete[] m_Items;
        m_Items = nullptr;
        m_Count = 0;
        m_Capacity = 0;
    }

private:
    void Grow() { Resize(GrownArrayCapacity(m_Capacity)); }

    void Resize(uint32_t capacity)
    {
        T** const items = new T*[capacity]();
        std::copy(m_Items, m_Items + m_Count, items);
        delete[] m_Items;
        m_Items = items;
        m_Capacity = capacity;
    }

    bool RemoveFirst(const T* item, void (PtrArray::*remove)(uint32_t))
    {
        const uint32_t index = IndexOf(item);
        if (index == m_Count)
        {
            return false;
        }
        (this->*remove)(index);
        return true;
    }

    void Swap(PtrArray& other) noexcept
    {
        std::swap(m_Items, other.m_Items);
        std::swap(m_Count, other.m_Count);
        std::swap(m_Capacity, other.m_Capacity);
    }

    T** m_Items = nullptr;
    uint32_t m_Count = 0;
    uint32_t m_Capacity = 0;
};

// Entry i of the list, or null when i lies outside it.
template <typename T> T* GetListItem(int64_t i, const PtrArray<T>& list)
{
    return i >= 0 && i < list.Count() ? list[static_cast<uint32_t>(i)] : nullptr;
}

} // namespace Corvath
