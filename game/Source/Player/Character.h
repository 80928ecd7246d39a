#pragma once

#include <cstdint>
#include <string>

class IMatterObject;

// A pilot of a world object: a player (number slot - 256) or an enemy (number 0). Scripts are handed
// characters to aim at and follow.
class ICharacter
{
public:
    virtual ~ICharacter() = default;

    virtual int32_t GetNumber() const = 0;
    virtual const std::string& GetCharacterName() const = 0;
    // Null while the character controls nothing.
    virtual IMatterObject* GetControlledObject() const = 0;
    virtual bool IsHuman() const = 0;

protected:
    ICharacter() = default;
    ICharacter(const ICharacter&) = default;
    ICharacter& operator=(const ICharacter&) = default;
};
