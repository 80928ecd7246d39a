#pragma once

#include "Player/Character.h"

#include <string>
#include <utility>

class IMatterObject;

// A human character flying the object given (none for null), numbered as the first player.
class CTestFlyer final : public ICharacter
{
public:
    explicit CTestFlyer(IMatterObject* object, std::string name = "Flyer")
        : m_Object(object), m_Name(std::move(name))
    {
    }
    int32_t GetNumber() const override { return -256; }
    const std::string& GetCharacterName() const override { return m_Name; }
    IMatterObject* GetControlledObject() const override { return m_Object; }
    bool IsHuman() const override { return true; }

private:
    IMatterObject* m_Object;
    std::string m_Name;
};
