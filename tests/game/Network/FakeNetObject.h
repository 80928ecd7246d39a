#pragma once

#include "GameObject/NetworkControlledObject.h"
#include "GameObject/NetworkObjectMap.h"

#include <cstring>
#include <utility>
#include <vector>

// A networked object without a world: its fields are plain values, its creation record `size` bytes of a
// pattern that starts with its network id's low byte.
class CFakeNetObject final : public NetworkControlledObject
{
public:
    CFakeNetObject(uint32_t typeTag, uint32_t size, uint32_t syncClass = 1)
        : NetworkControlledObject(syncClass), m_Tag(typeTag), m_Size(size)
    {
    }
    ~CFakeNetObject() override = default;

    IMatterObject* GetNetworkOwner() override { return nullptr; }
    bool WriteCreationRecord(uint8_t* buffer, uint32_t room) override
    {
        if (room < m_Size)
        {
            return false;
        }
        for (uint32_t i = 0; i < m_Size; ++i)
        {
            buffer[i] = static_cast<uint8_t>(GetNetworkId() + i);
        }
        return true;
    }
    uint32_t GetCreationRecordSize() override { return m_Size; }
    uint32_t GetKindCode() const override { return m_Tag; }
    void ReleaseOwner() override {}
    SNetObjectFields GetNetworkFields() override { return m_Fields; }
    void TakeNetworkFields(const SNetObjectFields& fields, uint16_t mask) override
    {
        for (const ENetField field : {kNetVelocityX, kNetVelocityY, kNetVelocityZ})
        {
            if ((mask & (1u << field)) != 0)
            {
                m_Fields.m_Values[field] = fields.m_Values[field];
            }
        }
    }
    void MoveByNetwork(const Corvath::Vector3& move, float angle) override
    {
        m_Fields.m_Values[kNetPositionX] += move.x;
        m_Fields.m_Values[kNetPositionY] += move.y;
        m_Fields.m_Values[kNetPositionZ] += move.z;
        m_Fields.m_Values[kNetAngle] += angle;
    }

    void OnSynchronise(uint32_t field, uint32_t value) override { m_Synced.emplace_back(field, value); }

    SNetObjectFields m_Fields;
    std::vector<uint8_t> m_Creation;                     // what a factory made it from
    std::vector<std::pair<uint32_t, uint32_t>> m_Synced; // the sync values taken: field, value

private:
    const uint32_t m_Tag;
    const uint32_t m_Size;
};

// Makes the map the one new and deleted objects reach, for the scope.
class CObjectMapScope
{
public:
    explicit CObjectMapScope(INetworkObjectMap& map) : m_Previous(GetNetworkObjectMap())
    {
        SetNetworkObjectMap(&map);
    }
    ~CObjectMapScope() { SetNetworkObjectMap(m_Previous); }
    CObjectMapScope(const CObjectMapScope&) = delete;
    CObjectMapScope& operator=(const CObjectMapScope&) = delete;

private:
    INetworkObjectMap* const m_Previous;
};
