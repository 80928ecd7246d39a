#pragma once

#include <cstdint>

class IGameObject;

// Makes a world object from its definition id (set slot << 24 | local id). The object manager answers it.
class IObjectFactory
{
public:
    virtual ~IObjectFactory() = default;
    // A new object holding its first reference, or null when there is no such definition.
    virtual IGameObject* CreateObject(uint32_t definitionId) = 0;
};
