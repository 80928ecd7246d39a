#pragma once

#include "GameObject/GameObject.h"
#include "GameObject/ObjectTypeTags.h"

// An object of the world without a physics body of its own, such as a connector.
class ISupportObject : public IGameObject
{
public:
    // Copies only from another support object.
    void CopyFrom(const IGameObject& source) override;

protected:
    explicit ISupportObject(uint32_t typeTag = kTagSupportObject) : IGameObject(typeTag) {}
};
