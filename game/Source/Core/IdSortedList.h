#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The records of a game that are kept in id order (variables, elements, timers, regions), each owned by the
// list. A record's id is read through IdOf(record), which each record type declares beside itself.
template <typename Record> class CIdSortedList
{
public:
    static constexpr int32_t kLimit = 10000;

    // A record with the lowest free id from 1, made by make(id) and placed in order; null when the list
    // is full or make gives nothing.
    template <typename Make> Record* Create(Make make)
    {
        if (Count() >= kLimit)
        {
            return nullptr;
        }
        int32_t candidate = 1;
        auto place = m_Records.begin();
        for (; place != m_Records.end(); ++place)
        {
            const int32_t id = IdOf(**place);
            if (id == candidate)
            {
                ++candidate;
            }
            else if (id > candidate)
            {
                break;
            }
        }
        std::unique_ptr<Record> record = make(candidate);
        if (!record)
        {
            return nullptr;
        }
        Record* const created = record.get();
        m_Records.insert(place, std::move(record));
        return created;
    }

    // Before the first record with a larger id, after equal ones. Null is ignored.
    Record* Add(std::unique_ptr<Record> record)
    {
        if (!record)
        {
            return nullptr;
        }
        // The list is sorted, so the place is found by halving: a file's long lists load in order.
        const int32_t id = IdOf(*record);
        const auto place = std::upper_bound(m_Records.begin(), m_Records.end(), id,
                                            [](const int32_t value, const std::unique_ptr<Record>& listed)
                                            { return value < IdOf(*listed); });
        return place == m_Records.end() ? m_Records.emplace_back(std::move(record)).get()
                                        : m_Records.insert(place, std::move(record))->get();
    }

    // Takes the record out and hands it to the caller; null when it is not listed.
    std::unique_ptr<Record> Remove(const Record* record)
    {
        for (auto place = m_Records.begin(); place != m_Records.end(); ++place)
        {
            if (place->get() == record)
            {
                std::unique_ptr<Record> removed = std::move(*place);
                m_Records.erase(place);
                return removed;
            }
        }
        return nullptr;
    }

    int32_t Count() const { return static_cast<int32_t>(m_Records.size()); }

    // Null out of range.
    Record* At(int32_t index) const
    {
        return index >= 0 && index < Count() ? m_Records[static_cast<size_t>(index)].get() : nullptr;
    }

    // The first record with the id; the walk ends at the first larger id.
    Record* Find(int32_t id) const
    {
        for (const std::unique_ptr<Record>& record : m_Records)
        {
            const int32_t recordId = IdOf(*record);
            if (recordId == id)
            {
                return record.get();
            }
            if (recordId > id)
            {
                break;
            }
        }
        return nullptr;
    }

    // The first record whose m_Name is exactly the name.
    template <typename Name> Record* FindByName(const Name& name) const
    {
        for (const std::unique_ptr<Record>& record : m_Records)
        {
            if (record->m_Name == name)
            {
                return record.get();
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Record>>& Records() const { return m_Records; }

private:
    std::vector<std::unique_ptr<Record>> m_Records;
};
