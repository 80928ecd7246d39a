#pragma once

#include "GameObject/GameObject.h"

#include <utility>

// A counted reference on a game object: the object stays valid for its holder after it has left the game.
// A copy holds a reference of its own.
class CHeldObject
{
public:
    CHeldObject() = default;
    explicit CHeldObject(IGameObject* object) : m_Object(object != nullptr ? object->AddRef() : nullptr) {}
    CHeldObject(const CHeldObject& other) : CHeldObject(other.m_Object) {}
    CHeldObject(CHeldObject&& other) noexcept : m_Object(std::exchange(other.m_Object, nullptr)) {}
    CHeldObject& operator=(CHeldObject other) noexcept
    {
        std::swap(m_Object, other.m_Object);
        return *this;
    }
    ~CHeldObject()
    {
        if (m_Object != nullptr)
        {
            m_Object->Release();
        }
    }

    IGameObject* Get() const { return m_Object; }

private:
    IGameObject* m_Object = nullptr;
};
