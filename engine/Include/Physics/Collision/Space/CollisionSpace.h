#pragma once

#include <array>
#include <cstdint>

namespace Corvath
{

class IShape;
class ContactMap;
struct ContactPair;

using PairHandler = void (*)(ContactPair& pair);

// The broad phase: keeps shapes sorted so that each step it can list the new pairs of shapes whose bounds
// share a region, and runs the narrow phase on them. The space holds the narrow-phase table, indexed by
// first shape type x 16 + second shape type.
class ICollisionSpace
{
public:
    ICollisionSpace(const ICollisionSpace&) = delete;
    ICollisionSpace& operator=(const ICollisionSpace&) = delete;
    virtual ~ICollisionSpace() = default;

    // The shape belongs in this space.
    virtual bool Contains(const IShape& shape) const = 0;
    virtual bool HasShape(const IShape& shape) const = 0;
    virtual void AddShape(IShape& shape) = 0;
    // Nothing when the shape is not registered.
    virtual void RemoveShape(IShape& shape) = 0;
    // Sorts the shapes of moved bodies again.
    virtual void Update() = 0;
    // Adds the pairs that are new this step to the map, each with its narrow phase run, and marks the
    // map's pairs outside islands met again as found, running their narrow phase again.
    virtual void GeneratePairs(ContactMap& map) = 0;

    // Ignored unless both types are below 16.
    void SetPairHandler(int32_t firstType, int32_t secondType, PairHandler handler);

protected:
    ICollisionSpace();

    // The table's routine for the pair's shape types, when there is one.
    void RunNarrowPhase(ContactPair& pair) const;
    // The same for a pair of the last step: its contacts are renewed, keeping the impulses of those whose
    // touch goes on.
    void RunNarrowPhaseAgain(ContactPair& pair) const;

private:
    static constexpr int32_t kTypeCount = 16;

    std::array<PairHandler, std::size_t{kTypeCount} * kTypeCount> m_PairHandlers{};
};

} // namespace Corvath
