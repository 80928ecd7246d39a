/*
 * Keeps a hull's sockets in one vector and gives indexed access to them. Each change to the list
 * restores the rule that a socket's m_Number equals its index. The per-socket getters and setters
 * go through GetSocket, which does the range check for all of them. Because the sockets are stored
 * by value, a pointer or reference to one must not be held across an insertion or removal.
 */
#include "Component/HullComponent.h"

#include <algorithm>
#include <cmath>

CHullComponent::CHullComponent(const SComponentDesc& desc, std::vector<SSocketDesc> sockets)
    : CComponent(desc, kComponentHull), m_Sockets(std::move(sockets))
{
    // Numbers that came with the passed sockets are overwritten by their places in the list.
    Renumber();
}

CHullComponent::CHullComponent(const CHullComponent& source) : CComponent(source), m_Sockets(source.m_Sockets)
{
}

std::unique_ptr<CComponent> CHullComponent::Clone() const
{
    return std::make_unique<CHullComponent>(*this);
}

SSocketDesc* CHullComponent::GetSocket(const int32_t index)
{
    return index >= 0 && index < GetSocketCount() ? &m_Sockets[static_cast<size_t>(index)] : nullptr;
}

const SSocketDesc* CHullComponent::GetSocket(const int32_t index) const
{
    return index >= 0 && index < GetSocketCount() ? &m_Sockets[static_cast<size_t>(index)] : nullptr;
}

SSocketDesc& CHullComponent::AddSocket()
{
    SSocketDesc& socket = m_Sockets.emplace_back();
    // The new socket is last, so no other number shifts and Renumber is not needed; the first one
    // added gets 0.
    socket.m_Number = GetSocketCount() - 1;
    return socket;
}

void CHullComponent::InsertSocket(const SSocketDesc& socket, const int32_t index)
{
    if (index == -1)
    {
        m_Sockets.push_back(socket);
    }
    else if (index >= 0 && index <= GetSocketCount())
    {
        // An index equal to the count also appends. Inserting at 1 among three sockets turns the
        // old 1 and 2 into 2 and 3.
        m_Sockets.insert(m_Sockets.begin() + index, socket);
    }
    else
    {
        return;
    }
    Renumber();
}

bool CHullComponent::RemoveSocket(const SSocketDesc* const socket)
{
    // Matches by address, not by values: the pointer has to come from this hull's own list. A copy
    // of a socket is not found, and null gives false.
    const auto found = std::find_if(m_Sockets.begin(), m_Sockets.end(),
                                    [socket](const SSocketDesc& entry) { return &entry == socket; });
    if (found == m_Sockets.end())
    {
        return false;
    }
    m_Sockets.erase(found);
    Renumber();
    return true;
}

void CHullComponent::Renumber()
{
    for (size_t i = 0; i < m_Sockets.size(); ++i)
    {
        m_Sockets[i].m_Number = static_cast<int32_t>(i);
    }
}

// Takes each socket in turn as the head of a group with the later ones near it. Only the preview y
// changes, and later passes compare positions that earlier passes may already have moved.
void CHullComponent::SpreadStackedSockets()
{
    for (size_t i = 0; i < m_Sockets.size(); ++i)
    {
        std::vector<SSocketDesc*> group{&m_Sockets[i]};
        for (size_t j = i + 1; j < m_Sockets.size(); ++j)
        {
            if (std::fabs(m_Sockets[j].m_PreviewX - m_Sockets[i].m_PreviewX) <= kStackDistance &&
                std::fabs(m_Sockets[j].m_PreviewY - m_Sockets[i].m_PreviewY) <= kStackDistance)
            {
                group.push_back(&m_Sockets[j]);
            }
        }
        if (group.size() < 2)
        {
            continue;
        }
        float mean = 0.0f;
        for (const SSocketDesc* const member : group)
        {
            mean += member->m_PreviewY;
        }
        mean /= static_cast<float>(group.size());
        const float middle = static_cast<float>(group.size() - 1) * 0.5f;
        for (size_t k = 0; k < group.size(); ++k)
        {
            // The earliest socket gets the highest y. Three sockets at y 2 have middle 1 and go to
            // 2.25, 2 and 1.75; the next pass groups the last two, 0.25 apart, and puts them back
            // where they were.
            group[k]->m_PreviewY = mean - (static_cast<float>(k) - middle) * kStackDistance;
        }
    }
}

// A 0 can also be a real coordinate; a caller that must tell the two apart checks the index
// against GetSocketCount.
float CHullComponent::GetSocketLocationX(const int32_t index) const
{
    const SSocketDesc* const socket = GetSocket(index);
    return socket != nullptr ? socket->m_LocationX : 0.0f;
}

float CHullComponent::GetSocketLocationY(const int32_t index) const
{
    const SSocketDesc* const socket = GetSocket(index);
    return socket != nullptr ? socket->m_LocationY : 0.0f;
}

float CHullComponent::GetSocketPreviewX(const int32_t index) const
{
    const SSocketDesc* const socket = GetSocket(index);
    return socket != nullptr ? socket->m_PreviewX : 0.0f;
}

float CHullComponent::GetSocketPreviewY(const int32_t index) const
{
    const SSocketDesc* const socket = GetSocket(index);
    return socket != nullptr ? socket->m_PreviewY : 0.0f;
}

int32_t CHullComponent::GetSocketSize(const int32_t index) const
{
    const SSocketDesc* const socket = GetSocket(index);
    return socket != nullptr ? socket->m_Size : 0;
}

uint32_t CHullComponent::GetSocketType(const int32_t index) const
{
    const SSocketDesc* const socket = GetSocket(index);
    return socket != nullptr ? socket->m_Type : 0u;
}

const char* CHullComponent::GetSocketSizeName(const int32_t index) const
{
    return SizeName(GetSocketSize(index));
}

// Moves only the location; the preview does not follow.
void CHullComponent::SetSocketLocationX(const int32_t index, const float value)
{
    if (SSocketDesc* const socket = GetSocket(index))
    {
        socket->m_LocationX = value;
    }
}

void CHullComponent::SetSocketLocationY(const int32_t index, const float value)
{
    if (SSocketDesc* const socket = GetSocket(index))
    {
        socket->m_LocationY = value;
    }
}

void CHullComponent::SetSocketPreviewX(const int32_t index, const float value)
{
    if (SSocketDesc* const socket = GetSocket(index))
    {
        socket->m_PreviewX = value;
    }
}

void CHullComponent::SetSocketPreviewY(const int32_t index, const float value)
{
    if (SSocketDesc* const socket = GetSocket(index))
    {
        socket->m_PreviewY = value;
    }
}

void CHullComponent::SetSocketSize(const int32_t index, const int32_t size)
{
    if (SSocketDesc* const socket = GetSocket(index))
    {
        socket->m_Size = size;
    }
}

// Stores the mask as given, without the test that skips a file's sockets of type 0 or 1.
void CHullComponent::SetSocketType(const int32_t index, const uint32_t mask)
{
    if (SSocketDesc* const socket = GetSocket(index))
    {
        socket->m_Type = mask;
    }
}
