#pragma once

#include <cstdint>
#include <new>
#include <span>

// One row of a condition or effect catalog: the id trigger records store, the name for the author, the
// editor's menu label and how the class is made. Category headers carry kCategoryHeaderId, the name
// "Comment", a grey label and no creators.
template <typename Part> struct STriggerCatalogEntry
{
    uint32_t m_Id;
    const char* m_Name;
    const char* m_Label;
    Part* (*m_Create)();
    // Used instead of m_Create when set: scripts' classes are made from their row.
    Part* (*m_CreateFromRow)(const STriggerCatalogEntry& row);
};

inline constexpr uint32_t kCategoryHeaderId = 1001;

template <typename Part, typename Class> Part* CreatePart()
{
    return new (std::nothrow) Class();
}

// The first row with the id; null when there is none.
template <typename Part>
const STriggerCatalogEntry<Part>* FindCatalogRow(std::span<const STriggerCatalogEntry<Part>> rows,
                                                 uint32_t id)
{
    for (const STriggerCatalogEntry<Part>& row : rows)
    {
        if (row.m_Id == id)
        {
            return &row;
        }
    }
    return nullptr;
}

// The row at id - firstId of a script registry list, the difference taken as unsigned 32-bit; null outside
// the list.
template <typename Part>
const STriggerCatalogEntry<Part>* FindRegistryRow(std::span<const STriggerCatalogEntry<Part>> rows,
                                                  uint32_t id, uint32_t firstId)
{
    const uint32_t index = id - firstId;
    return index < rows.size() ? &rows[index] : nullptr;
}

// A new part of the row's class, or null for a header row, a missing row or a failed allocation.
template <typename Part> Part* CreateFromRow(const STriggerCatalogEntry<Part>* row)
{
    if (row == nullptr)
    {
        return nullptr;
    }
    if (row->m_CreateFromRow != nullptr)
    {
        return row->m_CreateFromRow(*row);
    }
    return row->m_Create != nullptr ? row->m_Create() : nullptr;
}
