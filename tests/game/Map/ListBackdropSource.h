/*
 * Stands in for the core's backdrop list in map tests: descriptions are added in order and then
 * found by index or by id. The list owns them, so the pointers handed out last only as long as
 * this object.
 */
#pragma once

#include "Map/BackdropSource.h"
#include "Map/SkyBoxDesc.h"

#include <string>

// Backdrop descriptions held by the test, answered as the core answers its list.
class ListBackdropSource : public IBackdropSource
{
public:
    void Add(uint32_t id, const std::string& name)
    {
        auto description = std::make_unique<SSkyBoxDesc>();
        description->m_Id = id;
        description->m_Name = name;
        m_Descriptions.push_back(std::move(description));
    }

    const SSkyBoxDesc* GetSkyBoxDesc(size_t index) const override
    {
        return index < m_Descriptions.size() ? m_Descriptions[index].get() : nullptr;
    }

    // Searches in the order of adding, so of several descriptions with one id the first wins; an
    // unknown id gives null.
    const SSkyBoxDesc* FindBackdrop(uint32_t id) const override
    {
        for (const auto& description : m_Descriptions)
        {
            if (description->m_Id == id)
            {
                return description.get();
            }
        }
        return nullptr;
    }

private:
    SkyBoxDescList m_Descriptions;
};
