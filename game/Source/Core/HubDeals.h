#pragma once

#include <cstdint>

// Where the hub's deals are decided. The host (or a computer playing alone) decides its own players' buys,
// sales and fittings on the spot and tells the other computers the player's new goods; a joined client
// only asks the host, and the player's money and components change when the host's answer and the
// player's saved state arrive.
class IHubDeals
{
public:
    // A fitting of no component empties the socket; one into the hull socket chooses the hull.
    static constexpr uint32_t kNoComponent = 0xFFFFFFFF;
    static constexpr uint32_t kHullSocket = 0xFFFFFFFF;
    // Fittings into the hull socket that act on the whole ship: fitted from the inventory, or every socket
    // emptied (the hull stays).
    static constexpr uint32_t kAutoEquip = 0xFFFFFFFE;
    static constexpr uint32_t kClearShip = 0xFFFFFFFD;

    virtual ~IHubDeals() = default;

    // True on a joined client: its screens ask, and change nothing themselves.
    virtual bool AsksHostForDeals() const = 0;
    // The request of a player of this computer; false when nothing was sent.
    virtual bool RequestPurchase(int32_t slot, uint32_t definitionId) = 0;
    virtual bool RequestSale(int32_t slot, uint32_t inventoryIndex) = 0;
    virtual bool RequestFitting(int32_t slot, uint32_t inventoryIndex, uint32_t socket) = 0;
    // Host: its own screens changed the slot's player's money, components or ship.
    virtual void AnnounceGoods(int32_t slot) = 0;
};
