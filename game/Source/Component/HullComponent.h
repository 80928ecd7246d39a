#pragma once

#include "Component/Component.h"

#include <vector>

// One socket of a hull: where the installed component sits on the ship and where the ship builder draws
// the socket, the largest size and the kinds it accepts.
struct SSocketDesc
{
    // Its index in the hull's list.
    int32_t m_Number = 0;
    float m_LocationX = 0.0f;
    float m_LocationY = 0.0f;
    float m_LocationZ = 0.0f;
    float m_PreviewX = 0.0f;
    float m_PreviewY = 0.0f;
    float m_PreviewZ = 0.0f;
    int32_t m_Size = kSizeSmall;
    // Every kind but the hull.
    uint32_t m_Type = 126;
};

// The component that carries the others: its sockets, numbered by their place in the list.
class CHullComponent : public CComponent
{
public:
    // Sockets whose previews lie within this distance of each other are spread apart by it.
    static constexpr float kStackDistance = 0.25f;

    CHullComponent() : CComponent(kComponentHull) {}
    explicit CHullComponent(const SComponentDesc& desc, std::vector<SSocketDesc> sockets = {});
    CHullComponent(const CHullComponent& source);

    std::unique_ptr<CComponent> Clone() const override;

    int32_t GetSocketCount() const { return static_cast<int32_t>(m_Sockets.size()); }
    // Null out of range; valid until the list changes.
    SSocketDesc* GetSocket(int32_t index);
    const SSocketDesc* GetSocket(int32_t index) const;
    // A zeroed socket at the end, numbered count - 1.
    SSocketDesc& AddSocket();
    // Appends for -1, inserts at 0 ... count and renumbers the later sockets, ignores anything else.
    void InsertSocket(const SSocketDesc& socket, int32_t index);
    // Removes the socket and renumbers the later ones; false when it is not this hull's.
    bool RemoveSocket(const SSocketDesc* socket);
    // Previews stacked on each other (within kStackDistance in x and y of an earlier socket) are spread
    // in y around their mean, kStackDistance apart.
    void SpreadStackedSockets();

    // Per-socket values; getters answer 0 (and the size name "Large") out of range, setters ignore it.
    float GetSocketLocationX(int32_t index) const;
    float GetSocketLocationY(int32_t index) const;
    float GetSocketPreviewX(int32_t index) const;
    float GetSocketPreviewY(int32_t index) const;
    int32_t GetSocketSize(int32_t index) const;
    uint32_t GetSocketType(int32_t index) const;
    const char* GetSocketSizeName(int32_t index) const;
    void SetSocketLocationX(int32_t index, float value);
    void SetSocketLocationY(int32_t index, float value);
    void SetSocketPreviewX(int32_t index, float value);
    void SetSocketPreviewY(int32_t index, float value);
    void SetSocketSize(int32_t index, int32_t size);
    void SetSocketType(int32_t index, uint32_t mask);

private:
    void Renumber();

    std::vector<SSocketDesc> m_Sockets;
};
